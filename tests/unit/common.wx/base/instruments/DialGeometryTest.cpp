/*
 * Checks the geometry that places things on a dial: values become angles, angles and distances
 * become pixels, and pixels serve as anchors for the scale numbers. Angle 0 points straight up and
 * positive angles run clockwise, while y grows downward. Results are whole pixels, so the rounding
 * direction and the coordinate limit of 32000 are part of what is tested.
 */
#include "common.wx/base/instruments/DialGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qzx;

TEST(DialGeometry, PolarToPointRoundsAndReportsRemainders)
{
    struct Case
    {
        double distance, degrees;
        DialPoint point;
    };
    // The centre is (200, 200). The last two rows pin the tie rule: a half goes up in both, so
    // 199.5 becomes 200 and 200.5 becomes 201.
    const Case cases[] = {
        {100, 0, {200, 100}},   // straight up
        {100, 90, {300, 200}},  // right
        {100, 180, {200, 300}}, // down
        {100, -90, {100, 200}}, // left
        {10, 45, {207, 193}},   // 7.07 each way
        {0.5, 90, {201, 200}},  // floor(200.5 + 0.5)
        {-0.5, 90, {200, 200}}, // floor(199.5 + 0.5)
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolarToPoint(c.distance, c.degrees * kDegreesToRadians, 200, 200), c.point) << c.degrees;

    double dx = 0, dy = 0;
    // The remainder is the rounded coordinate minus the exact one: 207 - 207.07 is about -0.07 in
    // x, and 193 - 192.93 about +0.07 in y. The calls above leave both pointers out.
    PolarToPoint(10, 45 * kDegreesToRadians, 200, 200, &dx, &dy);
    EXPECT_NEAR(dx, 207 - (200 + 10 * std::sqrt(0.5)), 1e-12);
    EXPECT_NEAR(dy, 193 - (200 - 10 * std::sqrt(0.5)), 1e-12);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN gives the origin, not the centre. A huge distance is clamped for the affected coordinate
    // alone, so x keeps 200.
    EXPECT_EQ(PolarToPoint(nan, 0, 200, 200), (DialPoint{0, 0}));
    EXPECT_EQ(PolarToPoint(1e300, 0, 200, 200), (DialPoint{200, -32000}));
}

TEST(DialGeometry, MapValueToAngleIsLinear)
{
    EXPECT_DOUBLE_EQ(MapValueToAngle(0, 0, 100, -135, 135), -135);
    EXPECT_DOUBLE_EQ(MapValueToAngle(50, 0, 100, -135, 135), 0);
    EXPECT_DOUBLE_EQ(MapValueToAngle(100, 0, 100, -135, 135), 135);
    // A value past the end is extrapolated, not clamped: -135 + 1.02 * 270 = 140.4. The mapping is
    // linear, so degrees serve as well as radians.
    EXPECT_DOUBLE_EQ(MapValueToAngle(102, 0, 100, -135, 135), 140.4);
    EXPECT_DOUBLE_EQ(MapValueToAngle(-60, -120, 120, -90, 90), -45);
}

TEST(DialGeometry, PenWidthsChangeAtRadius200)
{
    // Radius 200 already takes the wide pens and 199 the narrow ones, so the limit belongs to the
    // larger dial.
    EXPECT_EQ(MarkerPenWidth(MarkerKind::kThick, 200), 5);
    EXPECT_EQ(MarkerPenWidth(MarkerKind::kMedium, 200), 3);
    EXPECT_EQ(MarkerPenWidth(MarkerKind::kThin, 200), 2);
    EXPECT_EQ(PointerPenWidth(200), 5);
    EXPECT_EQ(MarkerPenWidth(MarkerKind::kThick, 199), 3);
    EXPECT_EQ(MarkerPenWidth(MarkerKind::kMedium, 199), 2);
    EXPECT_EQ(MarkerPenWidth(MarkerKind::kThin, 199), 1);
    EXPECT_EQ(PointerPenWidth(199), 2);
}

TEST(DialGeometry, ScaleNumbersTouchTheirAnchorWithTheInnerSide)
{
    // The text box is 20 wide and 10 high, and the result is its top left corner.
    const DialPoint anchor{100, 50};
    // Top: centred below the anchor.
    EXPECT_EQ(ScaleNumberOrigin(anchor, 0, 20, 10), (DialPoint{90, 50}));
    // Right side: to its left, centred vertically (cos 90 degrees is a hair above 0, and the
    // offset is truncated toward zero).
    EXPECT_EQ(ScaleNumberOrigin(anchor, 90 * kDegreesToRadians, 20, 10), (DialPoint{80, 46}));
    // Left side: to its right.
    EXPECT_EQ(ScaleNumberOrigin(anchor, -90 * kDegreesToRadians, 20, 10), (DialPoint{100, 46}));
    // Bottom: above it.
    EXPECT_EQ(ScaleNumberOrigin(anchor, 180 * kDegreesToRadians, 20, 10), (DialPoint{90, 40}));
}

TEST(DialGeometry, RoundingIsHalfAwayFromZero)
{
    // Ties go away from zero in both directions, whereas ClampCoordinate below drops the fraction:
    // 12.9 gives 12 and -12.9 gives -12.
    EXPECT_EQ(RoundHalfAway(0.5), 1.0);
    EXPECT_EQ(RoundHalfAway(-0.5), -1.0);
    EXPECT_EQ(RoundHalfAway(2.5), 3.0);
    EXPECT_EQ(RoundHalfAway(2.49), 2.0);
    EXPECT_EQ(ClampCoordinate(-1e10), -32000);
    EXPECT_EQ(ClampCoordinate(12.9), 12);
    EXPECT_EQ(ClampCoordinate(-12.9), -12);
}
