/*
 * The parameterized test feeds periods in seconds to the conversion and expects whole milliseconds
 * with the fraction dropped, held between 1 and the largest int.
 */
#include "common.wx/base/controls/TimerPeriod.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct PeriodCase
{
    double seconds;
    int milliseconds;
};

class TimerPeriodTest : public testing::TestWithParam<PeriodCase>
{
};

TEST_P(TimerPeriodTest, TruncatesAndStaysWithinWhatTheTimerTakes)
{
    EXPECT_EQ(qzx::TimerPeriodMilliseconds(GetParam().seconds), GetParam().milliseconds);
}

constexpr int kLongest = std::numeric_limits<int>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 1.2345 s is 1234.5 ms and gives 1234, so nothing is rounded up. 2147483.648 s is 2147483648 ms,
// one more than an int holds, and gives the largest int. Zero, negative periods and NaN give 1.
INSTANTIATE_TEST_SUITE_P(Periods, TimerPeriodTest,
                         testing::Values(PeriodCase{1.2345, 1234}, PeriodCase{0.2, 200}, PeriodCase{0.001, 1},
                                         PeriodCase{0.5, 500}, PeriodCase{60.0, 60000},
                                         PeriodCase{2147483.6469, 2147483646},
                                         PeriodCase{2147483.648, kLongest}, PeriodCase{1e300, kLongest},
                                         PeriodCase{kInfinity, kLongest}, PeriodCase{0.0001, 1},
                                         PeriodCase{0.0, 1}, PeriodCase{-5.0, 1}, PeriodCase{-kInfinity, 1},
                                         PeriodCase{std::numeric_limits<double>::quiet_NaN(), 1}));
} // namespace
