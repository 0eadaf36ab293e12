/*
 * Computes scaled sizes and anchored positions as plain integers. Doubles pass through Bounded
 * before they become int, and both placing functions share Shift, which combines the scaled point
 * with AnchorOffset.
 */
#include "items/core/ItemGeometry.h"

#include <algorithm>
#include <cmath>

namespace ItemGeometry
{
namespace
{
int Bounded(double value, double low, double high)
{
    // NaN would pass through clamp, and its conversion to int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, low, high)));
}

// The scaled point minus the anchor's offset: where the top-left corner lies from the origin.
Point Shift(double x, double y, double scale, const wxString& anchor, int width, int height)
{
    const Offset offset = AnchorOffset(anchor, width, height);
    return {ScaleCoordinate(x, scale) - offset.x, ScaleCoordinate(y, scale) - offset.y};
}
} // namespace

int ScaleLength(double length, double scale)
{
    return Bounded(length * scale, 0.0, kMaxLength);
}

int ScaleCoordinate(double coordinate, double scale)
{
    return Bounded(coordinate * scale, -kMaxCoordinate, kMaxCoordinate);
}

// With point size 10, scale 0.5, initial 10 and factor 0.75, least is 7 and wanted is trunc(5.5) =
// 5, so 7 is returned.
int ScalePointSize(double pointSize, double scale, int initial, double leastFactor)
{
    const int least = std::max(1, Bounded(initial * leastFactor, 0.0, kMaxPointSize));
    const int wanted = Bounded(std::trunc(pointSize * scale + 0.5), 0.0, kMaxPointSize);
    return std::max(least, wanted);
}

Offset AnchorOffset(const wxString& anchor, int width, int height)
{
    Offset offset;
    const bool center = anchor.Contains("center");
    // The bare word centres both axes. In a compound, center applies to the axis the other word
    // leaves open: for 101 x 40, "bottom center" gives (50, 40) and "right center" gives (101,
    // 20).
    if (anchor == "center")
    {
        offset.x += width / 2;
        offset.y += height / 2;
    }
    else if (anchor.Contains("bottom"))
    {
        offset.y += height;
        if (center)
            offset.x += width / 2;
    }
    else if (anchor.Contains("top") && center)
        offset.x += width / 2;

    if (anchor.Contains("right"))
    {
        offset.x += width;
        if (center)
            offset.y += height / 2;
    }
    else if (anchor.Contains("left") && center)
        offset.y += height / 2;
    return offset;
}

Point PlaceByAnchor(const Point& origin, double x, double y, double scale, const wxString& anchor, int width,
                    int height)
{
    const Point shift = Shift(x, y, scale, anchor, width, height);
    return {origin.x + shift.x, origin.y + shift.y};
}

Point LayoutOrigin(const Point& corner, double x, double y, double scale, const wxString& anchor, int width,
                   int height)
{
    // The same integer shift as in PlaceByAnchor is subtracted, so the rounding inside it cancels
    // out.
    const Point shift = Shift(x, y, scale, anchor, width, height);
    return {corner.x - shift.x, corner.y - shift.y};
}
} // namespace ItemGeometry
