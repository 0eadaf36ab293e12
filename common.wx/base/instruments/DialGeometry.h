#pragma once

// Geometry of a circular dial: angles in radians, 0 pointing up, growing clockwise.
namespace qzx
{
constexpr double kDegreesToRadians = 0.017453292519943295;
// Pixel coordinates are kept within this range before they become integers.
constexpr double kCoordinateLimit = 32000.0;

struct DialPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const DialPoint&) const = default;
};

// Rounds half away from zero.
double RoundHalfAway(double value);
// value within +-kCoordinateLimit, truncated toward zero; NaN gives 0.
int ClampCoordinate(double value);

// aStart + (v - vStart) * (aEnd - aStart) / (vEnd - vStart).
double MapValueToAngle(double v, double vStart, double vEnd, double aStart, double aEnd);

// The point at the distance and angle from (cx, cy), each coordinate floor(exact + 0.5); the
// remainders (rounded - exact) when asked for.
DialPoint PolarToPoint(double distance, double angle, double cx, double cy, double* remainderX = nullptr,
                       double* remainderY = nullptr);

// Marker kinds of a dial scale, and the pen widths they and the pointer get at radius r.
enum class MarkerKind
{
    kNone,
    kThick,
    kMedium,
    kThin,
};
int MarkerPenWidth(MarkerKind kind, int radius);
int PointerPenWidth(int radius);

// Top left of a scale number of the extent (width, height) whose inner side touches the anchor.
DialPoint ScaleNumberOrigin(DialPoint anchor, double angle, int width, int height);
} // namespace qzx
