#include "device/simulator/DrevanSimulator.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/protocol/LittleEndian.h"
#include "device/protocol/Telegram.h"
#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr int64_t kUnitsPerMs = qz::SteadyClock::kTicksPerMs;

class FakeTicker final : public SimulatorTicker
{
public:
    void Start(int intervalMs) override
    {
        m_running = true;
        m_interval = intervalMs;
    }
    void Stop() override { m_running = false; }
    bool IsRunning() const override { return m_running; }
    int m_interval = 0;

private:
    bool m_running = false;
};

// A simulator on a hand-driven clock; Run advances the clock in 50 ms ticks as the timer would.
class SimulatorTest : public testing::Test
{
protected:
    SimulatorTest()
        : m_ticker(new FakeTicker),
          m_sim([this] { return m_now; }, std::unique_ptr<SimulatorTicker>(m_ticker))
    {
    }

    int64_t Ms() const { return (m_now - m_origin) / kUnitsPerMs; }
    void RunTo(int64_t ms)
    {
        while (Ms() < ms)
        {
            m_now += DrevanSimulator::kTickMs * kUnitsPerMs;
            m_sim.Tick();
        }
    }
    void Run(int64_t ms) { RunTo(Ms() + ms); }
    float Frequency() { return m_sim.GetOutput(73); }

    static void Set(qzx::ParameterObjectVector& objects, int32_t id, const char* name, const wxVariant& value)
    {
        objects.CreateAndSetProperty(id, wxString::FromUTF8(name), value, SetMode::AssignOrAdd);
    }
    // A 4 kW four-pole motor, 50 Hz maximum frequency.
    static void SetMotor(qzx::ParameterObjectVector& objects, double correctionMode)
    {
        Set(objects, 0x20144, "value", 400.0);  // rated voltage
        Set(objects, 0x20146, "value", 10.0);   // rated current
        Set(objects, 0x20147, "value", 4000.0); // rated power
        Set(objects, 0x2014A, "value", 50.0);   // rated frequency
        Set(objects, 0x20149, "value", 1450.0); // rated speed
        Set(objects, 0x20148, "value", 0.8);    // power factor
        Set(objects, 0x20170, "value", correctionMode);
        Set(objects, 0x20173, "value", 0.5); // resistance
        Set(objects, 0x20001, "value", 50.0);
    }

    const int64_t m_origin = 1000 * kUnitsPerMs;
    int64_t m_now = m_origin;
    FakeTicker* m_ticker;
    DrevanSimulator m_sim;
};

// Inclusive, allowing for the float outputs' rounding.
void ExpectBetween(double value, double low, double high)
{
    const double slack = 1e-4 + 1e-6 * std::fabs(high);
    EXPECT_GE(value, low - slack);
    EXPECT_LE(value, high + slack);
}
} // namespace

TEST_F(SimulatorTest, DemonstrationCycleTimeline)
{
    m_sim.Start();
    EXPECT_TRUE(m_sim.IsTimerRunning());
    EXPECT_EQ(m_ticker->m_interval, 50);
    qzx::ParameterObjectVector objects;
    Set(objects, 0x2014A, "value", 50.0);
    m_sim.ApplyParameters(objects);

    struct Point
    {
        int64_t ms;
        int state;
        float frequency;
    };
    // 2 s wait, 1 s standing, 1 s running at 0, 3 s up to 50 and 1 s there, 6 s down to -50 and
    // 1 s there, 3 s back to 0 and 1 s there, then standing again.
    const Point timeline[] = {
        {1950, 0, 0},    {2000, 2, 0},    {2950, 2, 0},    {3000, 3, 0},    {3950, 3, 0},   {4000, 3, 0},
        {5500, 3, 25},   {7000, 3, 50},   {7950, 3, 50},   {8000, 3, 50},   {9500, 3, 25},  {11000, 3, 0},
        {14000, 3, -50}, {14950, 3, -50}, {15000, 3, -50}, {16500, 3, -25}, {18000, 3, 0},  {18950, 3, 0},
        {19000, 2, 0},   {19950, 2, 0},   {20000, 3, 0},   {21000, 3, 0},   {22500, 3, 25},
    };
    for (const Point& p : timeline)
    {
        RunTo(p.ms);
        EXPECT_EQ(m_sim.GetStateNumber(), p.state) << p.ms;
        EXPECT_NEAR(Frequency(), p.frequency, 1e-3) << p.ms;
    }
}

TEST_F(SimulatorTest, CycleRampsOnFromTheFrequencyReachedWhenARampOutlastsItsState)
{
    // 100 Hz rated, 50 Hz maximum: the ramp up needs 6 s, the cycle turns back after 4 s.
    m_sim.Start();
    qzx::ParameterObjectVector objects;
    Set(objects, 0x2014A, "value", 100.0);
    Set(objects, 0x20001, "value", 50.0);
    m_sim.ApplyParameters(objects);

    const double perSecond = 50.0 / 3;
    RunTo(7950);
    EXPECT_NEAR(Frequency(), perSecond * 3.95, 1e-3);
    RunTo(8000); // ramp down to -100 from here
    EXPECT_NEAR(Frequency(), perSecond * 4, 1e-3);
    EXPECT_FLOAT_EQ(m_sim.GetOutput(78), -100);
    RunTo(8050);
    EXPECT_NEAR(Frequency(), perSecond * 3.95, 1e-3);
    RunTo(15000); // 7 s later the cycle ramps back to 0
    EXPECT_NEAR(Frequency(), perSecond * (4 - 7), 1e-3);
    RunTo(16500);
    EXPECT_NEAR(Frequency(), perSecond * (4 - 7) + perSecond * 1.5, 1e-3);
}

TEST_F(SimulatorTest, WithoutRatedFrequencyTheCycleStaysAtZeroAndCurvesGiveDefaults)
{
    m_sim.Start();
    RunTo(5000);
    ASSERT_EQ(m_sim.GetStateNumber(), 3);
    EXPECT_EQ(Frequency(), 0);
    EXPECT_EQ(m_sim.GetOutput(75), 0); // no NaN from the unset rated values
    EXPECT_FLOAT_EQ(m_sim.GetOutput(74), 4.0f);
    const auto record = m_sim.GetTable115Record();
    ExpectBetween(record[0], 2.1 + 0.025, 2.1 + 0.075);
    ExpectBetween(record[1], 4.7 + 0.025, 4.7 + 0.075);
    EXPECT_EQ(record[2], 0);
    EXPECT_EQ(record[3], 0);
}

TEST_F(SimulatorTest, RemoteRampToSetpointAndBack)
{
    m_sim.Start();
    m_sim.SetRemote(true);
    Run(50);
    EXPECT_EQ(m_sim.GetStateNumber(), 2);
    EXPECT_EQ(Frequency(), 0);

    m_sim.SetSetpoint(60);
    EXPECT_EQ(m_sim.GetStateNumber(), 2); // no run command yet
    m_sim.SetEnable(true);
    EXPECT_EQ(m_sim.GetStateNumber(), 3);
    EXPECT_FLOAT_EQ(m_sim.GetOutput(78), 30);
    Run(900);
    EXPECT_NEAR(Frequency(), 15, 1e-3); // 50 Hz per 3 s
    Run(900);
    EXPECT_NEAR(Frequency(), 30, 1e-3);
    Run(3000);
    EXPECT_NEAR(Frequency(), 30, 1e-3);
    EXPECT_EQ(m_sim.GetStateNumber(), 3);

    m_sim.SetSetpoint(20); // follows a new setpoint at once
    Run(600);
    EXPECT_NEAR(Frequency(), 20, 1e-3);

    m_sim.SetEnable(false);
    EXPECT_FLOAT_EQ(m_sim.GetOutput(78), 0);
    Run(600);
    EXPECT_NEAR(Frequency(), 10, 1e-3);
    EXPECT_EQ(m_sim.GetStateNumber(), 3); // still turning
    Run(650);
    EXPECT_EQ(Frequency(), 0);
    EXPECT_EQ(m_sim.GetStateNumber(), 2);
}

// Released under remote control with the setpoint at 0, the drive stands still: running, with no
// output voltage, current or torque; a setpoint turns the motor and its output comes back, and once
// the setpoint is 0 again and the motor stands, the output goes off. The demonstration cycle's
// pause at 0 Hz keeps its output.
TEST_F(SimulatorTest, RemoteControlHoldsTheReleasedMotorAtStandstillWithoutOutput)
{
    m_sim.Start();
    qzx::ParameterObjectVector objects;
    SetMotor(objects, 1.0); // 4 V at 0 Hz and a magnetising current while the output is on
    m_sim.ApplyParameters(objects);
    RunTo(3500); // the demonstration cycle, running at 0 Hz
    ASSERT_EQ(m_sim.GetStateNumber(), 3);
    ASSERT_EQ(Frequency(), 0);
    EXPECT_NEAR(m_sim.GetOutput(74), 4, 1e-3);
    EXPECT_GT(m_sim.GetOutput(75), 0);

    m_sim.SetRemote(true);
    m_sim.SetEnable(true);
    struct Step
    {
        int64_t ms;      // run this long after setting the setpoint
        float setpoint;  // %
        float frequency; // Hz
        bool output;     // voltage and current on
    };
    const Step steps[] = {
        {0, 0, 0, false},  {50, 0, 0, false},  {600, 20, 10, true}, {0, 0, 10, true},
        {300, 0, 5, true}, {350, 0, 0, false}, {1000, 0, 0, false},
    };
    for (const Step& step : steps)
    {
        m_sim.SetSetpoint(step.setpoint);
        Run(step.ms);
        SCOPED_TRACE(Ms());
        EXPECT_EQ(m_sim.GetStateNumber(), 3);
        EXPECT_NEAR(Frequency(), step.frequency, 1e-3);
        if (step.output)
        {
            EXPECT_GT(m_sim.GetOutput(74), 4 - 1e-3);
            EXPECT_GT(m_sim.GetOutput(75), 0);
        }
        else
        {
            for (int code : {74, 75, 97, 101})
                EXPECT_EQ(m_sim.GetOutput(code), 0) << code;
        }
    }
    // The document's standstill value follows.
    Set(objects, 0x6004A, "value", -1.0);
    Set(objects, 0x70058, "value", -1L);
    m_sim.ApplyParameters(objects);
    EXPECT_EQ(objects.GetDouble(0x6004A, "value", -1), 0);
    EXPECT_EQ(objects.GetLong(0x70058, "value", -1), 3);
}

TEST_F(SimulatorTest, SwitchingRemoteOffRestartsTheDemonstrationCycle)
{
    m_sim.Start();
    m_sim.SetRemote(true);
    m_sim.SetSetpoint(100);
    m_sim.SetEnable(true);
    Run(1500);
    EXPECT_NEAR(Frequency(), 25, 1e-3);

    m_sim.SetRemote(false);
    EXPECT_NEAR(Frequency(), 25, 1e-3); // takes effect at the next tick
    Run(50);
    EXPECT_EQ(m_sim.GetStateNumber(), 2);
    EXPECT_EQ(Frequency(), 0);
    Run(1000);
    EXPECT_EQ(m_sim.GetStateNumber(), 3);
}

TEST_F(SimulatorTest, StartsAndStopsAreCounted)
{
    m_sim.Start();
    RunTo(2500);
    ASSERT_EQ(m_sim.GetStateNumber(), 2);
    m_sim.Start(); // no reset
    EXPECT_EQ(m_sim.GetStateNumber(), 2);
    m_sim.Stop();
    EXPECT_TRUE(m_sim.IsTimerRunning());
    m_sim.Stop();
    EXPECT_FALSE(m_sim.IsTimerRunning());
    m_sim.Stop();
    m_sim.Start(); // a first start again: reset to the initial wait
    EXPECT_TRUE(m_sim.IsTimerRunning());
    EXPECT_EQ(m_sim.GetStateNumber(), 0);
}

TEST_F(SimulatorTest, ARestartForgetsEveryMotorParameter)
{
    // Under remote control a running ramp adds a tenth of the rated torque: a rated torque kept
    // from before the restart would show here although the motor was reset.
    const auto rampingTorqueAndCurrent = [this]
    {
        m_sim.SetRemote(true);
        m_sim.SetSetpoint(50);
        m_sim.SetEnable(true);
        Run(500);
        return std::make_pair(m_sim.GetOutput(DrevanSimulator::kOutputTorque),
                              m_sim.GetOutput(DrevanSimulator::kOutputCurrent));
    };
    m_sim.Start();
    qzx::ParameterObjectVector objects;
    SetMotor(objects, 1.0);
    m_sim.ApplyParameters(objects);
    const auto [appliedTorque, appliedCurrent] = rampingTorqueAndCurrent();
    EXPECT_GT(appliedTorque, 0);
    EXPECT_GT(appliedCurrent, 0);

    m_sim.Stop();
    m_sim.Start();
    EXPECT_EQ(m_sim.GetState(), DrevanSimulator::State::kInitialWait);
    EXPECT_EQ(m_sim.GetPolePairs(), 1.0f);
    EXPECT_EQ(m_sim.GetMaximumFrequency(), 50.0f);
    const auto [torque, current] = rampingTorqueAndCurrent();
    EXPECT_EQ(torque, 0);
    EXPECT_EQ(current, 0);
}

TEST_F(SimulatorTest, RemoteControlKeptOverARestartTakesOverAgain)
{
    m_sim.Start();
    m_sim.SetRemote(true);
    m_sim.Stop();
    m_sim.Start();
    EXPECT_TRUE(m_sim.IsRemote());
    m_sim.SetRemote(true);
    RunTo(4500); // past the initial wait and the standing time of the cycle
    EXPECT_EQ(m_sim.GetStateNumber(), 2);
    m_sim.SetSetpoint(50);
    m_sim.SetEnable(true);
    Run(3000);
    EXPECT_NEAR(Frequency(), 25, 1e-3);
}

TEST_F(SimulatorTest, PolePairsFromRatedSpeedAndFrequency)
{
    const struct
    {
        double speed, frequency;
        float polePairs;
    } cases[] = {{1450, 50, 2}, {2900, 50, 1}, {960, 50, 3}, {725, 50, 4}, {1750, 60, 2}, {0, 50, 1}};
    for (const auto& c : cases)
    {
        qzx::ParameterObjectVector objects;
        Set(objects, 0x20149, "value", c.speed);
        Set(objects, 0x2014A, "value", c.frequency);
        m_sim.ApplyParameters(objects);
        EXPECT_EQ(m_sim.GetPolePairs(), c.polePairs) << c.speed;
    }
}

TEST_F(SimulatorTest, MotorModelAtRatedFrequency)
{
    for (double mode : {1.0, 0.0})
    {
        SCOPED_TRACE(mode);
        m_sim.Start();
        qzx::ParameterObjectVector objects;
        SetMotor(objects, mode);
        Set(objects, 0xD005E, "manual override", true);
        Set(objects, 0xD005E, "value", true);
        Set(objects, 0xD005D, "value", 50.0);
        Set(objects, 0xD005D, "limit_hi", 50.0);
        m_sim.ApplyParameters(objects);
        Run(3500);
        ASSERT_NEAR(Frequency(), 50, 1e-3);

        const double ratedTorque = 4000 / (1450 * 0.10471975511965978);
        const double speed = mode == 1.0 ? 1450 : 1500; // correction mode: speed drops under load
        EXPECT_NEAR(m_sim.GetOutput(74), 400, 1e-3);
        // At rated torque the current is the rated current, split into magnetising and torque share.
        ExpectBetween(m_sim.GetOutput(75), 10 + 0.05, 10 + 0.15);
        ExpectBetween(m_sim.GetOutput(101), ratedTorque * 1.005, ratedTorque * 1.015);
        const double mechanical = ratedTorque * speed * 6.2831853 / 60;
        ExpectBetween(m_sim.GetOutput(100), mechanical + 20, mechanical + 60);
        const double electrical = 4.5 * 0.5 * 100 + ratedTorque * 6.2831853 * 50 / 2;
        ExpectBetween(m_sim.GetOutput(97), electrical + 40, electrical + 120);
        ExpectBetween(m_sim.GetOutput(98), electrical / 580 + 40.0 / 580 * 0.5,
                      electrical / 580 + 40.0 / 580 * 1.5);
        m_sim.Stop();
    }
}

TEST_F(SimulatorTest, TorqueAndCurrentWhileAccelerating)
{
    m_sim.Start();
    qzx::ParameterObjectVector objects;
    SetMotor(objects, 1.0);
    m_sim.ApplyParameters(objects);
    m_sim.SetRemote(true);
    m_sim.SetSetpoint(100);
    m_sim.SetEnable(true);
    Run(1500); // 25 Hz, half the rated frequency, still ramping
    ASSERT_NEAR(Frequency(), 25, 1e-3);

    const double ratedTorque = 4000 / (1450 * 0.10471975511965978);
    const double slope = 50.0 / 3e7;
    const double torque = 0.25 * ratedTorque + ratedTorque * 0.1 * slope / 1.666e-6;
    ExpectBetween(m_sim.GetOutput(101), torque + ratedTorque * 0.005, torque + ratedTorque * 0.015);
    // Torque current 0.5 * A + 0.5 * power factor * rated current, magnetising current the rest.
    const double a = (50 / (2 * 1450 / 60.0)) * 1.1 * 4000 / (std::sqrt(3.0) * 400);
    const double torqueCurrent = 0.5 * a + 0.5 * 0.8 * 10;
    const double magnetising = std::sqrt(100 - torqueCurrent * torqueCurrent);
    const double current = std::hypot(magnetising, torque * torqueCurrent / ratedTorque);
    ExpectBetween(m_sim.GetOutput(75), current + 0.05, current + 0.15);
    EXPECT_NEAR(m_sim.GetOutput(74), 4 + (400 - 4) * 0.5, 1e-3);
}

TEST_F(SimulatorTest, NoiseLiesBetweenHalfAndOneAndAHalfTimesTheAmplitude)
{
    const struct
    {
        int code;
        double base, amplitude;
    } outputs[] = {{76, 22.5, 0.2}, {77, 580, 1.5}, {96, 412, 1.5}, {102, 32.3, 0.2}, {100, 0, 4}};
    for (const auto& o : outputs)
    {
        double low = 1e9, high = -1e9;
        for (int i = 0; i < 2000; ++i)
        {
            const double noise = m_sim.GetOutput(o.code) - o.base;
            low = std::min(low, noise);
            high = std::max(high, noise);
        }
        SCOPED_TRACE(o.code);
        ExpectBetween(low, 0.5 * o.amplitude, 0.6 * o.amplitude);
        ExpectBetween(high, 1.4 * o.amplitude, 1.5 * o.amplitude);
    }
    // Outside the running state current, powers and torque carry no noise.
    for (int code : {75, 97, 98, 101, 74, 78, 106, 107, 1, 255})
        EXPECT_EQ(m_sim.GetOutput(code), 0) << code;
}

TEST_F(SimulatorTest, ApplyParametersReadsControlsAndCurvesAndWritesActualValues)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    m_sim.Start();
    qzx::ParameterObjectVector objects;
    SetMotor(objects, 0);
    Set(objects, 0xD005B, "manual override", true);
    Set(objects, 0xD005B, "spc is started", true);
    Set(objects, 0xD005B, "value", 30.0);
    Set(objects, 0xD005B, "limit_hi", 60.0);
    Set(objects, 0x120001, "spline_data_points", wxString("0;1.5|1;3.5"));
    for (int32_t id : {0x60049, 0x6004E, 0x60064})
        Set(objects, id, "value", -1.0);
    for (int32_t id : {0x70058, 0x70076})
        Set(objects, id, "value", -1L);
    objects.ClearModifiedByIds(nullptr);
    objects.MarkModified(0x60064);
    objects.MarkModified(0x20144);
    m_sim.ApplyParameters(objects);

    EXPECT_TRUE(m_sim.IsRemote());
    EXPECT_TRUE(m_sim.IsEnabled());
    EXPECT_FLOAT_EQ(m_sim.GetSetpoint(), 50);
    EXPECT_FLOAT_EQ(m_sim.GetOutput(78), 25);
    EXPECT_EQ(objects.GetDouble(0x60049, "value", -1), 0); // the ramp has just begun
    EXPECT_EQ(objects.GetDouble(0x6004E, "value", -1), 25);
    EXPECT_EQ(objects.GetLong(0x70058, "value", -1), 3);
    EXPECT_EQ(objects.GetLong(0x70076, "value", -1), 0);
    EXPECT_FALSE(objects.HasObject(0x6004A)); // values are only written where present
    // The simulator clears the marks of what it wrote, and leaves other objects alone.
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        const int32_t id = objects.GetIdAt(i);
        EXPECT_EQ(objects.IsModified(id), id == 0x20144) << std::hex << id;
    }

    // Curve 1 from its point text: at 0 Hz x is 0, so curve 1 gives 1.5.
    const auto record = m_sim.GetTable115Record();
    ExpectBetween(record[0], 1.5 + 0.025, 1.5 + 0.075);
    ExpectBetween(record[1], 4.7 + 0.025, 4.7 + 0.075);
}

TEST_F(SimulatorTest, ApplyParametersPrefersTheRemoteObjectAndKeepsPresentValues)
{
    qzx::ParameterObjectVector objects;
    Set(objects, 0xD005E, "manual override", false);
    Set(objects, 0xD005B, "manual override", true);
    m_sim.ApplyParameters(objects);
    EXPECT_FALSE(m_sim.IsRemote());
    EXPECT_FLOAT_EQ(m_sim.GetMaximumFrequency(), 50);

    qzx::ParameterObjectVector empty;
    m_sim.SetRemote(true);
    m_sim.ApplyParameters(empty); // no control objects: the present flags stay
    EXPECT_TRUE(m_sim.IsRemote());
    EXPECT_EQ(m_sim.GetSetpoint(), 0); // neither setpoint object: limit 0 gives 0 %
}

TEST_F(SimulatorTest, Table115RecordFromStimulation)
{
    uint8_t block[24] = {};
    LittleEndian::StoreF32(block + 8, 1.5f);
    LittleEndian::StoreF32(block + 12, 2.0f);
    uint8_t values[12] = {};
    LittleEndian::StoreF32(values + 4, 7.25f);
    m_sim.SetStimulationBlock(block);
    m_sim.SetStimulationValues(values);

    m_sim.SetStimulationFlags(0x20 | 0x40 | 0x100000);
    auto record = m_sim.GetTable115Record();
    EXPECT_FLOAT_EQ(record[0], 4.0f);
    EXPECT_FLOAT_EQ(record[1], 2.0f);
    EXPECT_FLOAT_EQ(record[2], 7.25f);
    EXPECT_EQ(record[3], 0);

    m_sim.SetStimulationFlags(0x40);
    record = m_sim.GetTable115Record();
    ExpectBetween(record[0], 2.125, 2.175);
    EXPECT_FLOAT_EQ(record[1], 2.0f);
    EXPECT_EQ(record[2], 0);
}

TEST_F(SimulatorTest, ScopeSamplesPerChannel)
{
    m_sim.Start();
    m_sim.SetRemote(true);
    m_sim.SetSetpoint(40);
    m_sim.SetEnable(true);
    Run(3000);
    m_sim.SetScopeChannels({0x58, 0x49, 0x4C, 135, 136, 0x4E});
    Telegram telegram;
    telegram.SetLength(200);
    telegram.Data()[199] = 0xAA;
    m_sim.GetScopeSamples(telegram);
    ASSERT_EQ(telegram.GetLength(), 24u);
    EXPECT_EQ(telegram.Data()[199], 0); // cleared first
    EXPECT_EQ(telegram.GetFloat(0, -1), 0);
    EXPECT_NEAR(telegram.GetFloat(1, -1), 20, 1e-3);
    ExpectBetween(telegram.GetFloat(2, -1), 22.6, 22.8);
    ExpectBetween(telegram.GetFloat(3, -1), 2.125, 2.175);
    ExpectBetween(telegram.GetFloat(4, -1), 4.725, 4.775);
    EXPECT_FLOAT_EQ(telegram.GetFloat(5, -1), 20);

    // More channels than a telegram holds: the samples stop at its end.
    m_sim.SetScopeChannels(std::vector<uint8_t>(250, 0x49));
    m_sim.GetScopeSamples(telegram);
    EXPECT_EQ(telegram.GetLength(), 248u);
    EXPECT_NEAR(telegram.GetFloat(61, -1), 20, 1e-3);

    m_sim.SetScopeChannels({});
    m_sim.GetScopeSamples(telegram);
    EXPECT_EQ(telegram.GetLength(), 0u);
}

TEST(DrevanSimulatorTimerTest, TheWxTimerTicksTheModel)
{
    int64_t now = 0;
    DrevanSimulator sim([&now] { return now; });
    sim.Start();
    ASSERT_TRUE(sim.IsTimerRunning());
    now = 2500 * kUnitsPerMs; // the initial wait is over at the first tick

    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sim.GetStateNumber() != 2 && std::chrono::steady_clock::now() < deadline)
        loop.DispatchTimeout(100);
    EXPECT_EQ(sim.GetStateNumber(), 2);
    sim.Stop();
    EXPECT_FALSE(sim.IsTimerRunning());
}

TEST(DrevanSimulatorInstanceTest, DestroyInstanceGivesAFreshSimulatorOnNextUse)
{
    DrevanSimulator::GetInstance().SetRemote(true);
    EXPECT_TRUE(DrevanSimulator::GetInstance().IsRemote());
    DrevanSimulator::DestroyInstance();
    EXPECT_FALSE(DrevanSimulator::GetInstance().IsRemote());
    DrevanSimulator::DestroyInstance();
}

// The timer's thread and a communication thread use the simulator at the same time.
TEST(DrevanSimulatorThreadTest, TickAndLinkCallsRunConcurrently)
{
    std::atomic<int64_t> now{0};
    DrevanSimulator sim([&now] { return now.load(); }, std::make_unique<FakeTicker>());
    sim.Start();
    sim.SetScopeChannels({0x49, 0x4B, 135});
    std::atomic<bool> done{false};
    std::thread link(
        [&]
        {
            Telegram telegram;
            for (int i = 0; !done; ++i)
            {
                sim.SetSetpoint(static_cast<float>(i % 100));
                sim.GetScopeSamples(telegram);
                sim.GetOutput(75);
                sim.GetTable115Record();
                sim.GetStateNumber();
            }
        });
    for (int i = 0; i < 2000; ++i)
    {
        now += DrevanSimulator::kTickMs * kUnitsPerMs;
        sim.Tick();
        if (i % 100 == 0)
        {
            sim.SetRemote(i % 200 == 0);
            sim.SetEnable(true);
        }
    }
    done = true;
    link.join();
    EXPECT_FALSE(std::isnan(sim.GetOutput(73)));
}
