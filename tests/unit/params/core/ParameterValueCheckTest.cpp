/*
 * Checks how IsParameterValueValid judges a number against a parameter's properties. A value_table
 * decides by its whole-number keys, limit_lo and limit_hi by a range with a small tolerance; with
 * neither property even DBL_MAX passes, but NaN does not.
 */
#include "params/core/ParameterValueCheck.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
TEST(ParameterValueCheckTest, ValueTableKeysAreTruncated)
{
    PropertyMap parameter;
    parameter.SetString("value_table", "0:A,1:B,2:C");
    parameter.SetDouble("limit_hi", 0.5); // the table wins over the limits
    // 2.7 is cut to key 2, which the table holds, although it lies above limit_hi.
    EXPECT_TRUE(IsParameterValueValid(2.7, parameter));
    EXPECT_TRUE(IsParameterValueValid(0, parameter));
    EXPECT_FALSE(IsParameterValueValid(3, parameter));
    EXPECT_FALSE(IsParameterValueValid(-1, parameter));
    EXPECT_FALSE(IsParameterValueValid(1e300, parameter)); // clamped, no overflow
    EXPECT_FALSE(IsParameterValueValid(-1e300, parameter));
    EXPECT_FALSE(IsParameterValueValid(NAN, parameter));
}

TEST(ParameterValueCheckTest, LimitsAllowTheSinglePrecisionTolerance)
{
    PropertyMap parameter;
    parameter.SetDouble("limit_lo", -10);
    parameter.SetDouble("limit_hi", 100);
    // At the upper limit 100 a value of 100.00001 passes and 100.00002 does not, so the slack lies
    // between 1e-7 and 2e-7 of the limit.
    const struct
    {
        double value;
        bool valid;
    } cases[] = {{100, true}, {100 + 100 * 1e-7, true}, {100 + 100 * 2e-7, false},
                 {-10, true}, {-10 - 10 * 1e-7, true},  {-10.01, false},
                 {50, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsParameterValueValid(c.value, parameter), c.valid) << c.value;
    EXPECT_TRUE(IsParameterValueValid(DBL_MAX, PropertyMap()));
    EXPECT_TRUE(IsParameterValueValid(-DBL_MAX, PropertyMap()));
    EXPECT_FALSE(IsParameterValueValid(NAN, PropertyMap()));
}
} // namespace
