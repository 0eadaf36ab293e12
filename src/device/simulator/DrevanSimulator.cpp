/*
 * Simulates a drive and its motor from the clock: the frequency is not stepped by the tick but
 * calculated on demand from the start time and slope of the present ramp. Tick only runs the
 * current state function, which decides when the next ramp begins. Control calls change the same
 * ramp, and ComputeModel turns the resulting frequency into a snapshot from which the outputs,
 * oscilloscope samples and document values are taken. Since m_lock is not recursive, public calls
 * take it and then use the private Apply functions, which must not lock again.
 */
#include "device/simulator/DrevanSimulator.h"

#include "common/CLocaleGuard.h"
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/protocol/LittleEndian.h"
#include "device/protocol/Telegram.h"

#include <wx/module.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>

namespace
{
using State = DrevanSimulator::State;

constexpr double kTicksPerSecond = static_cast<double>(qz::SteadyClock::kTicksPerSecond);
constexpr double kTwoPi = 6.2831853;
constexpr double kFullSlope = 1.666e-6; // per 100 ns: 50 Hz in 3 s
constexpr int kNoiseRange = 32767;
constexpr size_t kMaxScopeChannels = Telegram::kDataSize / 4;

// Each y is x squared with the sign of x, so the load at half the rated frequency is a quarter of
// the rated torque, and it reverses with the direction.
constexpr const wchar_t* kCurve0Points =
    L"-1;-1|-0.75;-0.5625|-0.5;-0.25|-0.25;-0.0625|0;0|0.25;0.0625|0.5;0.25|0.75;0.5625|1.0;1.0";

// Objects of the simulator document.
constexpr int32_t kRatedVoltageId = 0x20144;   // parameter 324
constexpr int32_t kRatedCurrentId = 0x20146;   // parameter 326
constexpr int32_t kRatedPowerId = 0x20147;     // parameter 327
constexpr int32_t kRatedFrequencyId = 0x2014A; // parameter 330
constexpr int32_t kRatedSpeedId = 0x20149;     // parameter 329
constexpr int32_t kPowerFactorId = 0x20148;    // parameter 328
constexpr int32_t kCorrectionModeId = 0x20170; // parameter 368
constexpr int32_t kResistanceId = 0x20173;     // parameter 371
constexpr int32_t kMaximumFrequencyId = 0x20001;
constexpr int32_t kRemoteControlId = 0xD005E;
constexpr int32_t kSetpointControlId = 0xD005B;
constexpr int32_t kSetpointId = 0xD005D;
constexpr int32_t kCurveObjectBase = 0x120000;
constexpr int32_t kStateNumberId = 0x70058;

// Times of the demonstration cycle, in ms.
constexpr int64_t kInitialWaitMs = 2000;
constexpr int64_t kPauseMs = 1000;

// Stimulation flags (table 153) that replace a value of the table 115 record.
constexpr uint32_t kStimulateCurve1 = 0x20;
constexpr uint32_t kStimulateCurve2 = 0x40;
constexpr uint32_t kStimulateValue2 = 0x100000;

struct ActualValue
{
    int32_t id;
    int code;
};
// The low byte of each object id equals its output code, for example 0x60049 and 0x49 = 73 for the
// frequency.
constexpr ActualValue kActualValues[] = {
    {0x60049, DrevanSimulator::kOutputFrequency},       {0x6004A, DrevanSimulator::kOutputVoltage},
    {0x6004B, DrevanSimulator::kOutputCurrent},         {0x6004E, DrevanSimulator::kOutputTarget},
    {0x60061, DrevanSimulator::kOutputElectricalPower}, {0x60062, DrevanSimulator::kOutputPowerOverLevel77},
    {0x60064, DrevanSimulator::kOutputMechanicalPower}, {0x60065, DrevanSimulator::kOutputTorque},
    {0x60068, DrevanSimulator::kOutputFrequency2},
};
constexpr int32_t kZeroedValues[] = {0x70076, 0x70077, 0x7008D, 0x70075};

// a / b, or 0 where b is 0: an unparameterised model shows 0 rather than NaN.
double Ratio(double a, double b)
{
    return b != 0 ? a / b : 0;
}

// Ticks on a wx timer owned by the simulator; the timer is made on the first start, which runs on
// the GUI thread.
class TimerTicker final : public SimulatorTicker
{
public:
    explicit TimerTicker(wxEvtHandler* owner) : m_owner(owner) {}

    void Start(int intervalMs) override
    {
        if (!m_timer)
            m_timer = std::make_unique<wxTimer>(m_owner, DrevanSimulator::kTimerId);
        m_timer->Start(intervalMs, wxTIMER_CONTINUOUS);
    }
    void Stop() override
    {
        if (m_timer)
            m_timer->Stop();
    }
    bool IsRunning() const override { return m_timer && m_timer->IsRunning(); }

private:
    // Not owned. The simulator holds this ticker as a member, so the timer is destroyed before the
    // wxEvtHandler base it reports to.
    wxEvtHandler* m_owner;
    std::unique_ptr<wxTimer> m_timer;
};

std::mutex& InstanceLock()
{
    static std::mutex lock;
    return lock;
}

// Access the slot only with InstanceLock held; that lock is separate from the simulator's own
// m_lock.
std::unique_ptr<DrevanSimulator>& InstanceSlot()
{
    static std::unique_ptr<DrevanSimulator> instance;
    return instance;
}

// Deletes the simulator during wx cleanup at the latest, while timers can still be destroyed.
class DrevanSimulatorModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { DrevanSimulator::DestroyInstance(); }

private:
    wxDECLARE_DYNAMIC_CLASS(DrevanSimulatorModule);
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(DrevanSimulatorModule, wxModule);

DrevanSimulator& DrevanSimulator::GetInstance()
{
    std::lock_guard<std::mutex> guard(InstanceLock());
    auto& instance = InstanceSlot();
    if (!instance)
        instance = std::make_unique<DrevanSimulator>();
    return *instance;
}

void DrevanSimulator::DestroyInstance()
{
    // Declared outside the locked block, so the simulator is destroyed after InstanceLock is
    // released. References from GetInstance dangle from then on, a second call finds an empty
    // slot, and a later GetInstance creates a new simulator.
    std::unique_ptr<DrevanSimulator> doomed;
    {
        std::lock_guard<std::mutex> guard(InstanceLock());
        doomed = std::move(InstanceSlot());
    }
}

DrevanSimulator::DrevanSimulator(qz::SteadyClock::Source clock, std::unique_ptr<SimulatorTicker> ticker)
    : m_clock(std::move(clock)), m_ticker(std::move(ticker)), m_random(std::random_device{}())
{
    if (!m_ticker)
        m_ticker = std::make_unique<TimerTicker>(this);
    Bind(wxEVT_TIMER, &DrevanSimulator::OnTimer, this, kTimerId);
    // Needs m_clock, which the initializer list has already set. No lock is taken because no other
    // thread can know the object yet.
    Reset();
    CLocaleGuard guard(LC_ALL);
    SetCurvePoints(0, kCurve0Points, m_curves);
}

DrevanSimulator::~DrevanSimulator()
{
    m_ticker->Stop();
}

void DrevanSimulator::Start()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_startCount == 0)
    {
        // Reset also zeroes m_startCount, so it may run only here, where the count is 0 already,
        // and before the increment below.
        Reset();
        m_ticker->Start(kTickMs);
    }
    ++m_startCount;
}

void DrevanSimulator::Stop()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A surplus Stop leaves the count at 0, so the next Start still counts as the first.
    if (m_startCount > 0)
        --m_startCount;
    if (m_startCount == 0)
        m_ticker->Stop();
}

bool DrevanSimulator::IsTimerRunning() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_ticker->IsRunning();
}

void DrevanSimulator::Reset()
{
    m_stateStartTime = m_clock();
    m_state = State::kInitialWait;
    m_stateFunction = &DrevanSimulator::InitialWait;
    m_startCount = 0;
    m_scopeChannels.clear();
    m_enable = false;
    m_setpoint = 0;
    m_motor = MotorParameters{};
    m_ramp = Ramp{};
}

void DrevanSimulator::OnTimer(wxTimerEvent&)
{
    Tick();
}

// The state function may replace m_stateFunction while it runs; the new one is first called on the
// next tick.
void DrevanSimulator::Tick()
{
    std::lock_guard<std::mutex> guard(m_lock);
    (this->*m_stateFunction)();
}

// Counts from m_stateStartTime, which RampTo also restarts, so a wait in the cycle includes the
// ramp that began with it.
bool DrevanSimulator::Elapsed(int64_t ms) const
{
    return m_clock() - m_stateStartTime >= ms * qz::SteadyClock::kTicksPerMs;
}

void DrevanSimulator::NextState(StateFunction function, State state)
{
    m_stateStartTime = m_clock();
    m_stateFunction = function;
    m_state = state;
}

// NextState is not used here because it would restart the time before RampTo has read the
// frequency, and the output would jump back to the base of the old ramp.
void DrevanSimulator::NextRamp(StateFunction function, float target)
{
    // The ramp starts now from the frequency reached, which the previous ramp may not have
    // finished (a rated frequency above the maximum frequency ramps longer than the cycle waits).
    RampTo(target);
    m_stateFunction = function;
    m_state = State::kRunning;
}

void DrevanSimulator::InitialWait()
{
    if (Elapsed(kInitialWaitMs))
        EnterIdle();
}

void DrevanSimulator::IdleTick()
{
    if (!Elapsed(kPauseMs))
        return;
    // A ramp from 0 to 0 has no slope, but the state becomes running, so the model already gives
    // the voltage and magnetising current of 0 Hz during the next pause.
    NextRamp(&DrevanSimulator::CycleStartTick, 0);
}

void DrevanSimulator::CycleStartTick()
{
    if (!Elapsed(kPauseMs))
        return;
    NextRamp(&DrevanSimulator::RampUpTick, m_motor.ratedFrequency);
}

// Waits for the ramp to the rated frequency that CycleStartTick began, then starts the reversal.
// With a ramp time of 3 s the wait is 3 * 1000 + 1000 = 4000 ms.
void DrevanSimulator::RampUpTick()
{
    if (!Elapsed(static_cast<int64_t>(m_motor.rampTime * 1000 + kPauseMs)))
        return;
    NextRamp(&DrevanSimulator::RampDownTick, -m_motor.ratedFrequency);
}

void DrevanSimulator::RampDownTick()
{
    // The reversal covers twice the rated frequency. At 50 Hz rated and maximum it takes 6 s, and
    // the wait of (3 + 3) * 1000 + 1000 = 7000 ms leaves 1 s at the negative target.
    if (!Elapsed(static_cast<int64_t>((m_motor.holdTime + m_motor.rampTime) * 1000 + kPauseMs)))
        return;
    NextRamp(&DrevanSimulator::RampZeroTick, 0);
}

void DrevanSimulator::RampZeroTick()
{
    if (Elapsed(static_cast<int64_t>(m_motor.rampTime * 1000 + kPauseMs)))
        EnterIdle();
}

// The way back to the demonstration cycle: ApplyRemote only clears the flag, and the next tick
// acts on it here.
void DrevanSimulator::RemoteControlTick()
{
    if (!m_remote)
    {
        EnterIdle();
        return;
    }
    // A released drive still counts as running until its ramp has brought the frequency down to 0.
    m_state = m_enable || GetFrequency() != 0 ? State::kRunning : State::kStanding;
}

// Clearing the ramp puts the frequency to 0 at once, without ramping down.
void DrevanSimulator::EnterIdle()
{
    NextState(&DrevanSimulator::IdleTick, State::kStanding);
    m_ramp = Ramp{};
}

void DrevanSimulator::EnterRemoteControl()
{
    EnterIdle();
    // Must follow EnterIdle, which installs IdleTick as the state function.
    m_stateFunction = &DrevanSimulator::RemoteControlTick;
    StartFromSetpoint();
}

// Under remote control the target is a share of the maximum frequency: 40 % of 50 Hz gives 20 Hz.
// Without enable and outside the running state nothing moves.
void DrevanSimulator::StartFromSetpoint()
{
    if (m_enable)
        m_state = State::kRunning;
    if (m_state == State::kRunning)
        RampTo(m_motor.maximumFrequency * m_setpoint * 0.01f);
}

void DrevanSimulator::RampTo(float target)
{
    // Read first, since GetFrequency still needs the old base, slope, span and start time, which
    // the following lines overwrite.
    m_ramp.base = static_cast<float>(GetFrequency());
    m_ramp.target = target;
    m_ramp.span = std::fabs(static_cast<double>(m_ramp.target) - m_ramp.base);
    m_stateStartTime = m_clock();
    const double slope = m_motor.maximumFrequency / (m_motor.rampTime * kTicksPerSecond);
    m_ramp.slope = m_ramp.base < m_ramp.target ? slope : m_ramp.base > m_ramp.target ? -slope : 0;
}

// Not const: once the ramp has run past its span, its end becomes the new base and the slope 0.
// From 50 to -50 Hz the span is 100, so the first call with d below -100 settles the base at -50,
// and later calls return just that.
double DrevanSimulator::GetFrequency()
{
    double d = static_cast<double>(m_clock() - m_stateStartTime) * m_ramp.slope;
    if (d > m_ramp.span)
    {
        m_ramp.base = static_cast<float>(m_ramp.base + m_ramp.span);
        m_ramp.slope = 0;
        d = 0;
    }
    else if (d < -m_ramp.span)
    {
        m_ramp.base = static_cast<float>(m_ramp.base - m_ramp.span);
        m_ramp.slope = 0;
        d = 0;
    }
    return m_ramp.base + d;
}

// The state function is checked because the demonstration cycle keeps its output on at 0 Hz.
// m_enable is not consulted, so a setpoint of 0 counts as well as a release.
bool DrevanSimulator::HoldsStandstill(double frequency) const
{
    return m_stateFunction == &DrevanSimulator::RemoteControlTick && m_ramp.target == 0 &&
           m_ramp.slope == 0 && frequency == 0;
}

DrevanSimulator::ModelValues DrevanSimulator::ComputeModel()
{
    ModelValues m;
    // Comes before the uses of m_ramp.slope, because this call sets the slope to 0 when the ramp
    // has ended.
    m.frequency = GetFrequency();
    const double x = m.frequency / m_motor.ratedFrequency; // not a number while nothing is applied
    m.curve1 = EvaluateCurve(x, m_motor.curve1Default, 1, m_curves);
    m.curve2 = EvaluateCurve(x, m_motor.curve2Default, 2, m_curves);
    // The curves are already filled in, so they stay available at standstill, while the electrical
    // and mechanical values remain 0.
    if (m_state != State::kRunning || HoldsStandstill(m.frequency))
        return m;

    m.driving = true;
    m.torque = EvaluateCurve(x, 0, 0, m_curves) * m_motor.ratedTorque;
    // Acceleration adds torque in the direction of the ramp: at 50 Hz in 3 s about a tenth of the
    // rated torque, and negative when the frequency falls.
    if (m_ramp.slope != 0)
        m.torque += m_motor.ratedTorque * 0.1 * m_ramp.slope / kFullSlope;
    const double torqueShare = Ratio(m.torque * m_motor.torqueCurrent, m_motor.ratedTorque);
    // The magnetising and torque currents are at right angles, so they add as squares: 3 A and 4 A
    // give 5 A.
    m.current = std::sqrt(static_cast<double>(m_motor.magnetisingCurrent) * m_motor.magnetisingCurrent +
                          torqueShare * torqueShare);
    // Rises linearly from the voltage at 0 Hz. With 4 V and 400 V rated, half the rated frequency
    // gives 4 + 396 * 0.5 = 202 V; above the rated frequency it goes on rising.
    m.voltage = m_motor.voltageAt0Hz + (m_motor.ratedVoltage - m_motor.voltageAt0Hz) *
                                           Ratio(std::fabs(m.frequency), m_motor.ratedFrequency);
    m.speed = m.frequency * 60 / m_motor.polePairs;
    // The speed falls behind the synchronous speed in proportion to torque. With 50 Hz, two pole
    // pairs and 1450 rpm rated, full torque takes 1500 - 1450 = 50 rpm off, half torque 25 rpm.
    if (m_motor.correctionMode == 1.0f)
        m.speed -= Ratio(m.torque, m_motor.ratedTorque) *
                   (m_motor.ratedFrequency * 60.0 / m_motor.polePairs - m_motor.ratedSpeed);
    m.mechanicalPower = m.torque * m.speed * kTwoPi / 60;
    // The second term uses the synchronous speed, not the reduced one, so the power lost to slip
    // is part of the electrical but not of the mechanical power.
    m.electricalPower = 4.5 * m_motor.resistance * m.current * m.current +
                        m.torque * kTwoPi * m.frequency / m_motor.polePairs;
    return m;
}

// The factor runs from 0.5 to 1.5, so the result is not centred on 0 but averages the amplitude:
// Noise(0.2) lies between 0.1 and 0.3. Each call advances m_random, so it needs the lock.
double DrevanSimulator::Noise(double amplitude)
{
    std::uniform_int_distribution<int> draw(0, kNoiseRange);
    return (static_cast<double>(draw(m_random)) / kNoiseRange + 0.5) * amplitude;
}

float DrevanSimulator::OutputOf(int code, const ModelValues& m)
{
    double value = 0;
    switch (code)
    {
    case kOutputFrequency:
    case kOutputFrequency2:
        value = m.frequency;
        break;
    case kOutputVoltage:
        value = m.voltage;
        break;
    case kOutputCurrent:
        // Noise is added only while driving, so a motor at standstill reads exactly 0 A.
        value = m.current + (m.driving ? Noise(m_motor.ratedCurrent * 0.01) : 0);
        break;
    case kOutputLevel76:
        value = m_motor.level76 + Noise(0.2);
        break;
    case kOutputLevel77:
        value = m_motor.level77 + Noise(1.5);
        break;
    case kOutputTarget:
        value = m_ramp.target;
        break;
    case kOutputLevel96:
        value = m_motor.level96 + Noise(1.5);
        break;
    case kOutputElectricalPower:
        value = m.electricalPower + (m.driving ? Noise(m_motor.ratedPower * 0.02) : 0);
        break;
    case kOutputPowerOverLevel77:
        value = m.electricalPower / m_motor.level77 +
                (m.driving ? Noise(m_motor.ratedPower * 0.01 / m_motor.level77) : 0);
        break;
    case kOutputMechanicalPower:
        value = m.mechanicalPower + Noise(m_motor.ratedPower * 0.01);
        break;
    case kOutputTorque:
        value = m.torque + (m.driving ? Noise(m_motor.ratedTorque * 0.01) : 0);
        break;
    case kOutputLevel102:
        value = m_motor.level102 + Noise(0.2);
        break;
    case kOutput106:
        value = m_motor.output106;
        break;
    case kOutput107:
        value = m_motor.output107;
        break;
    // The two curve channels also end here with 0; GetScopeSamples handles them before it calls
    // OutputOf.
    default:
        break;
    }
    return static_cast<float>(value);
}

float DrevanSimulator::GetOutput(int code)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return OutputOf(code, ComputeModel());
}

std::array<float, 4> DrevanSimulator::GetTable115Record()
{
    std::lock_guard<std::mutex> guard(m_lock);
    const ModelValues m = ComputeModel();
    std::array<float, 4> record{};
    // Under the stimulation flag the value comes from the little-endian float at bytes 8 to 11 of
    // the block and no noise is added: a stored 1.5 gives 10 - 4 * 1.5 = 4.
    record[0] = m_stimulationFlags & kStimulateCurve1 ? 10 - 4 * LittleEndian::LoadF32(&m_stimulationBlock[8])
                                                      : static_cast<float>(m.curve1 + Noise(0.05));
    record[1] = m_stimulationFlags & kStimulateCurve2
                    ? 10 - 4 * LittleEndian::LoadF32(&m_stimulationBlock[12])
                    : static_cast<float>(m.curve2 + Noise(0.05));
    record[2] = m_stimulationFlags & kStimulateValue2 ? LittleEndian::LoadF32(&m_stimulationValues[4]) : 0.0f;
    record[3] = 0;
    return record;
}

void DrevanSimulator::GetScopeSamples(Telegram& telegram)
{
    std::lock_guard<std::mutex> guard(m_lock);
    telegram.Clear();
    // Calculated once, so the channels of one telegram belong to the same moment.
    const ModelValues m = ComputeModel();
    const size_t count = std::min(m_scopeChannels.size(), kMaxScopeChannels);
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t code = m_scopeChannels[i];
        const float value = code == kScopeCurve1   ? static_cast<float>(m.curve1 + Noise(0.05))
                            : code == kScopeCurve2 ? static_cast<float>(m.curve2 + Noise(0.05))
                                                   : OutputOf(code, m);
        // The length covers slot i before it is written; for i = 2 it is 12 bytes.
        telegram.SetLength(4 * (i + 1));
        telegram.SetFloat(i, value);
    }
}

DrevanSimulator::State DrevanSimulator::GetState() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_state;
}

void DrevanSimulator::SetRemote(bool on)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ApplyRemote(on);
}

void DrevanSimulator::ApplyRemote(bool on)
{
    // A start keeps the remote flag but resets the machine to the demonstration cycle, so the flag
    // alone does not say that remote control runs.
    if (on && (!m_remote || m_stateFunction != &DrevanSimulator::RemoteControlTick))
        EnterRemoteControl();
    // Set after the test above, which needs the previous flag. Switching off only clears it;
    // RemoteControlTick leaves remote control on the next tick.
    m_remote = on;
}

void DrevanSimulator::SetEnable(bool on)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ApplyEnable(on);
}

// An enable without remote control is handled like a release. A repeated enable returns early, so
// it leaves the running ramp alone.
void DrevanSimulator::ApplyEnable(bool on)
{
    if (on && m_remote)
    {
        if (m_enable)
            return;
        m_enable = true;
        StartFromSetpoint();
        return;
    }
    m_enable = false;
    RampTo(0);
}

void DrevanSimulator::SetSetpoint(float percent)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ApplySetpoint(percent);
}

// The setpoint is kept even while the drive is released, and the next enable starts from it.
// Sending the same value again during a ramp continues from the present frequency towards the same
// target.
void DrevanSimulator::ApplySetpoint(float percent)
{
    m_setpoint = percent;
    if (m_enable && m_remote)
        StartFromSetpoint();
}

void DrevanSimulator::SetScopeChannels(const std::vector<uint8_t>& codes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_scopeChannels = codes;
}

void DrevanSimulator::SetStimulationBlock(const uint8_t* bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::copy(bytes, bytes + kStimulationBlockSize, m_stimulationBlock.begin());
}

void DrevanSimulator::SetStimulationValues(const uint8_t* bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::copy(bytes, bytes + kStimulationValuesSize, m_stimulationValues.begin());
}

void DrevanSimulator::SetStimulationFlags(uint32_t flags)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_stimulationFlags = flags;
}

void DrevanSimulator::DeriveMotorValues()
{
    m_motor.polePairs = 1;
    // The rated speed lies below the synchronous speed, so the pole pairs are the largest whole
    // number p with p * speed / 60 below the rated frequency. At 50 Hz, 2900 rpm gives 1, 1450 rpm
    // gives 2 and 960 rpm gives 3. The first condition fails at speed 0, where the loop would not
    // end, and limits p to 11.
    if (m_motor.ratedFrequency < m_motor.ratedSpeed * 12 / 60 &&
        m_motor.ratedFrequency > 2 * m_motor.ratedSpeed / 60)
    {
        m_motor.polePairs = 2;
        while (m_motor.ratedFrequency > (m_motor.polePairs + 1) * m_motor.ratedSpeed / 60)
            m_motor.polePairs += 1;
    }

    m_motor.magnetisingCurrent = 0;
    m_motor.torqueCurrent = m_motor.ratedCurrent;
    if (m_motor.correctionMode == 1.0f)
    {
        // Splits the rated current. For 4000 W, 400 V, 8.5 A, power factor 0.82, 50 Hz and 1450
        // rpm, synchronous is 1.034 and a about 6.57, which makes the torque current 6.77 A and
        // the magnetising current 5.14 A. ComputeModel joins them to 8.5 A again at rated torque.
        const double synchronous =
            Ratio(m_motor.ratedFrequency, m_motor.polePairs * m_motor.ratedSpeed / 60.0);
        const double a = synchronous * 1.1 * Ratio(m_motor.ratedPower, std::sqrt(3.0) * m_motor.ratedVoltage);
        m_motor.torqueCurrent =
            static_cast<float>(0.5 * a + 0.5 * m_motor.powerFactor * m_motor.ratedCurrent);
        const double square = static_cast<double>(m_motor.ratedCurrent) * m_motor.ratedCurrent -
                              static_cast<double>(m_motor.torqueCurrent) * m_motor.torqueCurrent;
        // The limit at 0 keeps the root defined when the estimated torque current exceeds the
        // rated current.
        m_motor.magnetisingCurrent = static_cast<float>(std::sqrt(std::max(0.0, square)));
        m_motor.voltageAt0Hz = m_motor.ratedVoltage / 100.0;
    }
    // Power divided by angular speed, the factor being 2 * pi / 60: 4000 W at 1450 rpm gives about
    // 26.3 Nm. Without a rated speed the torque is 0.
    m_motor.ratedTorque =
        static_cast<float>(Ratio(m_motor.ratedPower, m_motor.ratedSpeed * 0.10471975511965978));
}

void DrevanSimulator::ApplyParameters(qzx::ParameterObjectVector& objects)
{
    std::lock_guard<std::mutex> guard(m_lock);
    qzx::ModifiedOrCreatedCollector collector;

    // Here and below the present value is the fallback, so a parameter absent from the document
    // leaves the model unchanged.
    m_motor.ratedVoltage = objects.GetFloat(kRatedVoltageId, wxS("value"), m_motor.ratedVoltage);
    m_motor.ratedCurrent = objects.GetFloat(kRatedCurrentId, wxS("value"), m_motor.ratedCurrent);
    m_motor.ratedPower = objects.GetFloat(kRatedPowerId, wxS("value"), m_motor.ratedPower);
    m_motor.ratedFrequency = objects.GetFloat(kRatedFrequencyId, wxS("value"), m_motor.ratedFrequency);
    m_motor.ratedSpeed = objects.GetFloat(kRatedSpeedId, wxS("value"), m_motor.ratedSpeed);
    m_motor.powerFactor = objects.GetFloat(kPowerFactorId, wxS("value"), m_motor.powerFactor);
    m_motor.correctionMode = objects.GetFloat(kCorrectionModeId, wxS("value"), m_motor.correctionMode);
    m_motor.resistance = objects.GetFloat(kResistanceId, wxS("value"), m_motor.resistance);

    // The remote control object takes precedence over the setpoint control object, and the present
    // flag applies when neither has the property.
    const bool remote =
        objects.GetBool(kRemoteControlId, wxS("manual override"),
                        objects.GetBool(kSetpointControlId, wxS("manual override"), m_remote));
    // Must precede ApplyEnable, which accepts an enable only under remote control.
    ApplyRemote(remote);
    const bool enable = objects.GetBool(kRemoteControlId, wxS("value"),
                                        objects.GetBool(kSetpointControlId, wxS("spc is started"), m_enable));
    ApplyEnable(enable);

    DeriveMotorValues();
    // Must be read before ApplySetpoint below, which scales the percentage by it.
    m_motor.maximumFrequency = objects.GetFloat(kMaximumFrequencyId, wxS("value"), m_motor.maximumFrequency);

    {
        CLocaleGuard guard(LC_ALL);
        for (uint32_t i = 0; i < 3; ++i)
        {
            const int32_t id = kCurveObjectBase + static_cast<int32_t>(i);
            // A curve without points in the document keeps its earlier shape. Curve 0 shapes the
            // load torque, 1 and 2 the two curve outputs.
            if (objects.HasProperty(id, wxS("spline_data_points")))
                SetCurvePoints(i, objects.GetString(id, wxS("spline_data_points"), wxString()).wc_str(),
                               m_curves);
        }
    }

    if (m_remote)
    {
        const int32_t id = objects.HasObject(kSetpointId) ? kSetpointId : kSetpointControlId;
        const double limit = objects.GetDouble(id, wxS("limit_hi"), 0);
        // The value is taken relative to its upper limit: 750 of 1500 gives 50 %. A limit of 0
        // gives 0 instead of a division by zero.
        const double percent = limit == 0 ? 0 : objects.GetDouble(id, wxS("value"), 0) * 100 / limit;
        ApplySetpoint(static_cast<float>(percent));
        // The setpoint object is only read here, so it is reported to the collector by hand for
        // ClearModifiedByIds to include it.
        collector.OnPropertyChanged(id, objects.FindObject(id), wxS("value"));
    }

    // Taken after the control values have been applied, and once for the whole table, so the
    // values written back fit together.
    const ModelValues m = ComputeModel();
    for (const ActualValue& value : kActualValues)
        objects.SetProperty(value.id, wxS("value"), wxVariant(static_cast<double>(OutputOf(value.code, m))),
                            SetMode::AssignIfPresent, &collector);
    objects.SetProperty(kStateNumberId, wxS("value"), wxVariant(static_cast<long>(m_state)),
                        SetMode::AssignIfPresent, &collector);
    for (int32_t id : kZeroedValues)
        objects.SetProperty(id, wxS("value"), wxVariant(0L), SetMode::AssignIfPresent, &collector);

    // Comes last, when the collector has seen the writes above.
    objects.ClearModifiedByIds(&collector.GetIds());
}

// The flag survives a first Start, so it can be true while the demonstration cycle runs.
bool DrevanSimulator::IsRemote() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_remote;
}

bool DrevanSimulator::IsEnabled() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_enable;
}

// The percentage last set, even while released; a first Start puts it back to 0.
float DrevanSimulator::GetSetpoint() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_setpoint;
}

// A whole number from 1 to 11, and 1 until ApplyParameters has derived it.
float DrevanSimulator::GetPolePairs() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_motor.polePairs;
}

float DrevanSimulator::GetMaximumFrequency() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_motor.maximumFrequency;
}
