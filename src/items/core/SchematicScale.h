#pragma once
// Scale arithmetic of schematic panels, free of windows.
#include <wx/string.h>

#include <optional>

class SchematicScale
{
public:
    static constexpr double kDefaultMinimum = 0.5;
    static constexpr double kDefaultMaximum = 2.0;
    // Margin the automatic scale leaves round the picture, in pixels.
    static constexpr int kMargin = 20;

    // A "minscale" or "maxscale" text (read with a decimal point): its number when it is finite
    // and in (0, 10], else the current value.
    static double ReadLimit(const wxString& text, double current);
    // True for a factor that a schematic may use for scaling: finite and in (0, 10].
    static bool IsValidFactor(double factor);

    // The automatic scale for a window and a picture: the smaller of the two ratios with the margin,
    // rounded down to tenths, then bounded by the limits (a minimum above the maximum counts as the
    // maximum); 1.0 with a fixed scale. None when the window or the picture leaves no room.
    static std::optional<double> Compute(int windowWidth, int windowHeight, int pictureWidth,
                                         int pictureHeight, double minimum, double maximum, bool fixed);
};
