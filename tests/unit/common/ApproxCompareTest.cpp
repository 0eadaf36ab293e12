/*
 * Checks floating-point comparisons that allow a small relative and absolute error: near and
 * across the tolerance, with NaN as input, and in a clamp that uses the same tolerance.
 */
#include "common/ApproxCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const double kNan = std::numeric_limits<double>::quiet_NaN();
// 2^-23 is about 1.19e-7, so near 1.0 a difference of 1e-9 passes and one of 1e-6 does not.
const double kRel = 1.0 / (1 << 23);
const double kAbs = std::ldexp(1.0, -126);
} // namespace

TEST(ApproxCompare, DefaultsAreTheSinglePrecisionEpsilonAndSmallestNormal)
{
    EXPECT_EQ(kApproxRel, kRel);
    EXPECT_EQ(kApproxAbs, kAbs);
}

TEST(ApproxCompare, ComparisonsWithinTolerance)
{
    EXPECT_TRUE(IsApproxEqual(1.0, 1.0 + 1e-9, kRel, kAbs));
    EXPECT_FALSE(IsApproxEqual(1.0, 1.0 + 1e-6, kRel, kAbs));
    EXPECT_TRUE(IsApproxZero(1e-39, kRel, kAbs));
    EXPECT_FALSE(IsApproxZero(1e-37, kRel, kAbs));
    EXPECT_TRUE(IsApproxGreaterOrEqual(1.0 - 1e-9, 1.0));
    EXPECT_FALSE(IsApproxGreaterOrEqual(0.999, 1.0));
    EXPECT_TRUE(IsApproxLessOrEqual(1.0 + 1e-9, 1.0));
    EXPECT_FALSE(IsApproxLessOrEqual(1.001, 1.0));
    EXPECT_FALSE(IsDefinitelyGreater(1.0 + 1e-9, 1.0));
    EXPECT_TRUE(IsDefinitelyGreater(1.001, 1.0));
    EXPECT_TRUE(IsApproxInRange(10.0 + 1e-7, 0.0, 10.0));
    // Next to a bound of 0 the relative share all but vanishes and about 1.18e-38 decides: -1e-30
    // is outside, -1e-39 inside.
    EXPECT_FALSE(IsApproxInRange(-1e-30, 0.0, 10.0));
    EXPECT_TRUE(IsApproxInRange(-1e-39, 0.0, 10.0));
    // |-2.0| * 0.5 + 1.0 gives 2.0; taking the larger of the two terms would give 1.0.
    EXPECT_DOUBLE_EQ(ApproxTolerance(-2.0, 0.5, 1.0), 2.0);
}

TEST(ApproxCompare, EveryComparisonWithNaNIsFalse)
{
    EXPECT_FALSE(IsApproxEqual(kNan, kNan, kRel, kAbs));
    EXPECT_FALSE(IsApproxEqual(1.0, kNan));
    EXPECT_FALSE(IsApproxZero(kNan));
    EXPECT_FALSE(IsApproxGreaterOrEqual(kNan, 0.0));
    EXPECT_FALSE(IsApproxLessOrEqual(0.0, kNan));
    EXPECT_FALSE(IsDefinitelyGreater(kNan, 0.0));
    EXPECT_FALSE(IsApproxInRange(kNan, 0.0, 1.0));
    EXPECT_TRUE(IsNaN(kNan));
    EXPECT_FALSE(IsNaN(1.0));
}

TEST(ApproxCompare, ClampApprox)
{
    EXPECT_EQ(ClampApprox(-1.0, 0.0, 10.0), 0.0);
    EXPECT_EQ(ClampApprox(11.0, 0.0, 10.0), 10.0);
    // A value past the limit but within tolerance comes back unchanged, not snapped to 10.0.
    EXPECT_EQ(ClampApprox(10.0 + 1e-7, 0.0, 10.0), 10.0 + 1e-7);
    EXPECT_EQ(ClampApprox(5.0, 0.0, 10.0), 5.0);
    EXPECT_TRUE(std::isnan(ClampApprox(kNan, 0.0, 10.0)));
}
