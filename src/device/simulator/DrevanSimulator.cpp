#include "device/simulator/DrevanSimulator.h"

#include "common/CLocaleGuard.h"
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/protocol/LittleEndian.h"
#include "device/protocol/Telegram.h"

#include <wx/module.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
constexpr int64_t kUnitsPerMs = 10000; // 100 ns units
constexpr double kUnitsPerSecond = 1e7;
constexpr double kTwoPi = 6.2831853;
constexpr double kFullSlope = 1.666e-6; // per 100 ns: 50 Hz in 3 s
constexpr int kNoiseRange = 32767;
constexpr size_t kMaxScopeChannels = Telegram::kDataSize / 4;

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

struct ActualValue
{
    int32_t id;
    int code;
};
constexpr ActualValue kActualValues[] = {
    {0x60049, 73}, {0x6004A, 74},  {0x6004B, 75},  {0x6004E, 78},  {0x60061, 97},
    {0x60062, 98}, {0x60064, 100}, {0x60065, 101}, {0x60068, 104},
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
    explicit TimerTicker(wxEvtHandler* owner) : owner_(owner) {}

    void Start(int intervalMs) override
    {
        if (!timer_)
            timer_ = std::make_unique<wxTimer>(owner_, DrevanSimulator::kTimerId);
        timer_->Start(intervalMs, wxTIMER_CONTINUOUS);
    }
    void Stop() override
    {
        if (timer_)
            timer_->Stop();
    }
    bool IsRunning() const override { return timer_ && timer_->IsRunning(); }

private:
    wxEvtHandler* owner_;
    std::unique_ptr<wxTimer> timer_;
};

std::mutex& InstanceLock()
{
    static std::mutex lock;
    return lock;
}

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
    std::unique_ptr<DrevanSimulator> doomed;
    {
        std::lock_guard<std::mutex> guard(InstanceLock());
        doomed = std::move(InstanceSlot());
    }
}

int64_t DrevanSimulator::SteadyNow()
{
    using Units = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Units>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DrevanSimulator::DrevanSimulator(Clock clock, std::unique_ptr<SimulatorTicker> ticker)
    : clock_(std::move(clock)), ticker_(std::move(ticker)), random_(std::random_device{}())
{
    if (!ticker_)
        ticker_ = std::make_unique<TimerTicker>(this);
    Bind(wxEVT_TIMER, &DrevanSimulator::OnTimer, this, kTimerId);
    stateStartTime_ = clock_();
    CLocaleGuard guard(LC_ALL);
    SetCurvePoints(0, kCurve0Points, curves_);
}

DrevanSimulator::~DrevanSimulator()
{
    ticker_->Stop();
}

void DrevanSimulator::Start()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (startCount_ == 0)
    {
        Reset();
        ticker_->Start(kTickMs);
    }
    ++startCount_;
}

void DrevanSimulator::Stop()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (startCount_ > 0)
        --startCount_;
    if (startCount_ == 0)
        ticker_->Stop();
}

bool DrevanSimulator::IsTimerRunning() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return ticker_->IsRunning();
}

void DrevanSimulator::Reset()
{
    stateStartTime_ = clock_();
    stateNumber_ = 0;
    stateFunction_ = &DrevanSimulator::InitialWait;
    startCount_ = 0;
    scopeChannels_.clear();
    enable_ = false;
    setpoint_ = 0;
    curve1Default_ = 2.1f;
    curve2Default_ = 4.7f;
    ratedVoltage_ = 400;
    ratedCurrent_ = 0;
    ratedPower_ = 400;
    ratedFrequency_ = 0;
    correctionMode_ = 0;
    resistance_ = 1.0f;
    polePairs_ = 1.0f;
    magnetisingCurrent_ = 0;
    voltageAt0Hz_ = 4.0;
    base76_ = 22.5f;
    base77_ = 580;
    target_ = 0;
    base96_ = 412;
    base102_ = 32.3f;
    rampBase_ = 0;
    output106_ = 0;
    output107_ = 0;
    maximumFrequency_ = 50;
    rampTime_ = 3;
    holdTime_ = 3;
    rampSlope_ = 0;
    rampSpan_ = 0;
}

void DrevanSimulator::OnTimer(wxTimerEvent&)
{
    Tick();
}

void DrevanSimulator::Tick()
{
    std::lock_guard<std::mutex> guard(lock_);
    (this->*stateFunction_)();
}

bool DrevanSimulator::Elapsed(int64_t ms) const
{
    return clock_() - stateStartTime_ >= ms * kUnitsPerMs;
}

void DrevanSimulator::NextState(StateFunction function, int stateNumber)
{
    stateStartTime_ = clock_();
    stateFunction_ = function;
    stateNumber_ = stateNumber;
}

void DrevanSimulator::NextRamp(StateFunction function, float target)
{
    // The ramp starts now from the frequency reached, which the previous ramp may not have
    // finished (a rated frequency above the maximum frequency ramps longer than the cycle waits).
    RampTo(target);
    stateFunction_ = function;
    stateNumber_ = 3;
}

void DrevanSimulator::InitialWait()
{
    if (Elapsed(2000))
        EnterIdle();
}

void DrevanSimulator::IdleTick()
{
    if (!Elapsed(1000))
        return;
    NextRamp(&DrevanSimulator::CycleStartTick, 0);
}

void DrevanSimulator::CycleStartTick()
{
    if (!Elapsed(1000))
        return;
    NextRamp(&DrevanSimulator::RampUpTick, ratedFrequency_);
}

void DrevanSimulator::RampUpTick()
{
    if (!Elapsed(static_cast<int64_t>(rampTime_ * 1000 + 1000)))
        return;
    NextRamp(&DrevanSimulator::RampDownTick, -ratedFrequency_);
}

void DrevanSimulator::RampDownTick()
{
    if (!Elapsed(static_cast<int64_t>((holdTime_ + rampTime_) * 1000 + 1000)))
        return;
    NextRamp(&DrevanSimulator::RampZeroTick, 0);
}

void DrevanSimulator::RampZeroTick()
{
    if (Elapsed(static_cast<int64_t>(rampTime_ * 1000 + 1000)))
        EnterIdle();
}

void DrevanSimulator::RemoteControlTick()
{
    if (!remote_)
    {
        EnterIdle();
        return;
    }
    stateNumber_ = enable_ || GetFrequency() != 0 ? 3 : 2;
}

void DrevanSimulator::EnterIdle()
{
    NextState(&DrevanSimulator::IdleTick, 2);
    target_ = 0;
    rampBase_ = 0;
    rampSlope_ = 0;
    rampSpan_ = 0;
}

void DrevanSimulator::EnterRemoteControl()
{
    EnterIdle();
    stateFunction_ = &DrevanSimulator::RemoteControlTick;
    StartFromSetpoint();
}

void DrevanSimulator::StartFromSetpoint()
{
    if (enable_)
        stateNumber_ = 3;
    if (stateNumber_ == 3)
        RampTo(maximumFrequency_ * setpoint_ * 0.01f);
}

void DrevanSimulator::RampTo(float target)
{
    rampBase_ = static_cast<float>(GetFrequency());
    target_ = target;
    rampSpan_ = std::fabs(static_cast<double>(target_) - rampBase_);
    stateStartTime_ = clock_();
    const double slope = maximumFrequency_ / (rampTime_ * kUnitsPerSecond);
    rampSlope_ = rampBase_ < target_ ? slope : rampBase_ > target_ ? -slope : 0;
}

double DrevanSimulator::GetFrequency()
{
    double d = static_cast<double>(clock_() - stateStartTime_) * rampSlope_;
    if (d > rampSpan_)
    {
        rampBase_ = static_cast<float>(rampBase_ + rampSpan_);
        rampSlope_ = 0;
        d = 0;
    }
    else if (d < -rampSpan_)
    {
        rampBase_ = static_cast<float>(rampBase_ - rampSpan_);
        rampSlope_ = 0;
        d = 0;
    }
    return rampBase_ + d;
}

DrevanSimulator::ModelValues DrevanSimulator::ComputeModel()
{
    ModelValues m;
    m.frequency = GetFrequency();
    const double x = m.frequency / ratedFrequency_; // not a number while nothing is applied
    m.curve1 = EvaluateCurve(x, curve1Default_, 1, curves_);
    m.curve2 = EvaluateCurve(x, curve2Default_, 2, curves_);
    if (stateNumber_ != 3)
        return m;

    m.torque = EvaluateCurve(x, 0, 0, curves_) * ratedTorque_;
    if (rampSlope_ != 0)
        m.torque += ratedTorque_ * 0.1 * rampSlope_ / kFullSlope;
    const double torqueShare = Ratio(m.torque * torqueCurrent_, ratedTorque_);
    m.current =
        std::sqrt(static_cast<double>(magnetisingCurrent_) * magnetisingCurrent_ + torqueShare * torqueShare);
    m.voltage =
        voltageAt0Hz_ + (ratedVoltage_ - voltageAt0Hz_) * Ratio(std::fabs(m.frequency), ratedFrequency_);
    m.speed = m.frequency * 60 / polePairs_;
    if (correctionMode_ == 1.0f)
        m.speed -= Ratio(m.torque, ratedTorque_) * (ratedFrequency_ * 60.0 / polePairs_ - ratedSpeed_);
    m.mechanicalPower = m.torque * m.speed * kTwoPi / 60;
    m.electricalPower =
        4.5 * resistance_ * m.current * m.current + m.torque * kTwoPi * m.frequency / polePairs_;
    return m;
}

double DrevanSimulator::Noise(double amplitude)
{
    std::uniform_int_distribution<int> draw(0, kNoiseRange);
    return (static_cast<double>(draw(random_)) / kNoiseRange + 0.5) * amplitude;
}

float DrevanSimulator::OutputOf(int code, const ModelValues& m)
{
    const bool running = stateNumber_ == 3;
    double value = 0;
    switch (code)
    {
    case 73:
    case 104:
        value = m.frequency;
        break;
    case 74:
        value = m.voltage;
        break;
    case 75:
        value = m.current + (running ? Noise(ratedCurrent_ * 0.01) : 0);
        break;
    case 76:
        value = base76_ + Noise(0.2);
        break;
    case 77:
        value = base77_ + Noise(1.5);
        break;
    case 78:
        value = target_;
        break;
    case 96:
        value = base96_ + Noise(1.5);
        break;
    case 97:
        value = m.electricalPower + (running ? Noise(ratedPower_ * 0.02) : 0);
        break;
    case 98:
        value = m.electricalPower / base77_ + (running ? Noise(ratedPower_ * 0.01 / base77_) : 0);
        break;
    case 100:
        value = m.mechanicalPower + Noise(ratedPower_ * 0.01);
        break;
    case 101:
        value = m.torque + (running ? Noise(ratedTorque_ * 0.01) : 0);
        break;
    case 102:
        value = base102_ + Noise(0.2);
        break;
    case 106:
        value = output106_;
        break;
    case 107:
        value = output107_;
        break;
    default:
        break;
    }
    return static_cast<float>(value);
}

float DrevanSimulator::GetOutput(int code)
{
    std::lock_guard<std::mutex> guard(lock_);
    return OutputOf(code, ComputeModel());
}

std::array<float, 4> DrevanSimulator::GetTable115Record()
{
    std::lock_guard<std::mutex> guard(lock_);
    const ModelValues m = ComputeModel();
    std::array<float, 4> record{};
    record[0] = stimulationFlags_ & 0x20 ? 10 - 4 * LittleEndian::LoadF32(&stimulationBlock_[8])
                                         : static_cast<float>(m.curve1 + Noise(0.05));
    record[1] = stimulationFlags_ & 0x40 ? 10 - 4 * LittleEndian::LoadF32(&stimulationBlock_[12])
                                         : static_cast<float>(m.curve2 + Noise(0.05));
    record[2] = stimulationFlags_ & 0x100000 ? LittleEndian::LoadF32(&stimulationValues_[4]) : 0.0f;
    record[3] = 0;
    return record;
}

void DrevanSimulator::GetScopeSamples(Telegram& telegram)
{
    std::lock_guard<std::mutex> guard(lock_);
    telegram.Clear();
    const ModelValues m = ComputeModel();
    const size_t count = std::min(scopeChannels_.size(), kMaxScopeChannels);
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t code = scopeChannels_[i];
        const float value = code == 135   ? static_cast<float>(m.curve1 + Noise(0.05))
                            : code == 136 ? static_cast<float>(m.curve2 + Noise(0.05))
                                          : OutputOf(code, m);
        telegram.SetLength(4 * (i + 1));
        telegram.SetFloat(i, value);
    }
}

int DrevanSimulator::GetStateNumber() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return stateNumber_;
}

void DrevanSimulator::SetRemote(bool on)
{
    std::lock_guard<std::mutex> guard(lock_);
    ApplyRemote(on);
}

void DrevanSimulator::ApplyRemote(bool on)
{
    // A start keeps the remote flag but resets the machine to the demonstration cycle, so the flag
    // alone does not say that remote control runs.
    if (on && (!remote_ || stateFunction_ != &DrevanSimulator::RemoteControlTick))
        EnterRemoteControl();
    remote_ = on;
}

void DrevanSimulator::SetEnable(bool on)
{
    std::lock_guard<std::mutex> guard(lock_);
    ApplyEnable(on);
}

void DrevanSimulator::ApplyEnable(bool on)
{
    if (on && remote_)
    {
        if (enable_)
            return;
        enable_ = true;
        StartFromSetpoint();
        return;
    }
    enable_ = false;
    RampTo(0);
}

void DrevanSimulator::SetSetpoint(float percent)
{
    std::lock_guard<std::mutex> guard(lock_);
    ApplySetpoint(percent);
}

void DrevanSimulator::ApplySetpoint(float percent)
{
    setpoint_ = percent;
    if (enable_ && remote_)
        StartFromSetpoint();
}

void DrevanSimulator::SetScopeChannels(const std::vector<uint8_t>& codes)
{
    std::lock_guard<std::mutex> guard(lock_);
    scopeChannels_ = codes;
}

void DrevanSimulator::SetStimulationBlock(const uint8_t* bytes)
{
    std::lock_guard<std::mutex> guard(lock_);
    std::copy(bytes, bytes + kStimulationBlockSize, stimulationBlock_.begin());
}

void DrevanSimulator::SetStimulationValues(const uint8_t* bytes)
{
    std::lock_guard<std::mutex> guard(lock_);
    std::copy(bytes, bytes + kStimulationValuesSize, stimulationValues_.begin());
}

void DrevanSimulator::SetStimulationFlags(uint32_t flags)
{
    std::lock_guard<std::mutex> guard(lock_);
    stimulationFlags_ = flags;
}

void DrevanSimulator::DeriveMotorValues()
{
    polePairs_ = 1;
    if (ratedFrequency_ < ratedSpeed_ * 12 / 60 && ratedFrequency_ > 2 * ratedSpeed_ / 60)
    {
        polePairs_ = 2;
        while (ratedFrequency_ > (polePairs_ + 1) * ratedSpeed_ / 60)
            polePairs_ += 1;
    }

    magnetisingCurrent_ = 0;
    torqueCurrent_ = ratedCurrent_;
    if (correctionMode_ == 1.0f)
    {
        const double synchronous = Ratio(ratedFrequency_, polePairs_ * ratedSpeed_ / 60.0);
        const double a = synchronous * 1.1 * Ratio(ratedPower_, std::sqrt(3.0) * ratedVoltage_);
        torqueCurrent_ = static_cast<float>(0.5 * a + 0.5 * powerFactor_ * ratedCurrent_);
        const double square = static_cast<double>(ratedCurrent_) * ratedCurrent_ -
                              static_cast<double>(torqueCurrent_) * torqueCurrent_;
        magnetisingCurrent_ = static_cast<float>(std::sqrt(std::max(0.0, square)));
        voltageAt0Hz_ = ratedVoltage_ / 100.0;
    }
    ratedTorque_ = static_cast<float>(Ratio(ratedPower_, ratedSpeed_ * 0.10471975511965978));
}

void DrevanSimulator::ApplyParameters(qzx::ParameterObjectVector& objects)
{
    std::lock_guard<std::mutex> guard(lock_);
    qzx::ModifiedOrCreatedCollector collector;

    ratedVoltage_ = objects.GetFloat(kRatedVoltageId, wxS("value"), ratedVoltage_);
    ratedCurrent_ = objects.GetFloat(kRatedCurrentId, wxS("value"), ratedCurrent_);
    ratedPower_ = objects.GetFloat(kRatedPowerId, wxS("value"), ratedPower_);
    ratedFrequency_ = objects.GetFloat(kRatedFrequencyId, wxS("value"), ratedFrequency_);
    ratedSpeed_ = objects.GetFloat(kRatedSpeedId, wxS("value"), ratedSpeed_);
    powerFactor_ = objects.GetFloat(kPowerFactorId, wxS("value"), powerFactor_);
    correctionMode_ = objects.GetFloat(kCorrectionModeId, wxS("value"), correctionMode_);
    resistance_ = objects.GetFloat(kResistanceId, wxS("value"), resistance_);

    const bool remote = objects.GetBool(kRemoteControlId, wxS("manual override"),
                                        objects.GetBool(kSetpointControlId, wxS("manual override"), remote_));
    ApplyRemote(remote);
    const bool enable = objects.GetBool(kRemoteControlId, wxS("value"),
                                        objects.GetBool(kSetpointControlId, wxS("spc is started"), enable_));
    ApplyEnable(enable);

    DeriveMotorValues();
    maximumFrequency_ = objects.GetFloat(kMaximumFrequencyId, wxS("value"), maximumFrequency_);

    {
        CLocaleGuard guard(LC_ALL);
        for (uint32_t i = 0; i < 3; ++i)
        {
            const int32_t id = kCurveObjectBase + static_cast<int32_t>(i);
            if (objects.HasProperty(id, wxS("spline_data_points")))
                SetCurvePoints(i, objects.GetString(id, wxS("spline_data_points"), wxString()).wc_str(),
                               curves_);
        }
    }

    if (remote_)
    {
        const int32_t id = objects.HasObject(kSetpointId) ? kSetpointId : kSetpointControlId;
        const double limit = objects.GetDouble(id, wxS("limit_hi"), 0);
        const double percent = limit == 0 ? 0 : objects.GetDouble(id, wxS("value"), 0) * 100 / limit;
        ApplySetpoint(static_cast<float>(percent));
        collector.OnPropertyChanged(id, objects.FindObject(id), wxS("value"));
    }

    const ModelValues m = ComputeModel();
    for (const ActualValue& value : kActualValues)
        objects.SetProperty(value.id, wxS("value"), wxVariant(static_cast<double>(OutputOf(value.code, m))),
                            SetMode::AssignIfPresent, &collector);
    objects.SetProperty(kStateNumberId, wxS("value"), wxVariant(static_cast<long>(stateNumber_)),
                        SetMode::AssignIfPresent, &collector);
    for (int32_t id : kZeroedValues)
        objects.SetProperty(id, wxS("value"), wxVariant(0L), SetMode::AssignIfPresent, &collector);

    objects.ClearModifiedByIds(&collector.GetIds());
}

bool DrevanSimulator::IsRemote() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return remote_;
}

bool DrevanSimulator::IsEnabled() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return enable_;
}

float DrevanSimulator::GetSetpoint() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return setpoint_;
}

float DrevanSimulator::GetPolePairs() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return polePairs_;
}

float DrevanSimulator::GetMaximumFrequency() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return maximumFrequency_;
}
