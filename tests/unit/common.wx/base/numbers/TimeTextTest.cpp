/*
 * Checks how millisecond counts become text, either as plain seconds with a unit or as a clock
 * with separators. FormatTime picks the form from the format's mode and can report its choice
 * through an optional pointer; FormatSeconds yields just the number. The tables concentrate on
 * rounding, carries, signs and the limits of int32_t, and the last test requires the thread's
 * decimal comma.
 */
#include "common.wx/base/numbers/TimeText.h"

#include "support/ScopedThreadLocale.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
TimeDisplayFormat Clock(uint32_t decimals)
{
    TimeDisplayFormat format;
    format.mode = 2;
    format.clockDecimals = decimals;
    return format;
}
} // namespace

TEST(TimeText, AutomaticModeChoosesSecondsInsideTheRange)
{
    const TimeDisplayFormat format;
    // The form is chosen from the raw milliseconds, before rounding: 59999 stays in seconds and
    // shows "60.00 s", while 60000 becomes "1:00". INT32_MIN has no positive counterpart in 32
    // bits, so simply negating it would overflow.
    const std::tuple<int32_t, const char*, int32_t> cases[] = {
        {59999, "60.00 s", 1},       {60000, "1:00", 2},   {-5000, "-5.00 s", 1},
        {-59999, "-60.00 s", 1},     {-60000, "-1:00", 2}, {61234, "1:01", 2},
        {3723000, "1:02:03", 2},     {0, "0.00 s", 1},     {INT32_MIN, "-596:31:24", 2},
        {INT32_MAX, "596:31:24", 2},
    };
    for (const auto& [ms, text, mode] : cases)
    {
        // -1 matches none of the expected modes, so a call that leaves it unwritten fails.
        int32_t used = -1;
        EXPECT_EQ(FormatTime(ms, format, &used), text) << ms;
        EXPECT_EQ(used, mode) << ms;
    }
}

TEST(TimeText, ClockMode)
{
    // Rounding carries upwards: 3599999 ms without decimals becomes "1:00:00". Halves go away from
    // zero (1250 gives 1.3), and more than three decimals are cut to three.
    const std::tuple<int32_t, uint32_t, const char*> cases[] = {
        {1999, 2, "0:02.00"},
        {-5000, 0, "-0:05"},
        {1234, 5, "0:01.234"},
        {1234, 1, "0:01.2"},
        {1250, 1, "0:01.3"},
        {3599999, 0, "1:00:00"},
        {INT32_MIN, 3, "-596:31:23.648"},
    };
    for (const auto& [ms, decimals, text] : cases)
        EXPECT_EQ(FormatTime(ms, Clock(decimals)), text) << ms;
    TimeDisplayFormat other = Clock(0);
    // A mode of 7 also gives the clock form.
    other.mode = 7;
    other.clockSeparator = "'";
    EXPECT_EQ(FormatTime(3723000, other), "1'02'03");
}

TEST(TimeText, SecondsModeWithOwnUnit)
{
    TimeDisplayFormat format;
    format.mode = 1;
    format.secondsDecimals = 1;
    format.secondsUnit = "sec";
    // The unit is appended as it stands, without a space, and seconds mode holds beyond one
    // minute.
    EXPECT_EQ(FormatTime(120000, format), "120.0sec");
    EXPECT_EQ(FormatTime(INT32_MIN, format), "-2147483.6sec");
}

TEST(TimeText, FormatSeconds)
{
    // A value that rounds to zero loses its minus sign: -4 ms at two decimals is "0.00". With
    // neither decimals nor a leading zero, 0 leaves an empty text.
    const std::tuple<int32_t, uint32_t, bool, const char*> cases[] = {
        {1234, 2, true, "1.23"},  {40, 2, true, "0.04"}, {-4, 2, true, "0.00"},
        {-40, 2, true, "-0.04"},  {-400, 0, true, "0"},  {-600, 0, true, "-1"},
        {1500, 5, true, "1.500"}, {0, 0, false, ""},     {999, 2, true, "1.00"},
        {40, 2, false, ".04"},    {-4, 2, false, ".00"}, {INT32_MIN, 3, true, "-2147483.648"},
    };
    for (const auto& [ms, decimals, leadingZero, text] : cases)
        EXPECT_EQ(FormatSeconds(ms, decimals, leadingZero), text) << ms << " " << decimals;
}

TEST(TimeText, DecimalCommaOfTheThreadsLocale)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ(FormatTime(1999, Clock(2)), "0:02,00");
    EXPECT_EQ(FormatTime(59999, TimeDisplayFormat()), "60,00 s");
    EXPECT_EQ(FormatSeconds(1234, 2, true), "1,23");
}
