#include "scope/core/ScopeRepaintRule.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ScopeRepaintRule, DivisorGrowsWithTheTimeBaseAndTheRecording)
{
    struct Row
    {
        double secondsPerDivision;
        uint64_t samples;
        int divisor;
    };
    for (const Row& row : std::vector<Row>{{0.1, 0, 0},
                                           {60.0, 10000, 0},
                                           {60.01, 0, 2},
                                           {1.0, 10001, 2},
                                           {600.0, 20000, 2},
                                           {600.01, 0, 4},
                                           {1.0, 20001, 4},
                                           {3600.0, 393216, 4},
                                           {3600.01, 0, 10}})
        EXPECT_EQ(ScopeRepaintRule::SlownessDivisor(row.secondsPerDivision, row.samples), row.divisor)
            << row.secondsPerDivision << " s, " << row.samples;
}

TEST(ScopeRepaintRule, RepaintsOnChangesAndWhileRecordingOnEveryDthTick)
{
    ScopeRepaintRule rule;
    ScopeRepaintRule::RestartTicks();
    // A change asks for a repaint until a paint records it, however late that paint comes.
    EXPECT_TRUE(rule.OnTick(5, 1, 0.1, 0));
    EXPECT_TRUE(rule.IsRepaintPending());
    EXPECT_TRUE(rule.OnTick(5, 1, 0.1, 0));
    rule.OnPaint(5);
    EXPECT_FALSE(rule.IsRepaintPending());
    EXPECT_EQ(rule.GetRecordedCount(), 5u);
    EXPECT_FALSE(rule.OnTick(5, 1, 0.1, 0));
    // A paint nobody asked for (a resize) records nothing.
    rule.OnPaint(6);
    EXPECT_EQ(rule.GetRecordedCount(), 5u);
    EXPECT_TRUE(rule.OnTick(6, 1, 0.1, 0));
    rule.OnPaint(6);

    // Recording with 2 s per division and 15,000 samples: every second tick, counted since the last
    // repaint.
    ScopeRepaintRule::RestartTicks();
    std::vector<bool> repaints;
    for (int tick = 0; tick < 6; ++tick)
    {
        const bool repaint = rule.OnTick(6, 3, 2.0, 15000);
        repaints.push_back(repaint);
        if (repaint)
        {
            rule.OnPaint(6);
            ScopeRepaintRule::RestartTicks();
        }
    }
    EXPECT_EQ(repaints, (std::vector<bool>{false, true, false, true, false, true}));
    // Not recording: no repaint without a change, whatever the ticks.
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_FALSE(rule.OnTick(6, 4, 2.0, 15000));
}

TEST(ScopeRepaintRule, AllPanelsShareOneTickCounter)
{
    ScopeRepaintRule first, second;
    ScopeRepaintRule::RestartTicks();
    EXPECT_FALSE(first.OnTick(0, 3, 4000.0, 0));
    for (int tick = 0; tick < 8; ++tick)
        EXPECT_FALSE(second.OnTick(0, 3, 4000.0, 0));
    EXPECT_EQ(ScopeRepaintRule::GetTickCount(), 9);
    EXPECT_TRUE(first.OnTick(0, 3, 4000.0, 0));
}
