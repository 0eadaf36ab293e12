/*
 * Checks the texts that ScopeReadout makes from a scope display: times in milliseconds, the
 * tooltip under the mouse and the labels at the ends of the time axis. The tooltip test goes from
 * a mouse position through the display's scaling to a sample and its channel values, so its
 * expected texts depend on the geometry set in Recording. The other two tests need no recording
 * and work on tables of input and result.
 */
#include "scope/core/ScopeReadout.h"

#include "common.wx/base/scope/ScopeDisplayData.h"

#include "support/ScopeTestRecording.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Two channels (slot 1 hidden) sampled every 20 ms.
struct Recording
{
    qz::ScopeRawData raw{2, 64, true};
    ScopeDisplayData display{raw};

    Recording()
    {
        raw.ResetChannelIds(-1);
        raw.SetClock(scopetest::TestClock);
        display.SetChannelId(0, 11);
        display.SetChannelId(1, 12);
        display.SetChannelInfo(0, ScopeChannelInfo("Speed", "rpm", 1, ColourValue(255, 0, 0)));
        display.SetChannelInfo(1, ScopeChannelInfo("Torque", "", 0, ColourValue(0, 0, 255)));
        // Hiding the channel must not remove it from the tooltip, which lists Torque all the same.
        display.SetShown(false, 1);
        scopetest::AddSamples(raw, 11, 0.02, 2, [](int n, int slot) { return slot ? -double(n) : n * 1.25; });
        display.SetTimePerDiv(0.1);
        display.SetXOffset(2.0);
        // At this size one pixel stands for 10 ms: samples 20 ms apart lie 2 pixels apart, and the
        // offset puts time 0 at 20 pixels from the left edge.
        display.SetSize(101, 101);
        display.Update();
    }
};
} // namespace

TEST(ScopeReadout, TimesRoundToTheSampleGridOrStayUnroundedWithoutAnInterval)
{
    struct Row
    {
        double seconds, interval;
        int32_t gridMs;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // With a usable interval the nearest multiple counts: 0.1295 / 0.02 = 6.475 gives 6 steps or
    // 120 ms, and -0.031 / 0.02 = -1.55 gives -2 steps or -40 ms. A zero, negative, NaN or
    // infinite interval leaves whole milliseconds with the fraction cut off, 129.9 to 129. Times
    // too large for int32_t end at INT32_MAX.
    for (const Row& row : std::vector<Row>{{0.1295, 0.02, 120},
                                           {0.1315, 0.02, 140},
                                           {0.0, 0.02, 0},
                                           {-0.031, 0.02, -40},
                                           {-0.029, 0.02, -20},
                                           {1.0, 0.3, 900},
                                           {0.1299, 0.0, 129},
                                           {0.1299, -0.02, 129},
                                           {0.1299, nan, 129},
                                           {0.1299, inf, 129},
                                           {1e12, 0.02, INT32_MAX}})
        EXPECT_EQ(ScopeReadout::GridTimeMs(row.seconds, row.interval), row.gridMs)
            << row.seconds << " on " << row.interval;
    EXPECT_EQ(ScopeReadout::SampleTimeMs(0.0199999), 20);
    EXPECT_EQ(ScopeReadout::SampleTimeMs(0.0194), 19);
    EXPECT_EQ(ScopeReadout::SampleTimeMs(nan), 0);
}

TEST(ScopeReadout, ListsEveryUsedChannelAtASampleAndOnlyTheTimeElsewhereInThePlot)
{
    Recording rec;
    const TimeDisplayFormat format;
    // Plot at (10, 20), 101 x 101: time 0 lies at x 30, one sample every 2 pixels.
    const int zeroX = 10 + rec.display.GetOrigin(0).x;
    ASSERT_EQ(zeroX, 30);
    // Six pixels right of time 0 is sample 3, at 3 * 20 ms: Speed is 3 * 1.25 = 3.75, shown with
    // one decimal, and Torque is -3 with none.
    EXPECT_EQ(ScopeReadout::Text(rec.display, zeroX + 6, 50, 10, 20, 101, 101, format),
              "Time = 0.06 s\nSpeed = 3.8 rpm\nTorque = -3");
    // Left of time 0 and right of the last sample: the mouse time on the 20 ms grid.
    EXPECT_EQ(ScopeReadout::Text(rec.display, 21, 50, 10, 20, 101, 101, format), "Time = -0.10 s");
    EXPECT_EQ(ScopeReadout::Text(rec.display, 100, 50, 10, 20, 101, 101, format), "Time = 0.70 s");
    // Without an interval the time at the same pixel is no longer rounded to the grid, which shows
    // as 0.69 instead of 0.70.
    rec.display.SetSampleInterval(0.0);
    EXPECT_EQ(ScopeReadout::Text(rec.display, 100, 50, 10, 20, 101, 101, format), "Time = 0.69 s");
    // Outside the plot and on no sample: no tooltip.
    EXPECT_EQ(ScopeReadout::Text(rec.display, 5, 50, 10, 20, 101, 101, format), "");
    EXPECT_EQ(ScopeReadout::Text(rec.display, 100, 200, 10, 20, 101, 101, format), "");
}

TEST(ScopeReadout, BothEndsOfTheTimeAxisShareOneMode)
{
    struct Row
    {
        double start, end;
        const char* startText;
        const char* endText;
    };
    const TimeDisplayFormat format;
    // The end further from zero picks the mode for both texts, by its unrounded value: 59.999
    // still counts as seconds although it prints as 60.00 s, while -70 puts the end at 10 s into
    // minutes too.
    for (const Row& row : std::vector<Row>{{0.0, 1.0, "0.00 s", "1.00 s"},
                                           {0.0, 59.999, "0.00 s", "60.00 s"},
                                           {0.0, 60.0, "0:00", "1:00"},
                                           {30.0, 90.0, "0:30", "1:30"},
                                           {60.0, 120.0, "1:00", "2:00"},
                                           {0.0, 3723.0, "0:00", "1:02:03"},
                                           {-70.0, 10.0, "-1:10", "0:10"},
                                           {-5.0, 5.0, "-5.00 s", "5.00 s"}})
    {
        const ScopeReadout::AxisTexts texts = ScopeReadout::TimeAxisTexts(row.start, row.end, format);
        EXPECT_EQ(texts.start, row.startText) << row.start << " to " << row.end;
        EXPECT_EQ(texts.end, row.endText) << row.start << " to " << row.end;
    }
    // A fixed mode stays as it is.
    TimeDisplayFormat seconds;
    seconds.mode = 1;
    EXPECT_EQ(ScopeReadout::TimeAxisTexts(0.0, 120.0, seconds).end, "120.00 s");
}
