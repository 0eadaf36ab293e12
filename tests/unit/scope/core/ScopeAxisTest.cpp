/*
 * Checks the arithmetic of the scope's axes: the step tables for time per division and duration,
 * the 1-2-5 series for scales, the placing of the time window, and the limits for settings. The
 * window is ten divisions wide. Time positions are in divisions and run from 0 downwards, so -20
 * means that the window starts 20 divisions after time 0.
 */
#include "scope/core/ScopeAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const wxString kDiv = wxS("div");

double StepSeconds(int step)
{
    return ScopeAxis::TimeScaleStep(step).seconds;
}

TEST(ScopeAxis, TablesShowTheirSecondsInTheirUnits)
{
    for (int step = 0; step < ScopeAxis::kTimeScaleSteps; ++step)
    {
        // Step 5, for example, shows 0.1 with the unit min/div, which has to convert back to 6 s.
        const ScopeAxis::Step& s = ScopeAxis::TimeScaleStep(step);
        EXPECT_NEAR(ScopeAxis::ToSeconds(s.shown, ScopeAxis::TimeScaleUnit(step, kDiv), kDiv), s.seconds,
                    1e-9 * s.seconds)
            << step;
    }
    for (int step = 0; step < ScopeAxis::kDurationSteps; ++step)
    {
        const ScopeAxis::Step& s = ScopeAxis::DurationStep(step);
        EXPECT_NEAR(ScopeAxis::ToSeconds(s.shown, s.unit, kDiv), s.seconds, 1e-9 * s.seconds) << step;
    }
    EXPECT_EQ(ScopeAxis::TimeScaleUnit(5, kDiv), wxS("min/div"));
    // Only the exact unit text converts: a translated division text must match too.
    EXPECT_EQ(ScopeAxis::ToSeconds(2, wxS("min/Teil"), kDiv), 2);
    EXPECT_EQ(ScopeAxis::ToSeconds(2, wxS("min/Teil"), wxS("Teil")), 120);
    // A unit that is no time leaves the number as it is.
    EXPECT_EQ(ScopeAxis::ToSeconds(2, wxS("A/div"), kDiv), 2);
}

TEST(ScopeAxis, OneTwoFiveSeries)
{
    struct Case
    {
        double x, up, down;
    };
    // A value between two steps goes to its neighbours, 3 to 5 or 2. Zero and negative numbers
    // have no place in the series and give 1 in both directions.
    for (const Case& c :
         {Case{1, 2, 0.5}, Case{2, 5, 1}, Case{5, 10, 2}, Case{10, 20, 5}, Case{0.1, 0.2, 0.05},
          Case{0.2, 0.5, 0.1}, Case{3, 5, 2}, Case{0, 1, 1}, Case{-4, 1, 1}, Case{0.02, 0.05, 0.01}})
    {
        EXPECT_NEAR(ScopeAxis::NextScaleStepUp(c.x), c.up, 1e-12) << c.x;
        EXPECT_NEAR(ScopeAxis::NextScaleStepDown(c.x), c.down, 1e-12) << c.x;
    }
}

TEST(ScopeAxis, TimeScaleStepsAboveAndBelow)
{
    // A ten-minute recording: 1 s/div up to 2 s/div, then to 0.1 min/div.
    EXPECT_EQ(StepSeconds(ScopeAxis::FindTimeScaleStepAbove(1.0)), 2.0);
    // Above means strictly above: 2 s/div is step 4 and moves on to step 5. At the last step, 17,
    // the result stays.
    EXPECT_EQ(ScopeAxis::FindTimeScaleStepAbove(2.0), 5);
    EXPECT_EQ(ScopeAxis::TimeScaleStep(5).shown, 0.1);
    EXPECT_EQ(ScopeAxis::FindTimeScaleStepAbove(43200), 17);
    EXPECT_EQ(ScopeAxis::FindTimeScaleStepAbove(1e9), 17);
    // 0.1 s/div down stays.
    EXPECT_EQ(ScopeAxis::FindTimeScaleStepBelow(0.1, 0.02), 0);
    EXPECT_EQ(ScopeAxis::FindTimeScaleStepBelow(0.01, 0.02), 0);
    EXPECT_EQ(ScopeAxis::FindTimeScaleStepBelow(6.0, 0.02), 4);
    // Not finer than five sample intervals per division.
    EXPECT_EQ(StepSeconds(ScopeAxis::FindTimeScaleStepBelow(2.0, 1.0)), 2.0);
}

TEST(ScopeAxis, DurationStepsAboveAndBelow)
{
    EXPECT_EQ(ScopeAxis::FindDurationStepAbove(0.5), 0);
    EXPECT_EQ(ScopeAxis::FindDurationStepAbove(1), 1);
    EXPECT_EQ(ScopeAxis::FindDurationStepAbove(20), 5);
    EXPECT_EQ(ScopeAxis::FindDurationStepAbove(345600), 18);
    EXPECT_EQ(ScopeAxis::FindDurationStepBelow(60), 4);
    EXPECT_EQ(ScopeAxis::FindDurationStepBelow(1), 0);
    EXPECT_EQ(ScopeAxis::FindDurationStepBelow(1e9), 18);
}

TEST(ScopeAxis, FitTimeScaleCoversTheDuration)
{
    EXPECT_EQ(ScopeAxis::FitTimeScaleStep(1), 0);
    // 12 s over ten divisions need 1.2 s/div, and the next step that covers it is 2 s/div, step 4.
    // 60 s fit 6 s/div exactly, so step 5 is enough.
    EXPECT_EQ(ScopeAxis::FitTimeScaleStep(12), 4);
    EXPECT_EQ(ScopeAxis::FitTimeScaleStep(60), 5);
    EXPECT_EQ(ScopeAxis::FitTimeScaleStep(345600), 17);
}

TEST(ScopeAxis, TimePositionStaysInsideTheRecording)
{
    // 60 s at 1 s/div: the window may move 50 divisions later, never before time 0.
    EXPECT_EQ(ScopeAxis::ClampTimePosition(3, 60, 1), 0);
    EXPECT_EQ(ScopeAxis::ClampTimePosition(-20, 60, 1), -20);
    // 60 divisions of recording less the 10 in view leave 50, so -80 is held at -50.
    EXPECT_EQ(ScopeAxis::ClampTimePosition(-80, 60, 1), -50);
    // A window longer than the recording stays at 0.
    EXPECT_EQ(ScopeAxis::ClampTimePosition(-3, 5, 1), 0);
    EXPECT_EQ(ScopeAxis::ClampTimePosition(std::nan(""), 60, 1), 0);
}

TEST(ScopeAxis, KeepTimeWindowKeepsAnEdgeOrTheCentre)
{
    // Right edge at the end of a 100 s recording stays there at 2 s/div.
    EXPECT_EQ(ScopeAxis::KeepTimeWindow(90, 100, 100, 2), 10 - 50);
    // Left edge at 0 stays.
    EXPECT_EQ(ScopeAxis::KeepTimeWindow(0, 10, 100, 2), 0);
    // Otherwise the centre: window 40..50, centre 45, at 1 s/div the window starts at 40.
    EXPECT_EQ(ScopeAxis::KeepTimeWindow(40, 50, 100, 1), 5 - 45);
}

TEST(ScopeAxis, ShownDurationRoundsUpBeforeTheMinuteTest)
{
    struct Case
    {
        double seconds, value;
        const char* unit;
    };
    // 59.2 s rounds up to 60 and is therefore shown as 1 min. 630 s is 10.5 min and shows as 11,
    // while 90 s keeps its fraction as 1.5.
    for (const Case& c : {Case{90, 1.5, "min"}, Case{630, 11, "min"}, Case{59, 59, "s"}, Case{59.2, 1, "min"},
                          Case{66, 1.1, "min"}, Case{12, 12, "s"}, Case{600, 10, "min"}})
    {
        const ScopeAxis::Shown shown = ScopeAxis::ShownDuration(c.seconds);
        EXPECT_NEAR(shown.value, c.value, 1e-12) << c.seconds;
        EXPECT_EQ(shown.unit, c.unit) << c.seconds;
    }
}

TEST(ScopeAxis, SampleCountAndStartArguments)
{
    // Both ends are sampled: 1 s holds 50 intervals of 0.02 s and thus 51 samples. An interval of
    // 0 gives 0 samples.
    EXPECT_EQ(ScopeAxis::CalcSampleCount(1, 0.02), 51);
    EXPECT_EQ(ScopeAxis::CalcSampleCount(60, 0.02), 3001);
    EXPECT_EQ(ScopeAxis::CalcSampleCount(12, 0.05), 241);
    EXPECT_EQ(ScopeAxis::CalcSampleCount(1, 0), 0);
    EXPECT_EQ(ScopeAxis::ToMilliseconds(300), 300000u);
    EXPECT_EQ(ScopeAxis::ToMilliseconds(0.1), 100u);
    EXPECT_EQ(ScopeAxis::ToMilliseconds(0.0205), 20u);
    EXPECT_EQ(ScopeAxis::ToMilliseconds(-1), 0u);
}

TEST(ScopeAxis, LimitsRefuseDamagedSettings)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(ScopeAxis::IsValidTimePerDiv(0.1));
    EXPECT_TRUE(ScopeAxis::IsValidTimePerDiv(43200));
    EXPECT_FALSE(ScopeAxis::IsValidTimePerDiv(0.05));
    // Comparisons with NaN are false, so a check that looks only for values too small or too large
    // would let it pass.
    EXPECT_FALSE(ScopeAxis::IsValidTimePerDiv(nan));
    EXPECT_TRUE(ScopeAxis::IsValidDuration(345600));
    EXPECT_FALSE(ScopeAxis::IsValidDuration(0.5));
    EXPECT_FALSE(ScopeAxis::IsValidDuration(inf));
    EXPECT_TRUE(ScopeAxis::IsValidInterval(0.02));
    EXPECT_FALSE(ScopeAxis::IsValidInterval(31));
    EXPECT_FALSE(ScopeAxis::IsValidScale(0));
    EXPECT_FALSE(ScopeAxis::IsValidScale(inf));
    EXPECT_TRUE(ScopeAxis::IsValidPosition(-5));
    EXPECT_FALSE(ScopeAxis::IsValidPosition(5.5));
    EXPECT_FALSE(ScopeAxis::IsValidPosition(nan));
}
} // namespace
