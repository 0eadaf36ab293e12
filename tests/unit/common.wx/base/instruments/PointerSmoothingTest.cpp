/*
 * Checks a pointer that follows its target in steps of 40 percent of the remaining distance. The
 * caller sets a target, calls Step() until IsSettled() is true, and then calls Settle(), which
 * puts the pointer exactly on the target and clears the step. Targets or pointers that are not
 * finite have no usable distance, so the pointer jumps instead of approaching.
 */
#include "common.wx/base/instruments/PointerSmoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qzx::PointerSmoothing;

namespace
{
// Steps like the meter's timer until it settles; the number of steps, or -1 after the limit.
int RunToRest(PointerSmoothing& pointer, int limit = 10000)
{
    // Steps before it asks, so the result is at least 1 even for a pointer already on its target.
    // The callers' check for more than 0 steps therefore catches the -1.
    for (int steps = 1; steps <= limit; ++steps)
    {
        pointer.Step();
        if (pointer.IsSettled())
        {
            pointer.Settle();
            return steps;
        }
    }
    return -1;
}
} // namespace

TEST(PointerSmoothing, FortyPercentOfTheDistancePerStepThenExactlyOnTarget)
{
    PointerSmoothing pointer;
    // The pointer starts at 0: 0.4 * 50 = 20, then 20 + 0.4 * 30 = 32, then 32 + 0.4 * 18 = 39.2.
    pointer.SetTarget(50);
    pointer.Step();
    EXPECT_DOUBLE_EQ(pointer.GetPointer(), 20);
    EXPECT_DOUBLE_EQ(pointer.GetStep(), 20);
    EXPECT_FALSE(pointer.IsSettled());
    pointer.Step();
    EXPECT_DOUBLE_EQ(pointer.GetPointer(), 32);
    pointer.Step();
    EXPECT_DOUBLE_EQ(pointer.GetPointer(), 39.2);
    const int steps = RunToRest(pointer);
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 40);
    // An exact comparison is right here, because RunToRest ends with Settle().
    EXPECT_EQ(pointer.GetPointer(), 50.0);
    EXPECT_EQ(pointer.GetStep(), 0.0);
}

TEST(PointerSmoothing, SettlesForEveryKindOfTarget)
{
    struct Case
    {
        const char* name;
        double target;
        int maxSteps;
    };
    // The step limits are generous upper bounds, not exact counts. An infinite target must finish
    // in one step, since a share of an infinite distance leads nowhere.
    const Case cases[] = {
        {"zero", 0.0, 1},
        {"negative", -50.0, 40},
        {"small positive", 1e-6, 40},
        {"beyond 1e12", 1e13, 200},
        {"huge", 1e300, 2000},
        {"infinite", std::numeric_limits<double>::infinity(), 1},
    };
    for (const Case& c : cases)
    {
        PointerSmoothing pointer;
        pointer.SetTarget(c.target);
        const int steps = RunToRest(pointer);
        EXPECT_GT(steps, 0) << c.name;
        EXPECT_LE(steps, c.maxSteps) << c.name;
        EXPECT_EQ(pointer.GetPointer(), c.target) << c.name;
    }
}

TEST(PointerSmoothing, NaNTargetSettlesAtOnceAndTheNextValueJumps)
{
    PointerSmoothing pointer;
    pointer.SetTarget(30);
    pointer.Step();
    pointer.SetTarget(std::numeric_limits<double>::quiet_NaN());
    pointer.Step();
    EXPECT_TRUE(pointer.IsSettled());
    pointer.Settle();
    EXPECT_TRUE(std::isnan(pointer.GetPointer()));

    // The pointer is NaN now, and NaN plus a step would stay NaN for good. The next finite target
    // is therefore taken over whole, with step 0.
    pointer.SetTarget(70);
    pointer.Step();
    EXPECT_EQ(pointer.GetPointer(), 70.0);
    EXPECT_EQ(pointer.GetStep(), 0.0);

    // After an infinite target the next value jumps as well.
    pointer.SetTarget(std::numeric_limits<double>::infinity());
    RunToRest(pointer);
    pointer.SetTarget(5);
    pointer.Step();
    EXPECT_EQ(pointer.GetPointer(), 5.0);
}

TEST(PointerSmoothing, NegativeTargetUsesTheAbsoluteTolerance)
{
    PointerSmoothing pointer;
    pointer.SetTarget(-50);
    int steps = 0;
    // The test on steps forces a first Step(), whatever IsSettled() reports before it.
    while (!pointer.IsSettled() || steps == 0)
    {
        pointer.Step();
        ++steps;
        ASSERT_LT(steps, 100);
    }
    // Settle() is not called here, so the pointer still shows the distance at which it counts as
    // settled. A tolerance scaled by the signed target would be negative for -50 and never be met.
    EXPECT_LT(std::fabs(pointer.GetPointer() + 50), 0.05 + 0.0001);
    EXPECT_LT(std::fabs(pointer.GetStep()), 0.0001);
}
