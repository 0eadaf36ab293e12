/*
 * Restores a window's placement from the settings and tests whether it would be visible in a
 * display's work area. Both readers go through the range-checked reads of StoredValues and give
 * either a complete placement or none, so a caller never sees a half-filled one.
 */
#include "common.wx/base/system/StoredPlacement.h"

#include "common.wx/base/system/StoredValues.h"

#include <wx/config.h>

#include <algorithm>

namespace qzx
{
namespace
{
bool ReadCoordinate(const wxConfigBase& config, const wxString& key, int32_t& value)
{
    return ReadStoredInt32(config, key, -kMaxScreenCoordinate, kMaxScreenCoordinate, value);
}
} // namespace

std::optional<StoredPlacement> StoredPlacement::Read(const wxConfigBase& config, int32_t minWidth,
                                                     int32_t minHeight)
{
    StoredPlacement placement;
    // The clamp keeps the lower bound within 1 to kMaxScreenCoordinate: a minimum of 0 becomes 1,
    // and one of 40000 becomes 32767, so the range is never empty.
    const bool read = ReadCoordinate(config, wxS("XPosition"), placement.x) &&
                      ReadCoordinate(config, wxS("YPosition"), placement.y) &&
                      ReadStoredInt32(config, wxS("Width"), std::clamp(minWidth, 1, kMaxScreenCoordinate),
                                      kMaxScreenCoordinate, placement.width) &&
                      ReadStoredInt32(config, wxS("Height"), std::clamp(minHeight, 1, kMaxScreenCoordinate),
                                      kMaxScreenCoordinate, placement.height);
    return read ? std::optional(placement) : std::nullopt;
}

std::optional<StoredPlacement> StoredPlacement::ReadPosition(const wxConfigBase& config, int32_t width,
                                                             int32_t height)
{
    // The given size is taken over unchecked; only the position is read.
    StoredPlacement placement{0, 0, width, height};
    const bool read = ReadCoordinate(config, wxS("XPosition"), placement.x) &&
                      ReadCoordinate(config, wxS("YPosition"), placement.y);
    return read ? std::optional(placement) : std::nullopt;
}

bool StoredPlacement::LiesIn(int32_t areaX, int32_t areaY, int32_t areaWidth, int32_t areaHeight) const
{
    // In 64 bits: no sum of two 32-bit coordinates or extents overflows.
    const int64_t fifth = int64_t(width) / 5;
    // With x = 0 and width 1003 a fifth is 200, so columns 200 to 802 must fit; of a height of 600
    // the upper 480 rows must.
    const int64_t left = int64_t(x) + fifth;
    const int64_t right = int64_t(x) + width - fifth; // one past the last column
    const int64_t top = y;
    const int64_t bottom = int64_t(y) + int64_t(height) * 4 / 5;
    // Negative extents end here too, and so does a height of 1, whose four fifths round down to 0.
    if (right <= left || bottom <= top)
        return false;
    return left >= areaX && top >= areaY && right <= int64_t(areaX) + areaWidth &&
           bottom <= int64_t(areaY) + areaHeight;
}
} // namespace qzx
