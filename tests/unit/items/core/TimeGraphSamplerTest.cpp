/*
 * Runs TimeGraphSampler on a hand-driven millisecond clock and checks the curve points it appends.
 * A test sets the window, gives the buffers their capacity, then alternates between moving now and
 * calling Sample, which returns the x of the new point measured in windows: 0 at the start, 1 one
 * window later. Sampler and buffers are sized separately, so a test that needs a whole window
 * copies GetCapacity into the buffers itself.
 */
#include "items/core/TimeGraphSampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
class TimeGraphSamplerTest : public testing::Test
{
protected:
    TimeGraphSampler Make(double interval)
    {
        // The lambda reads now through this at the moment of the call, so a test moves time by
        // changing the member; the sampler must not outlive the fixture.
        return TimeGraphSampler([this] { return now; }, interval);
    }
    void SetCapacity(unsigned capacity)
    {
        for (ValuePairBuffer& buffer : buffers)
            buffer.SetCapacity(capacity);
    }

    int64_t now = 1000000;
    ValuePairBuffer buffers[4];
    ValuePairBuffer* curves[4] = {&buffers[0], &buffers[1], &buffers[2], &buffers[3]};
};
} // namespace

TEST_F(TimeGraphSamplerTest, CapacityIsTheWindowOverTheInterval)
{
    TimeGraphSampler sampler = Make(0.5);
    // No window is set yet: 60 points at 0.5 s show a default of 30 s.
    EXPECT_EQ(60u, sampler.GetCapacity());
    sampler.SetWindow(60.0);
    EXPECT_EQ(120u, sampler.GetCapacity());
    for (double bad : {0.0, -3.0, double(NAN), double(INFINITY)})
    {
        sampler.SetWindow(bad);
        EXPECT_EQ(60.0, sampler.GetWindow()) << bad;
    }
    TimeGraphSampler fine = Make(0.001);
    // 3600 s at 1 ms would be 3.6 million points, so the cap decides.
    fine.SetWindow(3600.0);
    EXPECT_EQ(TimeGraphSampler::kMaxPoints, fine.GetCapacity());
}

TEST_F(TimeGraphSamplerTest, FirstSampleRestartsAndTheAxisScrollsAfterOneWindow)
{
    TimeGraphSampler sampler = Make(0.5);
    sampler.SetWindow(60.0);
    SetCapacity(sampler.GetCapacity());
    const TimeGraphSampler::Input inputs[4] = {{true, 1.0, 0, 10}, {false}, {true, 3.0, 0, 10}, {false}};
    TimeGraphSampler::Result result = sampler.Sample(curves, inputs);
    EXPECT_TRUE(result.restarted);
    EXPECT_EQ(0.0, result.x);
    // 120 steps of 500 ms are 60 s, so x arrives at 1.0; scrolling begins with the step beyond it.
    for (int i = 1; i <= 120; ++i)
    {
        now += 500;
        result = sampler.Sample(curves, inputs);
        EXPECT_FALSE(result.restarted);
    }
    EXPECT_DOUBLE_EQ(1.0, result.x);
    EXPECT_FALSE(result.scrolled);
    now += 500;
    result = sampler.Sample(curves, inputs);
    EXPECT_TRUE(result.scrolled);
    // 122 samples went in, so the two oldest have dropped out.
    EXPECT_EQ(120u, buffers[0].GetCount());
    EXPECT_EQ(0u, buffers[1].GetCount());
    EXPECT_EQ(120u, buffers[2].GetCount());
    // The mean window starts at the first point not older than one window.
    EXPECT_GE(buffers[0].GetX(0, sampler.GetMeanStart()), result.x - 1.0);

    sampler.ResetOrigin();
    now += 500;
    EXPECT_TRUE(sampler.Sample(curves, inputs).restarted);
    EXPECT_EQ(0u, sampler.GetMeanStart());
}

TEST_F(TimeGraphSamplerTest, EightHoursKeepTheCurvesAndTheMeanWindowInPlace)
{
    TimeGraphSampler sampler = Make(0.05);
    SetCapacity(sampler.GetCapacity());
    const unsigned capacity = sampler.GetCapacity();
    ASSERT_EQ(600u, capacity);
    const TimeGraphSampler::Input inputs[4] = {{true, 1.0}, {true, 2.0}, {true, 3.0}, {true, 4.0}};
    // 8 h at 20 samples a second are 576000 steps, enough for a drift in x or in the start index
    // to show.
    const int steps = 8 * 3600 * 20;
    for (int i = 0; i < steps; ++i)
    {
        // Jitter of the timer: 40 to 60 ms.
        now += 40 + (i % 3) * 10;
        const TimeGraphSampler::Result result = sampler.Sample(curves, inputs);
        if (i % 10000 == 0 || i == steps - 1)
        {
            ASSERT_LT(sampler.GetMeanStart(), buffers[0].GetCount());
            ASSERT_GE(buffers[0].GetX(0, sampler.GetMeanStart()), result.x - 1.0);
            // Index 0 has no predecessor; otherwise the point before the start must already lie
            // outside the window.
            if (sampler.GetMeanStart() > 0)
            {
                ASSERT_LT(buffers[0].GetX(0, sampler.GetMeanStart() - 1), result.x - 1.0);
            }
        }
    }
    for (const ValuePairBuffer& buffer : buffers)
        EXPECT_EQ(capacity, buffer.GetCount());
    EXPECT_DOUBLE_EQ(3.0, buffers[2].GetMeanY(0, sampler.GetMeanStart(), capacity - 1));
}

TEST_F(TimeGraphSamplerTest, AnEmptyFirstCurveLeavesTheMeanStartAlone)
{
    TimeGraphSampler sampler = Make(0.05);
    SetCapacity(10);
    const TimeGraphSampler::Input inputs[4] = {{false}, {true, 2.0}, {false}, {false}};
    // Fifty samples overflow the ten places of the second curve, yet the start index stays 0 while
    // the first curve has no points.
    for (int i = 0; i < 50; ++i)
    {
        now += 50;
        sampler.Sample(curves, inputs);
    }
    EXPECT_EQ(0u, sampler.GetMeanStart());
    EXPECT_EQ(10u, buffers[1].GetCount());
}
