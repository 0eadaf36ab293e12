/*
 * Turns dial values into angles and angles into pixel positions, and picks pen widths by radius.
 * Since angle 0 points up and grows clockwise, x uses the sine and y subtracts the cosine. Pixel
 * results pass through ClampCoordinate before they become integers.
 */
#include "common.wx/base/instruments/DialGeometry.h"

#include <cmath>

namespace qzx
{
double RoundHalfAway(double value)
{
    return std::round(value);
}

int ClampCoordinate(double value)
{
    // NaN fails both comparisons below, and converting it or an out-of-range double to int is
    // undefined, so these tests must precede the cast.
    if (std::isnan(value))
        return 0;
    if (value > kCoordinateLimit)
        return static_cast<int>(kCoordinateLimit);
    if (value < -kCoordinateLimit)
        return -static_cast<int>(kCoordinateLimit);
    return static_cast<int>(value);
}

// vStart and vEnd must differ, as their difference is the divisor. Values outside them are
// extrapolated, not clamped.
double MapValueToAngle(double v, double vStart, double vEnd, double aStart, double aEnd)
{
    return aStart + (v - vStart) * (aEnd - aStart) / (vEnd - vStart);
}

DialPoint PolarToPoint(double distance, double angle, double cx, double cy, double* remainderX,
                       double* remainderY)
{
    const double exactX = cx + distance * std::sin(angle);
    const double exactY = cy - distance * std::cos(angle);
    // Halves go up for either sign, so -2.5 becomes -2 where RoundHalfAway gives -3. The
    // remainders are taken before clamping.
    const double roundedX = std::floor(exactX + 0.5);
    const double roundedY = std::floor(exactY + 0.5);
    if (remainderX)
        *remainderX = roundedX - exactX;
    if (remainderY)
        *remainderY = roundedY - exactY;
    return DialPoint{ClampCoordinate(roundedX), ClampCoordinate(roundedY)};
}

int MarkerPenWidth(MarkerKind kind, int radius)
{
    const bool small = radius < 200;
    switch (kind)
    {
    case MarkerKind::kThick:
        return small ? 3 : 5;
    case MarkerKind::kMedium:
        return small ? 2 : 3;
    case MarkerKind::kThin:
        return small ? 1 : 2;
    case MarkerKind::kNone:
        break;
    }
    return 0;
}

int PointerPenWidth(int radius)
{
    return radius < 200 ? 2 : 5;
}

DialPoint ScaleNumberOrigin(DialPoint anchor, double angle, int width, int height)
{
    // The box slides around the anchor with the angle: at the top it is centred below it (dx =
    // -width / 2, dy = 0), at a quarter turn it lies to the left (dx = -width, dy = -height / 2).
    const double dx = -width / 2.0 * (1.0 + std::sin(angle));
    const double dy = height / 2.0 * (std::cos(angle) - 1.0);
    return DialPoint{ClampCoordinate(anchor.x + std::trunc(dx)), ClampCoordinate(anchor.y + std::trunc(dy))};
}
} // namespace qzx
