#include "items/core/TimerCountdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Mode = TimerCountdown::Mode;

// The numbers shown by the ticks until the countdown switches off (at most ten ticks).
std::vector<double> CountDown(double time)
{
    TimerCountdown timer(time);
    timer.StartTimer();
    std::vector<double> shown;
    for (int i = 0; i < 10 && timer.GetMode() == Mode::kCounting; ++i)
        shown.push_back(timer.Tick());
    return shown;
}
} // namespace

TEST(TimerCountdown, CountsWholeSecondsDownAndSwitchesOffAtZero)
{
    using V = std::vector<double>;
    EXPECT_EQ((V{2, 1, 0}), CountDown(3.0));
    EXPECT_EQ((V{1, 0}), CountDown(2.9));
    EXPECT_EQ((V{0}), CountDown(0.0));
    EXPECT_EQ((V{0}), CountDown(0.7));
    // Negative and undefined times end at the first tick instead of counting forever.
    EXPECT_EQ((V{-5}), CountDown(-5.0));
    EXPECT_EQ((V{0}), CountDown(NAN));
}

TEST(TimerCountdown, StopAndStartBringTheStoredTimeBack)
{
    TimerCountdown timer(3.0);
    EXPECT_FALSE(timer.IsOutputOn());
    timer.StartTimer();
    EXPECT_TRUE(timer.IsOutputOn());
    timer.Tick();
    EXPECT_EQ(2.0, timer.GetShown());
    timer.Start();
    EXPECT_EQ(Mode::kOn, timer.GetMode());
    EXPECT_TRUE(timer.IsOutputOn());
    EXPECT_EQ(3.0, timer.GetShown());
    // Ticks outside a countdown change nothing.
    timer.Tick();
    EXPECT_EQ(3.0, timer.GetShown());

    timer.StartTimer();
    timer.Tick();
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(Mode::kOff, timer.GetMode());
    EXPECT_FALSE(timer.IsOutputOn());
    EXPECT_EQ(3.0, timer.GetShown());
    EXPECT_EQ(3.0, timer.GetTime());
}
