/*
 * Checks the rules of a setpoint control: which values may be written, how a slider position and a
 * value map to each other, and how steps and keys move the value. The limits lo and hi enclose a
 * forbidden band from minNeg to minPos in which 0 alone is allowed. The slider mirrors that band
 * with a dead zone around its centre, whose size comes from the client width. Each test builds a
 * logic object from limits and calls its const methods directly.
 */
#include "items/core/SetpointLogic.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <optional>

namespace
{
// The band edges come first because they vary most; the outer limits default to -100 and 100.
SetpointLogic::Limits Band(double minNeg, double minPos, double lo = -100, double hi = 100)
{
    SetpointLogic::Limits limits;
    limits.lo = lo;
    limits.hi = hi;
    limits.minNeg = minNeg;
    limits.minPos = minPos;
    return limits;
}

struct WriteCase
{
    double minNeg;
    double minPos;
    double hi;
    double input;
    double written;
};

// Values are rounded to one decimal, so 12.36 becomes 12.4. Inside the band they move outward:
// with minPos 5 an input of 2 gives 5. The last row shows that rounding comes first, as 0.02 turns
// into 0 and is not pushed out to 5.
const WriteCase kWriteCases[] = {
    {0, 0, 100, 0.04, 0},    {0, 0, 100, 12.34, 12.3}, {0, 0, 100, 12.36, 12.4}, {0, 0, 100, -12.36, -12.4},
    {0, 5, 100, 2, 5},       {0, 5, 100, 0, 0},        {-5, 0, 100, -2, -5},     {0, 0, 50, 77.7, 50},
    {0, 0, 100, -250, -100}, {-5, 5, 100, 0.02, 0},
};
} // namespace

TEST(SetpointLogicTest, WriteQuantisesAndHoldsToBandAndLimits)
{
    for (const WriteCase& c : kWriteCases)
    {
        const SetpointLogic logic(Band(c.minNeg, c.minPos, -100, c.hi));
        EXPECT_DOUBLE_EQ(c.written, logic.Constrain(c.input)) << c.input;
    }
}

TEST(SetpointLogicTest, TheHeldValueIsNotWrittenAgain)
{
    const SetpointLogic logic(Band(0, 0));
    EXPECT_EQ(std::nullopt, logic.ValueToWrite(12.3, 12.3));
    // 12.34 differs from the held 12.3 but is rounded to it, so the comparison has to use the
    // constrained value.
    EXPECT_EQ(std::nullopt, logic.ValueToWrite(12.34, 12.3));
    EXPECT_EQ(std::optional<double>(12.4), logic.ValueToWrite(12.36, 12.3));
}

TEST(SetpointLogicTest, DeadZoneFromClientWidth)
{
    EXPECT_EQ(200, SetpointLogic::DeadZone(1000));
    // A window without width gives 0 instead of a division by zero.
    EXPECT_EQ(0, SetpointLogic::DeadZone(0));
    // Integer divisions: 400000 / 300 = 1333, halved to 666.
    EXPECT_EQ(666, SetpointLogic::DeadZone(300));
}

TEST(SetpointLogicTest, MappingsAroundTheDeadZone)
{
    const SetpointLogic logic(Band(-5, 5));
    const int d = SetpointLogic::DeadZone(1000);
    EXPECT_EQ(0, logic.ValueToPosition(0, d));
    EXPECT_EQ(0, logic.ValueToPosition(3, d));
    EXPECT_EQ(0, logic.ValueToPosition(-2, d)); // inside the band: centred
    EXPECT_EQ(SetpointLogic::kSliderMax, logic.ValueToPosition(100, d));
    EXPECT_EQ(SetpointLogic::kSliderMin, logic.ValueToPosition(-100, d));
    // With d = 200 this is 200 + 47.5 x 9800 / 95 = 5100: the range 5 to 100 is spread over the
    // positions from 200 to 10000.
    EXPECT_EQ(d + (52.5 - 5) * (10000 - d) / 95, logic.ValueToPosition(52.5, d));

    EXPECT_DOUBLE_EQ(0, logic.PositionToValue(d - 1, d));
    EXPECT_DOUBLE_EQ(0, logic.PositionToValue(-d + 1, d));
    // The edge of the dead zone already belongs to the band edge; one position closer to the
    // centre gives 0.
    EXPECT_DOUBLE_EQ(5, logic.PositionToValue(d, d));
    EXPECT_DOUBLE_EQ(-5, logic.PositionToValue(-d, d));
    EXPECT_DOUBLE_EQ(100, logic.PositionToValue(SetpointLogic::kSliderMax, d));
    EXPECT_DOUBLE_EQ(-100, logic.PositionToValue(SetpointLogic::kSliderMin, d));
}

TEST(SetpointLogicTest, InvalidLimitsCentreTheSliderAndMovesGiveZero)
{
    // A lower limit of 10 lies above the band at 0. The two invalid cases further down have a
    // positive minNeg and a minPos above hi.
    const SetpointLogic logic(Band(0, 0, 10, 100));
    EXPECT_FALSE(logic.IsValid());
    EXPECT_EQ(0, logic.ValueToPosition(50, 200));
    EXPECT_DOUBLE_EQ(0, logic.PositionToValue(9000, 200));
    EXPECT_DOUBLE_EQ(0, logic.PositionToValue(-9000, 200));
    EXPECT_TRUE(SetpointLogic(Band(-5, 5)).IsValid());
    EXPECT_FALSE(SetpointLogic(Band(1, 5)).IsValid());
    EXPECT_FALSE(SetpointLogic(Band(-5, 120)).IsValid());
}

TEST(SetpointLogicTest, StepsJumpAcrossTheBandAndStopAtTheLimits)
{
    const SetpointLogic logic(Band(-5, 5));
    EXPECT_DOUBLE_EQ(5, logic.StepUp(0, 1));
    // 5 - 1 = 4 would land inside the band, so the step goes on to 0.
    EXPECT_DOUBLE_EQ(0, logic.StepDown(5, 1));
    EXPECT_DOUBLE_EQ(-5, logic.StepDown(0, 1));
    EXPECT_DOUBLE_EQ(0, logic.StepUp(-5, 1));
    // -7 + 10 = 3 would cross the band; the step halts at its near edge, so passing it takes
    // further steps.
    EXPECT_DOUBLE_EQ(-5, logic.StepUp(-7, 10));
    EXPECT_DOUBLE_EQ(5, logic.StepDown(7, 10));
    EXPECT_DOUBLE_EQ(100, logic.StepUp(99, 10));
    EXPECT_DOUBLE_EQ(-100, logic.StepDown(-99, 10));

    const SetpointLogic open(Band(0, 0));
    EXPECT_DOUBLE_EQ(0.5, open.StepUp(0, 0.5));
    EXPECT_DOUBLE_EQ(0, open.StepUp(-0.3, 1)); // passes through 0
    EXPECT_DOUBLE_EQ(0, open.StepDown(0.3, 1));
}

TEST(SetpointLogicTest, EachKeyWithEachModifier)
{
    // Far enough from 0 that no step passes through it.
    const SetpointLogic logic(Band(0, 0));
    struct Modifier
    {
        bool control;
        bool shift;
        double factor;
    };
    // Both modifiers together give 25, not the product 50 of the single factors.
    const Modifier modifiers[] = {{false, false, 1}, {true, false, 5}, {false, true, 10}, {true, true, 25}};
    struct Key
    {
        int code;
        double delta; // per factor
    };
    const Key steps[] = {{WXK_LEFT, -0.1}, {WXK_RIGHT, 0.1}, {WXK_UP, 0.5},
                         {WXK_DOWN, -0.5}, {WXK_PAGEUP, 1},  {WXK_PAGEDOWN, -1}};
    for (const Modifier& m : modifiers)
    {
        for (const Key& k : steps)
        {
            // The largest step is 1 x 25, so from 40 the result stays between 15 and 65, clear of
            // 0 and the limits.
            const auto v = logic.ValueForKey(k.code, m.control, m.shift, 40);
            ASSERT_TRUE(v.has_value()) << k.code;
            EXPECT_NEAR(40 + k.delta * m.factor, *v, 1e-9) << k.code << " factor " << m.factor;
        }
        EXPECT_EQ(std::optional<double>(-100), logic.ValueForKey(WXK_HOME, m.control, m.shift, 20));
        EXPECT_EQ(std::optional<double>(100), logic.ValueForKey(WXK_END, m.control, m.shift, 20));
        EXPECT_EQ(std::optional<double>(0), logic.ValueForKey('0', m.control, m.shift, 20));
        EXPECT_EQ(std::optional<double>(50), logic.ValueForKey('5', m.control, m.shift, 20));
        // The sign of the current value picks the side for '5'. Modifiers have no effect on this
        // key, nor on Home, End and '0'.
        EXPECT_EQ(std::optional<double>(-50), logic.ValueForKey('5', m.control, m.shift, -20));
        EXPECT_EQ(std::nullopt, logic.ValueForKey(WXK_TAB, m.control, m.shift, 20));
        EXPECT_EQ(std::nullopt, logic.ValueForKey('7', m.control, m.shift, 20));
    }
}

TEST(SetpointLogicTest, PageKeysAcrossThePositiveBand)
{
    const SetpointLogic logic(Band(0, 5));
    // One page step is 1, which falls between 0 and 5 in either direction and is carried to the
    // far edge.
    EXPECT_EQ(std::optional<double>(5), logic.ValueForKey(WXK_PAGEUP, false, false, 0));
    EXPECT_EQ(std::optional<double>(0), logic.ValueForKey(WXK_PAGEDOWN, false, false, 5));
}
