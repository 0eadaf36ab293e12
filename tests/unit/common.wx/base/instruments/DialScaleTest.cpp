/*
 * Checks the list of marker positions computed from a dial's settings. The values run from start
 * to end by the increment, and the position number, |v| / increment, is tested against the thick,
 * medium and thin factors to choose a marker. Positions without a marker are left out, and a
 * number can stand only on a position that remains. The rest covers settings that must give an
 * empty list or a bounded one.
 */
#include "common.wx/base/instruments/DialScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qzx;

namespace
{
// Leaves the marker and text factors at their defaults, which the first test shows to be 1, 5 and
// 10 for the markers and 10 for the text. The tests change single fields afterwards.
DialScaleSettings Scale(double start, double end, double increment)
{
    DialScaleSettings s;
    s.start = start;
    s.end = end;
    s.startAngle = -135 * kDegreesToRadians;
    s.endAngle = 135 * kDegreesToRadians;
    s.increment = increment;
    s.radius = 200;
    s.scaleRadius = 180;
    s.thinLength = 6;
    s.mediumLength = 8;
    s.thickLength = 12;
    return s;
}
} // namespace

TEST(DialScale, NumbersStandOnTheThickMarkers)
{
    const auto positions = ComputeDialScale(Scale(0, 100, 1));
    // Both ends count, so 100 steps give 101 positions. The size must hold before the loop and
    // positions[50] rely on it.
    ASSERT_EQ(positions.size(), 101u);
    int numbers = 0;
    for (const DialScalePosition& p : positions)
    {
        const unsigned i = static_cast<unsigned>(p.number);
        // The coarsest kind wins: 10 is a multiple of all three factors and is thick, 5 is medium,
        // 1 is thin.
        const MarkerKind expected = i % 10 == 0  ? MarkerKind::kThick
                                    : i % 5 == 0 ? MarkerKind::kMedium
                                                 : MarkerKind::kThin;
        EXPECT_EQ(p.kind, expected) << i;
        EXPECT_EQ(p.hasNumber, p.kind == MarkerKind::kThick) << i;
        numbers += p.hasNumber;
    }
    EXPECT_EQ(numbers, 11);
    EXPECT_DOUBLE_EQ(positions.front().angle, -135 * kDegreesToRadians);
    EXPECT_NEAR(positions[50].angle, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(positions.back().angle, 135 * kDegreesToRadians);
    EXPECT_EQ(positions.back().length, 12);
}

TEST(DialScale, PositionsWithoutMarkerOrTooLongAreDropped)
{
    DialScaleSettings settings = Scale(0, 100, 1);
    // A marker longer than the scale radius of 180 is dropped with its number and does not fall
    // back to a shorter kind. The 11 thick positions go, which leaves 90 of 101.
    settings.thickLength = 181; // longer than the scale radius
    for (const DialScalePosition& p : ComputeDialScale(settings))
    {
        EXPECT_NE(p.kind, MarkerKind::kThick);
        EXPECT_FALSE(p.hasNumber);
    }
    EXPECT_EQ(ComputeDialScale(settings).size(), 90u);

    // Numbers only where a marker is: the text factor 2 with markers on every fifth position.
    settings = Scale(0, 100, 1);
    // Factor 0 switches a marker kind off, so the 21 multiples of 5 are left. Of these, the even
    // ones carry numbers, which are the multiples of 10.
    settings.thinFactor = 0;
    settings.textFactor = 2;
    const auto positions = ComputeDialScale(settings);
    EXPECT_EQ(positions.size(), 21u);
    for (const DialScalePosition& p : positions)
        EXPECT_EQ(p.hasNumber, p.number % 10 == 0) << p.number;

    // Thin markers vanish on a small dial.
    settings = Scale(0, 100, 1);
    settings.radius = 49;
    EXPECT_EQ(ComputeDialScale(settings).size(), 21u);
}

TEST(DialScale, NegativeValuesAreNumberedByAbsoluteValue)
{
    // The position number comes from |v|, so -50 is position 5 just as 50 is, and the text factor
    // 5 picks both. The shown number loses its sign too.
    DialScaleSettings settings = Scale(-100, 100, 10);
    settings.textFactor = 5;
    std::vector<double> shown;
    for (const DialScalePosition& p : ComputeDialScale(settings))
        if (p.hasNumber)
            shown.push_back(p.shownNumber);
    EXPECT_EQ(shown, (std::vector<double>{100, 50, 0, 50, 100}));
}

TEST(DialScale, UnusableScalesDrawNothingAndWorkIsBounded)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double start, end, increment;
    };
    // A zero, tiny, infinite or NaN input gives no positions at all, as does a step count that is
    // too high. The limit lies between the 10,000 steps accepted below and the 100,000 refused
    // here.
    const Case empty[] = {
        {0, 100, 0},   {0, 100, 1e-40}, {0, inf, 1},   {-inf, 0, 1},
        {0, 100, inf}, {nan, 100, 1},   {0, 100, nan}, {0, 1, 1e-5}, // 100,000 steps
    };
    for (const Case& c : empty)
        EXPECT_TRUE(ComputeDialScale(Scale(c.start, c.end, c.increment)).empty())
            << c.start << " " << c.end << " " << c.increment;

    // 10,000 steps still make a scale; the increment's sign does not matter.
    EXPECT_EQ(ComputeDialScale(Scale(0, 10000, -1)).size(), 10001u);

    // v + inc == v: a few positions, not an endless loop.
    EXPECT_LE(ComputeDialScale(Scale(1e20, 1e20, 1)).size(), 2u);
    // Near 1e17 neighbouring doubles are 16 apart, so adding 1 changes nothing. The bound is the
    // 1001 positions of 1000 steps plus one to spare.
    EXPECT_LE(ComputeDialScale(Scale(1e17, 1e17 + 1000, 1)).size(), 1002u);
}

TEST(DialScale, PositionNumberIsClampedTo64Bits)
{
    // |v| / inc is 1e20, beyond the unsigned 64-bit range.
    DialScaleSettings settings = Scale(1e300, 1e300, 1e280);
    // With factor 1 the position gets a marker whatever its number is, so the clamped number can
    // be read from the list.
    settings.thickFactor = 1;
    const auto positions = ComputeDialScale(settings);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front().number, UINT64_MAX);
}
