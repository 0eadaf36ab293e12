/*
 * Checks conversions from double to 32-bit integers that cut off the fraction and replace what
 * does not fit by the nearest limit, where a plain cast would be undefined behaviour.
 */
#include "common/DoubleToInteger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DoubleToInteger, ClampsTruncatesAndGivesZeroForNaN)
{
    EXPECT_EQ(ClampToInt32(std::nan("")), 0);
    EXPECT_EQ(ClampToInt32(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ClampToInt32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ClampToInt32(-2.7), -2);
    EXPECT_EQ(ClampToUInt32(-1.0), 0u);
    EXPECT_EQ(ClampToUInt32(std::numeric_limits<double>::infinity()), 0xFFFFFFFFu);

    // The limits themselves and the values just inside them.
    EXPECT_EQ(ClampToInt32(2147483647.0), 2147483647);
    // Still below the maximum, so it is truncated to 2147483646; rounding would give the maximum
    // itself.
    EXPECT_EQ(ClampToInt32(2147483646.9), 2147483646);
    EXPECT_EQ(ClampToInt32(-2147483648.0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ClampToInt32(-2147483647.9), -2147483647);
    EXPECT_EQ(ClampToInt32(-std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ClampToUInt32(4294967294.9), 4294967294u);
    EXPECT_EQ(ClampToUInt32(std::nan("")), 0u);
}
