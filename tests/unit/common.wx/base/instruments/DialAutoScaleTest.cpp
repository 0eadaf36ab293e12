/*
 * Checks how a dial scale is chosen from two value limits, the control height and a text width.
 * The limits give a power of ten and a mantissa, whose product is the magnitude of the rounded
 * outer limit. The height and the span, counted in powers, then give the pixels per power, and
 * from these follow the increment and the marker factors. The text factor comes last, since it
 * compares those pixels with the text width. HeightFor inverts the height step, so that a test can
 * name the pixels per power it wants.
 */
#include "common.wx/base/instruments/DialAutoScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qzx::ComputeDialAutoScale;
using qzx::DialAutoScale;

namespace
{
// The control height at which H = (height * 3.14 * 0.9 * 0.75) / spanInPowers equals h.
double HeightFor(double h, double spanInPowers)
{
    // The constant factors make 2.1195, so h 60 over a span of 2.4 powers needs a height of 144 /
    // 2.1195, about 67.9.
    return h * spanInPowers / (3.14 * 0.9 * 0.75);
}
} // namespace

TEST(DialAutoScale, NiceLimitsFromTheValueLimits)
{
    struct Case
    {
        double lo, hi;
        double start, end, power, mantissa;
    };
    // The limit of larger magnitude fixes power and mantissa. A limit of 0 stays 0, and limits on
    // both sides of 0 give a symmetric scale, as -80 ... 120 becomes -120 ... 120. Half steps
    // depend on the size of u: 2.3 stops at 2.5, but 4.2 goes on to 5 rather than 4.5.
    const Case cases[] = {
        {-80, 120, -120, 120, 100, 1.2}, // M 120, u 1.2
        {0, 230, 0, 250, 100, 2.5},      // u 2.3, ceil(4.6) / 2
        {0, 100, 0, 100, 10, 10},        // u 1 < 1.001: p 10, u 10
        {-1300, 0, -1500, 0, 1000, 1.5},
        {0, 0.42, 0, 0.5, 0.1, 5},
        {0, 7.3, 0, 8, 1, 8},
        {-5, 5, -5, 5, 1, 5},
    };
    for (const Case& c : cases)
    {
        const DialAutoScale scale = ComputeDialAutoScale(c.lo, c.hi, 200, 8);
        EXPECT_TRUE(scale.hasScale) << c.lo << "/" << c.hi;
        EXPECT_DOUBLE_EQ(scale.start, c.start) << c.lo << "/" << c.hi;
        EXPECT_DOUBLE_EQ(scale.end, c.end) << c.lo << "/" << c.hi;
        EXPECT_DOUBLE_EQ(scale.power, c.power) << c.lo << "/" << c.hi;
        EXPECT_DOUBLE_EQ(scale.mantissa, c.mantissa) << c.lo << "/" << c.hi;
    }
}

TEST(DialAutoScale, NoScaleForZeroNaNOrInfiniteLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first element names std::pair because a braced row alone gives the list no type to
    // deduce. The last two rows are finite and not zero, yet too large or too small for a scale.
    for (auto [lo, hi] : {std::pair{0.0, 0.0},
                          {nan, 10.0},
                          {0.0, nan},
                          {-inf, 1.0},
                          {0.0, inf},
                          {0.0, std::numeric_limits<double>::max()},
                          {0.0, 4.9e-324}})
    {
        const DialAutoScale scale = ComputeDialAutoScale(lo, hi, 200, 8);
        EXPECT_FALSE(scale.hasScale) << lo << "/" << hi;
        EXPECT_EQ(scale.start, 0.0);
        EXPECT_EQ(scale.end, 0.0);
    }
}

TEST(DialAutoScale, MarkerTableOnBothSidesOfTheThresholds)
{
    // 0 ... 100: p 10, k 10, the span is 10 powers; k > 1.5 keeps H and the base.
    struct Case
    {
        double h;
        double increment;
        int thin, medium;
        unsigned thick, base;
    };
    // The heights lie 0.05 on either side of 40, 25 and 5, where the row of factors changes. In
    // each row increment times thick factor is the power 10, so thick markers stay on whole
    // powers.
    const Case cases[] = {
        {40.05, 1, 1, 5, 10, 10}, {39.95, 2, 1, 0, 5, 5}, {25.05, 2, 1, 0, 5, 5},
        {24.95, 5, 0, 1, 2, 2},   {5.05, 5, 0, 1, 2, 2},  {4.95, 10, 0, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        // A zero width "0." puts the text on every base-th position.
        const DialAutoScale scale = ComputeDialAutoScale(0, 100, HeightFor(c.h, 10), 0.001);
        EXPECT_NEAR(scale.pixelsPerPower, c.h, 1e-9) << c.h;
        EXPECT_DOUBLE_EQ(scale.increment, c.increment) << c.h;
        EXPECT_EQ(scale.thinFactor, c.thin) << c.h;
        EXPECT_EQ(scale.mediumFactor, c.medium) << c.h;
        EXPECT_EQ(scale.thickFactor, c.thick) << c.h;
        EXPECT_EQ(scale.textFactor, c.base) << c.h;
    }
}

TEST(DialAutoScale, SmallMantissaDividesHByTheBase)
{
    // -80 ... 120: p 100, k 1.2, span 2.4 powers; H 60 takes the first row, then H 6 and base 1.
    const DialAutoScale scale = ComputeDialAutoScale(-80, 120, HeightFor(60, 2.4), 1.0);
    EXPECT_DOUBLE_EQ(scale.increment, 10);
    EXPECT_EQ(scale.thickFactor, 10u);
    // Sixty pixels per power of 100 are six per increment of 10, so the field holds the distance
    // between neighbouring positions here.
    EXPECT_NEAR(scale.pixelsPerPower, 6.0, 1e-9);
    EXPECT_EQ(scale.textFactor, 1u); // 6 > 5 * 1
    EXPECT_EQ(scale.textPrecision, 0);
}

TEST(DialAutoScale, TextFactorAndPrecisionFollowTheTextWidth)
{
    // 0 ... 0.42: p 0.1, k 5, span 5 powers, H 80: increment 0.01, base 10.
    struct Case
    {
        double zeroWidth;
        unsigned textFactor;
        int precision;
    };
    // The room demanded shrinks as the factor grows: five text widths for 10, two for 20, one for
    // 50. X is increment times text factor, and its size decides the decimals: 0.01 * 50 = 0.5
    // needs one, 0.01 * 100 = 1 needs none.
    const Case cases[] = {
        {15, 10, 1},  // 80 > 75: every tenth position, X 0.1
        {17, 20, 1},  // 80 > 34, X 0.2
        {41, 50, 1},  // 80 > 41 and k >= 5, X 0.5
        {85, 100, 0}, // X 1
    };
    for (const Case& c : cases)
    {
        const DialAutoScale scale = ComputeDialAutoScale(0, 0.42, HeightFor(80, 5), c.zeroWidth);
        EXPECT_DOUBLE_EQ(scale.increment, 0.01);
        EXPECT_EQ(scale.textFactor, c.textFactor) << c.zeroWidth;
        EXPECT_EQ(scale.textPrecision, c.precision) << c.zeroWidth;
    }
    // Not k >= 5 nor k <= 1.5: 0 ... 230 (k 2.5) skips the factor 5.
    const DialAutoScale scale = ComputeDialAutoScale(0, 230, HeightFor(80, 2.5), 41);
    // With width 41 the factor 20 fails, as 80 is less than 2 * 41 = 82, and with 50 ruled out the
    // choice falls to 100.
    EXPECT_EQ(scale.textFactor, 100u);
}
