#pragma once
#include <cstdint>
#include <optional>

class wxConfigBase;

namespace qzx
{
// A window's placement as the settings keep it in its group: "XPosition", "YPosition" (the outer
// top-left corner on the screen), "Width" and "Height" (the outer size), in pixels.
struct StoredPlacement
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // The four entries of the configuration's current group: coordinates of an X11 screen, and a
    // size from the window's smallest (at least a pixel) up to the largest of a screen. None when
    // one is missing or out of its range.
    static std::optional<StoredPlacement> Read(const wxConfigBase& config, int32_t minWidth,
                                               int32_t minHeight);
    // "XPosition" and "YPosition" only, for a window of the given size.
    static std::optional<StoredPlacement> ReadPosition(const wxConfigBase& config, int32_t width,
                                                       int32_t height);

    // The visibility test of a window in a display's work area: the rectangle, narrowed by a fifth
    // of its width (integer division) on either side and cut to four fifths of its height, lies
    // inside the area. A rectangle without width or height lies nowhere.
    bool LiesIn(int32_t areaX, int32_t areaY, int32_t areaWidth, int32_t areaHeight) const;
};
} // namespace qzx
