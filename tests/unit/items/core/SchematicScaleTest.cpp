/*
 * Checks the automatic scale that fits a 400 x 300 picture into a window, and the parsing of its
 * limits. The window loses 20 pixels each way before the division, so 820 x 620 gives exactly 2.0.
 */
#include "items/core/SchematicScale.h"

#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
std::optional<double> Auto(int w, int h, double minimum = 0.5, double maximum = 2.0, bool fixed = false)
{
    return SchematicScale::Compute(w, h, 400, 300, minimum, maximum, fixed);
}
} // namespace

TEST(SchematicScale, AutomaticScaleOfTheWindow)
{
    EXPECT_EQ(2.0, Auto(820, 620));
    EXPECT_EQ(1.5, Auto(820, 620, 0.5, 1.5));
    // (368 - 20) / 400 = 0.87 -> 0.8.
    EXPECT_DOUBLE_EQ(0.8, *Auto(368, 620));
    EXPECT_EQ(1.0, Auto(820, 620, 0.5, 2.0, true));
    // Below the minimum, and a minimum above the maximum lowered to the maximum.
    EXPECT_EQ(0.5, Auto(100, 100));
    // The maximum has the last word: 3.0 is lowered to 1.2.
    EXPECT_EQ(1.2, Auto(100, 100, 3.0, 1.2));
    EXPECT_EQ(2.0, Auto(5000, 5000));
}

TEST(SchematicScale, NoScaleWhenTheWindowLeavesNoRoom)
{
    // 20 - 20 leaves nothing to divide, so there is no scale rather than the minimum.
    EXPECT_FALSE(Auto(20, 620));
    EXPECT_FALSE(Auto(820, 20));
    EXPECT_FALSE(Auto(5, 5));
    EXPECT_FALSE(SchematicScale::Compute(820, 620, 0, 300, 0.5, 2.0, false));
}

TEST(SchematicScale, LimitsReadWithADecimalPointAndWithinRange)
{
    // German uses a decimal comma; "1.5" must still parse and "1,5" must still fail.
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    EXPECT_EQ(1.5, SchematicScale::ReadLimit("1.5", 2.0));
    EXPECT_EQ(10.0, SchematicScale::ReadLimit("10", 2.0));
    for (const char* text : {"", "1,5", "abc", "0", "-1", "10.5", "inf", "nan", "1e400", "1.5x"})
        EXPECT_EQ(2.0, SchematicScale::ReadLimit(text, 2.0)) << text;
}
