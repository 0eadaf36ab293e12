/*
 * Checks how recorded samples become pixel points on a display: scaling, trimming of a rolling
 * window, searching and the change counter. A test clock stamps records as they enter the raw
 * data; Update then takes them over, trims old ones and converts the rest. Setters alter the
 * mapping, and the next Update has to bring earlier points into line with it. The fixture computes
 * expected points afresh, so step-by-step conversion is compared with a full one. The clock is a
 * global shared by the tests and has to be set before a record is added.
 */
#include "common.wx/base/scope/ScopeDisplayData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Id of a free slot: it is put into the slots first and real ids are assigned afterwards, so a
// slot that gets none stays free.
constexpr int32_t kMarker = -1;
constexpr uint64_t kBase = 133000000000000000ULL; // some day in 2022, as a file time

uint64_t g_now = kBase;
uint64_t TestClock()
{
    return g_now;
}

uint64_t At(double seconds)
{
    // A file time counts steps of 100 ns, hence 1e7 per second. Rounding, where a plain cast would
    // cut off, keeps decimal seconds exact: 0.1 s becomes 1000000 steps.
    return kBase + uint64_t(std::llround(seconds * 1e7));
}

// A recording on a connected drive: records enter the receive ring stamped by the test clock.
struct ScopeFixture : testing::Test
{
    qz::ScopeRawData raw{3, 64, true};
    ScopeDisplayData display{raw};

    ScopeFixture()
    {
        raw.ResetChannelIds(kMarker);
        raw.SetClock(TestClock);
        display.SetChannelId(0, 11);
        display.SetChannelId(2, 13); // slot 1 stays free
        Resize(101, 101);
    }

    // Copies of the size for the expected mapping. Tests that compare points must change the size
    // through Resize, otherwise these would differ from what the display uses.
    int width = 0, height = 0;
    void Resize(int w, int h)
    {
        width = w;
        height = h;
        display.SetSize(w, h);
    }

    // One record: the values of slot 0 and slot 2.
    void Add(double seconds, double v0, double v2 = 0.0)
    {
        // The clock comes first because AddRecord stamps the record with it. The record has
        // columns for slots 0 and 2 only; the free slot has none.
        g_now = At(seconds);
        std::vector<double> values{v0, v2};
        ASSERT_TRUE(raw.AddRecord(values));
    }

    static int Pixel(double v)
    {
        // NaN has to be caught before the clamp, which would let it through, because converting it
        // to int is undefined. Infinities and huge values end at plus or minus 2 to the power of
        // 30, within int.
        return std::isnan(v) ? 0 : int(std::clamp(std::floor(v), -double(1 << 30), double(1 << 30)));
    }
    int ExpectedX(int64_t n) const
    {
        // The 0.5 turns the later floor into rounding to the nearest pixel. At width 101, no
        // offset and 0.1 s per division, a sample at 0.5 s gives 0.5 + 0.5 * 100 / 1 = 50.5, so
        // pixel 50.
        const double x0 = (width - 1) * display.GetXOffset() / 10 + 0.5;
        return Pixel(x0 + display.GetSampleTime(n) * (width - 1) / (10 * display.GetTimePerDiv()));
    }
    int ExpectedY(uint32_t slot, int64_t n) const
    {
        // Pixels grow downwards while values grow upwards, hence the factor 1 - height. At height
        // 101 and 1 per division the value 5 gives 50.5 - 50 = 0.5, the top pixel 0.
        const double y0 = (height - 1) * 0.5 - display.GetYOffset(slot) * (height - 1) / 10 + 0.5;
        return Pixel(y0 + display.GetValue(slot, n) * (1 - height) / (10 * display.GetPerDiv(slot)));
    }
    // Every converted point equals the mapping computed afresh.
    void ExpectPointsMatchMapping()
    {
        // Comparing the counts first keeps the loop from covering too few points unnoticed. A
        // failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(display.GetConvertedCount(), display.GetStoredCount());
        ASSERT_EQ(display.GetConvertedFirst(), raw.GetFirstSampleIndex());
        for (uint32_t slot : display.GetValidChannels())
        {
            const ScopePoint* row = display.GetPointRow(slot);
            for (uint64_t i = 0; i < display.GetConvertedCount(); ++i)
            {
                const int64_t n = display.GetConvertedFirst() + int64_t(i);
                ASSERT_EQ(row[i].x, ExpectedX(n)) << "slot " << slot << " sample " << n;
                ASSERT_EQ(row[i].y, ExpectedY(slot, n)) << "slot " << slot << " sample " << n;
            }
        }
    }
};

// A rolling recording of one channel on a connected drive, stamped by the test clock.
struct RollingRecording
{
    qz::ScopeRawData raw;
    ScopeDisplayData display{raw};

    explicit RollingRecording(uint32_t capacity) : raw(1, capacity, true)
    {
        raw.ResetChannelIds(kMarker);
        raw.SetChannelId(0, 1);
        raw.SetClock(TestClock);
        display.SetRolling(true);
    }
    void Add(double seconds, double value)
    {
        g_now = At(seconds);
        std::vector<double> values{value};
        ASSERT_TRUE(raw.AddRecord(values));
    }
};
} // namespace

TEST_F(ScopeFixture, PixelMappingOfTimeAndValue)
{
    Add(0.0, 0.0, 1.0);
    Add(0.5, 5.0, -1.0);
    Add(1.0, -5.0, 0.0);
    display.Update();
    const ScopePoint* row0 = display.GetPointRow(0);
    EXPECT_EQ(row0[0].x, 0);
    EXPECT_EQ(row0[1].x, 50);
    EXPECT_EQ(row0[2].x, 100);
    EXPECT_EQ(row0[0].y, 50);
    EXPECT_EQ(row0[1].y, 0);
    EXPECT_EQ(row0[2].y, 100);
    EXPECT_EQ(display.GetPointRow(2)[1].y, 60);  // slot 2 reads its own column
    EXPECT_EQ(display.GetPointRow(1)[2].x, 100); // x goes into every row
    EXPECT_EQ(display.GetOrigin(0).x, 0);
    EXPECT_EQ(display.GetOrigin(0).y, 50);
    EXPECT_EQ(display.GetOrigin(9).y, 0);

    display.SetXOffset(2);
    // The value comes first, the slot second. Offsets are in divisions: 2 to the right moves the
    // origin from 0 to 20 and the left edge to -0.2 s; 1 up moves it from 50 to 40, so the top
    // value drops from 5 to 4.
    display.SetYOffset(1, 0);
    EXPECT_EQ(display.GetOrigin(0).x, 20);
    EXPECT_EQ(display.GetOrigin(0).y, 40);
    EXPECT_DOUBLE_EQ(display.GetLeftTime(), -0.2);
    EXPECT_DOUBLE_EQ(display.GetRightTime(), 0.8);
    EXPECT_DOUBLE_EQ(display.GetLastGridTime(), 0.7);
    EXPECT_DOUBLE_EQ(display.GetTopValue(0), 4.0);
    EXPECT_DOUBLE_EQ(display.GetBottomValue(0), -6.0);
    display.Update();
    ExpectPointsMatchMapping();
}

TEST_F(ScopeFixture, IncrementalUpdatesFollowEverySettingChange)
{
    const std::vector<std::function<void()>> steps = {
        [&] { display.SetPerDiv(2.0, 0); },
        [&] { display.SetYOffset(-1.5, 2); },
        [&] { display.SetTimePerDiv(0.05); },
        [&] { display.SetXOffset(1.0); },
        [&] { Resize(101, 51); },
        [&] { Resize(201, 51); },
        [] {},
    };
    double t = 0;
    for (const auto& step : steps)
    {
        for (int i = 0; i < 5; ++i, t += 0.02)
            Add(t, std::sin(7 * t) * 4, t * 3 - 2);
        display.Update();
        // The setting changes between two updates, after five samples were converted with the old
        // mapping. Converting only the sample added next would leave those five in the wrong
        // places, which the comparison shows. The empty last step covers plain appending.
        step();
        Add(t, -1, 1);
        t += 0.02;
        display.Update();
        ExpectPointsMatchMapping();
    }
    EXPECT_EQ(display.GetConvertedCount(), 42u);
}

TEST(ScopeDisplayScale, IncreasePerDivStepsThroughOneTwoFive)
{
    qz::ScopeRawData raw(1, 4, false);
    ScopeDisplayData display(raw);
    const struct
    {
        double from, to;
    } cases[] = {{0, 1},       {-3, 1},      {std::nan(""), 1}, {1, 2},     {2, 5},
                 {3, 5},       {5, 10},      {10, 20},          {0.2, 0.5}, {0.5, 1},
                 {0.03, 0.05}, {1000, 2000}, {7e-5, 1e-4},      {5e6, 1e7}};
    for (const auto& c : cases)
    {
        display.SetPerDiv(c.from, 0);
        // Takes up the change made by SetPerDiv, so the increase by 1 further down belongs to
        // IncreasePerDiv alone.
        const uint32_t before = display.Update();
        display.IncreasePerDiv(0);
        EXPECT_NEAR(display.GetPerDiv(0), c.to, c.to * 1e-12) << "from " << c.from;
        EXPECT_EQ(display.Update(), before + 1);
    }
}

TEST_F(ScopeFixture, AutoscaleWidensUntilValuesFitAndSkipsNonFinite)
{
    display.SetAutoscale(true);
    // Slot 0 starts at 1 per division, where the top is 5 and 7 does not fit; the next step, 2,
    // gives 10. The infinities and NaN that follow must not drive the scale further.
    Add(0.0, 7.0, -0.3);
    Add(0.1, std::nan(""), std::numeric_limits<double>::infinity());
    Add(0.2, -std::numeric_limits<double>::infinity(), 0.2);
    display.Update();
    EXPECT_EQ(display.GetPerDiv(0), 2.0); // top 10 >= 7
    EXPECT_EQ(display.GetPerDiv(2), 1.0); // +-5 holds 0.2 and -0.3
    ExpectPointsMatchMapping();

    Add(0.3, 0.0, -12.0);
    display.Update();
    EXPECT_EQ(display.GetPerDiv(2), 5.0); // bottom -25 <= -12, and every point redone
    ExpectPointsMatchMapping();
}

TEST_F(ScopeFixture, NonFiniteValuesAndDegenerateScalesGiveBoundedPixels)
{
    Add(0.0, std::nan(""), 1e300);
    Add(0.1, std::numeric_limits<double>::infinity(), -1e300);
    // A scale of zero makes the mapping divide by zero, giving infinities or NaN, and 1e300 lies
    // far outside int. Each must end as a bounded pixel and not as an undefined conversion.
    display.SetTimePerDiv(0.0);
    display.SetPerDiv(0.0, 0);
    display.Update();
    for (uint32_t slot : {0u, 2u})
        for (int i = 0; i < 2; ++i)
        {
            const ScopePoint p = display.GetPointRow(slot)[i];
            EXPECT_LE(std::abs(double(p.x)), double(1 << 30));
            EXPECT_LE(std::abs(double(p.y)), double(1 << 30));
        }
    EXPECT_EQ(display.GetPointRow(0)[0].y, 0); // NaN gives 0
}

TEST_F(ScopeFixture, RollingKeepsTheWindowBeforeTheNewest)
{
    display.SetRolling(true);
    for (int i = 0; i <= 20; ++i)
        Add(i * 0.1, i);
    display.Update();
    // The sample nearest to 1 s before the newest (2.0 s) is the one at 1.0 s.
    EXPECT_EQ(raw.GetFirstSampleIndex(), 10);
    EXPECT_EQ(raw.GetLastSampleIndex(), 20);
    ExpectPointsMatchMapping();

    Add(2.1, 21);
    Add(2.2, 22);
    display.Update();
    EXPECT_EQ(raw.GetFirstSampleIndex(), 12);
    // Times are relative to the oldest sample kept. Trimming two samples therefore shifts the
    // time, and with it x, of every remaining one, so appending two points to the old row would
    // not be enough.
    EXPECT_EQ(display.GetSampleTime(12), 0.0);
    ExpectPointsMatchMapping();
}

TEST(ScopeDisplayRolling, TrimEdgeCases)
{
    const struct
    {
        std::vector<double> times;
        int64_t firstKept;
    } cases[] = {
        {{0.0, 0.5, 1.05}, 0}, // span 1.05 s: nothing goes
        {{0.0, 0.9, 2.0}, 2},  // nearest is 0.9 s, more than 1.05 s back: the next one stays first
        {{0.0, 0.96, 2.0}, 1}, // nearest 0.96 s lies 1.04 s back: kept
    };
    for (const auto& c : cases)
    {
        RollingRecording rec(8);
        for (double t : c.times)
            rec.Add(t, t);
        rec.display.Update();
        EXPECT_EQ(rec.raw.GetFirstSampleIndex(), c.firstKept) << "newest at " << c.times.back();
    }
}

// A rolling window of w seconds at interval dt holds w / dt + 1 samples: neither the slack of the
// time rule nor the jitter of the poll stamps (within that slack) adds one, and the clock running ahead of
// the newest sample between two polls takes none away.
TEST(ScopeDisplayRolling, HoldsOneWindowOfSamplesWhateverTheStampJitter)
{
    const struct
    {
        double window, interval;
        double jitter;   // stamps late by up to this many seconds (at most the 0.05 s slack)
        double clockGap; // the clock after the newest stamp while sampling
        // One more than the whole intervals that fit into the window: 60 / 0.02 gives 3000 and so
        // 3001, while 10 / 0.3 gives 33 whole intervals and so 34.
        uint64_t count;
    } cases[] = {
        {60.0, 0.02, 0.0, 0.0, 3001},     {60.0, 0.02, 0.0, 0.015, 3001}, {60.0, 0.02, 0.009, 0.0, 3001},
        {60.0, 0.02, 0.009, 0.019, 3001}, {5.0, 0.02, 0.0, 0.012, 251},   {5.0, 0.02, 0.008, 0.0, 251},
        {1.0, 0.1, 0.04, 0.07, 11},       {2.0, 0.5, 0.04, 0.3, 5},       {10.0, 0.3, 0.04, 0.2, 34},
    };
    // The recording stops at each phase of the trimming (a few samples after a trim, or just before).
    for (const auto& c : cases)
        for (int extra : {37, 38, 39, 40})
        {
            // Room for more than the longest recording of 3041 samples, so it is the window and
            // not the capacity that limits the stored count.
            RollingRecording rec(4096);
            ScopeDisplayData& display = rec.display;
            display.SetWindow(c.window);
            display.SetSampleInterval(c.interval);
            display.SetState(ScopeDisplayData::State::kSampling);
            const int total = int(c.count) + extra;
            double newest = 0.0;
            for (int i = 0; i < total; ++i)
            {
                // The term (i * 7) % 5 runs through 0, 2, 4, 1, 3, which delays the stamps by 0,
                // 0.5, 1, 0.25 and 0.75 of the jitter. The largest drop in delay is below the
                // interval, so the stamps still ascend.
                newest = i * c.interval + c.jitter * ((i * 7) % 5) / 4;
                rec.Add(newest, i);
                display.Update();
            }
            g_now = At(newest + c.clockGap);
            display.Update();
            const std::string what = std::to_string(c.window) + " s at " + std::to_string(c.interval) +
                                     " s, " + std::to_string(total) + " samples";
            EXPECT_EQ(display.GetStoredCount(), c.count) << what << ", sampling";
            display.SetState(ScopeDisplayData::State::kComplete);
            display.Update();
            EXPECT_EQ(display.GetStoredCount(), c.count) << what << ", complete";
            EXPECT_EQ(rec.raw.GetLastSampleIndex(), total - 1);
        }
}

// While the newest sample is on time its own window decides; once it is overdue (more than an
// interval and a quarter second old) the clock trims.
TEST_F(ScopeFixture, RollingFollowsTheClockOnceSamplesAreOverdue)
{
    display.SetRolling(true);
    display.SetSampleInterval(0.1);
    display.SetState(ScopeDisplayData::State::kSampling);
    for (int i = 0; i <= 30; ++i)
        Add(i * 0.1, i);
    // The limit is 0.1 + 0.25 = 0.35 s. At 3.3 s the newest sample, from 3.0 s, is 0.3 s old and
    // the window ends at it. At 3.8 s it is 0.8 s old, so the window ends at the clock and starts
    // at 2.8 s, sample 28.
    g_now = At(3.3);
    display.Update();
    EXPECT_EQ(raw.GetFirstSampleIndex(), 20); // 1 s before the newest
    g_now = At(3.8);
    display.Update();
    EXPECT_EQ(raw.GetFirstSampleIndex(), 28); // 1 s before the clock
}

TEST_F(ScopeFixture, RollingWhileSamplingUsesTheClock)
{
    display.SetRolling(true);
    display.SetState(ScopeDisplayData::State::kSampling);
    for (int i = 0; i <= 10; ++i)
        Add(i * 0.1, i);
    g_now = At(1.5); // half a second after the newest sample
    display.Update();
    // 1 s before now is 0.5 s: from there on the samples stay.
    EXPECT_EQ(raw.GetFirstSampleIndex(), 5);
    ExpectPointsMatchMapping();
    // Setting the clock back does not bring trimmed samples back. The newest is now 0.04 s old and
    // on time, so its own window decides and nothing more goes.
    g_now = At(1.04);
    display.Update();
    EXPECT_EQ(raw.GetFirstSampleIndex(), 5); // the oldest is only 0.54 s old
}

TEST_F(ScopeFixture, EnteringCompleteRoundsTheWindowUp)
{
    const struct
    {
        // The window is the recorded length rounded up to whole seconds, with a small excess
        // ignored: 2.04 s stays at 2, but 0.06 s still gives 1. It can also shrink, as from 3 to 2
        // between the first two cases.
        double length, window;
    } cases[] = {{2.3, 3.0}, {2.0, 2.0}, {2.04, 2.0}, {0.06, 1.0}};
    for (const auto& c : cases)
    {
        display.ClearData();
        // The window is worked out on entering kComplete, and the previous case left the display
        // in that state, so it has to be left first.
        display.SetState(ScopeDisplayData::State::kIdle);
        Add(0.0, 1);
        Add(c.length, 2);
        display.SetState(ScopeDisplayData::State::kComplete);
        EXPECT_EQ(display.GetWindow(), c.window) << c.length;
        EXPECT_EQ(raw.GetStoredCount(), 2u); // entering 4 took the waiting records over
    }
    display.ClearData();
    display.SetState(ScopeDisplayData::State::kIdle);
    display.SetWindow(7);
    display.SetState(ScopeDisplayData::State::kComplete);
    EXPECT_EQ(display.GetWindow(), 7.0); // nothing recorded: the window stays
}

TEST_F(ScopeFixture, SearchesByTimeTimestampAndPixel)
{
    for (int i = 0; i < 5; ++i)
        Add(i * 0.25, i);
    display.Update();
    EXPECT_EQ(display.FindSampleByTime(0.375), 2); // halfway: the later one
    EXPECT_EQ(display.FindSampleByTime(0.37), 1);
    EXPECT_EQ(display.FindSampleByTime(0.0), 0);
    EXPECT_EQ(display.FindSampleByTime(1.0), 4);
    EXPECT_EQ(display.FindSampleByTime(1.01), -1);
    EXPECT_EQ(display.FindSampleByTime(-0.01), -1);
    EXPECT_EQ(display.FindSampleByTime(std::nan("")), -1);
    EXPECT_EQ(display.FindSampleByTimestamp(At(0.625)), 3);
    EXPECT_EQ(display.FindSampleByTimestamp(At(0.6)), 2);
    EXPECT_EQ(display.FindSampleByTimestamp(At(0.7)), 3);
    EXPECT_EQ(display.FindSampleByTimestamp(At(0.0)), 0);
    EXPECT_EQ(display.FindSampleByTimestamp(kBase - 1), -1);
    EXPECT_EQ(display.FindSampleByTimestamp(At(1.0) + 1), -1);
    // x of the samples: 0, 25, 50, 75, 100
    EXPECT_EQ(display.FindSampleByPixelX(38), 2);
    EXPECT_EQ(display.FindSampleByPixelX(37), 1);
    EXPECT_EQ(display.FindSampleByPixelX(1), 0);
    EXPECT_EQ(display.FindSampleByPixelX(0), -1); // left of the time-0 pixel (0.5)
    EXPECT_EQ(display.FindSampleByPixelX(100), 4);
    EXPECT_EQ(display.FindSampleByPixelX(101), -1);
    EXPECT_EQ(display.GetValue(2, 3), 0.0);
    EXPECT_EQ(display.GetValue(0, 3), 3.0);
    EXPECT_EQ(display.GetValue(1, 3), 0.0); // free slot
    EXPECT_EQ(display.GetValue(0, 5), 0.0); // past the newest
    EXPECT_EQ(display.GetLastTime(), 1.0);
    EXPECT_EQ(display.GetSampleTime(3), 0.75);
    EXPECT_EQ(display.GetSampleTime(5), 0.0);
}

TEST_F(ScopeFixture, StartTimeIsTheOldestSampleAsDate)
{
    EXPECT_FALSE(display.GetStartTime().IsValid());
    Add(0.0, 1);
    display.Update();
    const wxDateTime start = display.GetStartTime();
    ASSERT_TRUE(start.IsValid());
    // A file time counts 100 ns steps from its own epoch. Subtracting the distance to the Unix
    // epoch and dividing by 10000 gives the milliseconds that wxDateTime holds.
    EXPECT_EQ(start.GetValue(), wxLongLong(int64_t((kBase - 116444736000000000ULL) / 10000)));
}

TEST_F(ScopeFixture, ChangeCountFollowsTheTable)
{
    Add(0.0, 1);
    display.Update();
    const struct
    {
        const char* what;
        std::function<void()> change;
        // How far the counter returned by Update moves. The rows run in order on one display: each
        // "same" row repeats the value of the row before it, and the last row needs the store
        // emptied by "clear", as setting rolling with samples present counts nothing.
        uint32_t delta;
    } cases[] = {
        {"per div, changed", [&] { display.SetPerDiv(2.0, 0); }, 1},
        {"per div, same", [&] { display.SetPerDiv(2.0, 0); }, 1},
        {"per div, bad slot", [&] { display.SetPerDiv(3.0, 7); }, 0},
        {"y offset, changed", [&] { display.SetYOffset(1.0, 0); }, 1},
        {"y offset, same", [&] { display.SetYOffset(1.0, 0); }, 0},
        {"time per div, changed", [&] { display.SetTimePerDiv(0.2); }, 1},
        {"time per div, same", [&] { display.SetTimePerDiv(0.2); }, 0},
        {"x offset, changed", [&] { display.SetXOffset(1.0); }, 1},
        {"x offset, same", [&] { display.SetXOffset(1.0); }, 0},
        {"size", [&] { display.SetSize(300, 200); }, 0},
        {"shown, changed", [&] { display.SetShown(false, 0); }, 1},
        {"shown, same", [&] { display.SetShown(false, 0); }, 0},
        {"autoscale", [&] { display.SetAutoscale(true); }, 0},
        {"rolling with samples", [&] { display.SetRolling(true); }, 0},
        {"window", [&] { display.SetWindow(1.0); }, 1},
        {"sample interval", [&] { display.SetSampleInterval(0.02); }, 1},
        {"comment", [&] { display.SetComment("x"); }, 1},
        {"channel scale", [&] { display.SetChannelScale(0, 2.0); }, 1},
        {"channel offset", [&] { display.SetChannelOffset(0, 2.0); }, 1},
        {"channel info", [&] { display.SetChannelInfo(1, ScopeChannelInfo()); }, 1},
        {"channel info, bad slot", [&] { display.SetChannelInfo(3, ScopeChannelInfo()); }, 0},
        {"channel id", [&] { display.SetChannelId(1, 12); }, 1},
        {"start options", [&] { display.SetStartOption1(true), display.SetStartOption2(true); }, 0},
        {"state", [&] { display.SetState(ScopeDisplayData::State::kStartRequested); }, 1},
        {"clear", [&] { display.ClearData(); }, 1},
        {"rolling, empty store", [&] { display.SetRolling(true); }, 1},
    };
    for (const auto& c : cases)
    {
        // Settles what is pending, so that the difference is due to this row's change alone.
        const uint32_t before = display.Update();
        c.change();
        EXPECT_EQ(display.Update(), before + c.delta) << c.what;
    }
    EXPECT_TRUE(display.GetRolling());
    EXPECT_EQ(raw.GetScale(0), 2.0);
    EXPECT_EQ(display.GetValidChannelCount(), 3u);
}

TEST_F(ScopeFixture, NewRecordingOnTheDriveStartsTheConversionOver)
{
    for (int i = 0; i < 6; ++i)
        Add(i * 0.1, i);
    display.Update();
    raw.ResetReceived(); // the communication thread starts a new recording
    // The new recording has one sample where the display has already converted six. Counting on
    // from six would keep old points; the row must start over with x at 0, since times count from
    // the new oldest sample.
    Add(5.0, 9);
    display.Update();
    EXPECT_EQ(display.GetStoredCount(), 1u);
    EXPECT_EQ(display.GetConvertedCount(), 1u);
    EXPECT_EQ(display.GetPointRow(0)[0].x, 0);
    ExpectPointsMatchMapping();
}

TEST(ScopeDisplayData, ResetFollowsTheRawDataSize)
{
    qz::ScopeRawData raw(2, 10, false);
    ScopeDisplayData display(raw);
    display.SetComment("old");
    display.SetPerDiv(5.0, 1);
    // Allocate takes samples first and channels second, the reverse of the constructor above.
    // Reset then has to follow to four slots and put the settings back to their defaults.
    raw.Allocate(20, 4, false);
    raw.ResetChannelIds(kMarker);
    display.Reset();
    EXPECT_EQ(display.GetChannelCount(), 4u);
    EXPECT_EQ(display.GetMaxSamples(), 20u);
    EXPECT_EQ(display.GetPerDiv(1), 1.0);
    EXPECT_EQ(display.GetComment(), "");
    EXPECT_EQ(display.GetState(), ScopeDisplayData::State::kIdle);
    EXPECT_EQ(display.GetWindow(), 1.0);
    EXPECT_EQ(display.GetSampleInterval(), 0.02);
    EXPECT_EQ(display.GetTimePerDiv(), 0.1);
    EXPECT_EQ(display.GetXDivisions(), 10);
    EXPECT_TRUE(display.IsShown(3));
    EXPECT_FALSE(display.IsShown(4));
    EXPECT_EQ(display.GetChannelInfo(9).GetColour(), ColourValue(0, 0, 0));
    EXPECT_NE(display.GetPointRow(3), nullptr);
}
