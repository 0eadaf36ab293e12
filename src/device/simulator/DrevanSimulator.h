#pragma once
// The simulated drive: a motor model whose output frequency ramps linearly between targets and
// from which voltage, current, torque, speed and power follow, shaped by characteristic curves and
// a little noise. Without remote control it runs an endless demonstration cycle; under remote
// control it follows the program's setpoint and run command.
//
// One instance per process (GetInstance). Its tick runs on the GUI thread while the simulated link
// calls it from a communication thread: every operation holds the one lock of the object.
#include "common/CurveSet.h"
#include "device/simulator/SimulatorTicker.h"

#include <wx/event.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

class Telegram;
class wxTimerEvent;

namespace qzx
{
class ParameterObjectVector;
}

class DrevanSimulator : public wxEvtHandler
{
public:
    // Steady time in 100 ns units; only differences count.
    using Clock = std::function<int64_t()>;

    static constexpr int kTimerId = 100;
    static constexpr int kTickMs = 50;
    static constexpr size_t kStimulationBlockSize = 24;
    static constexpr size_t kStimulationValuesSize = 12;

    // The one simulator, created on first use.
    static DrevanSimulator& GetInstance();
    // Deletes the one simulator (and its timer); the application calls it on exit while the
    // toolkit still runs, after every simulated session has ended. wx cleanup calls it as well.
    static void DestroyInstance();

    // The steady clock of the system.
    static int64_t SteadyNow();

    // Without a ticker the simulator ticks on a wx timer (id 100) that it creates at the first Start.
    explicit DrevanSimulator(Clock clock = &SteadyNow, std::unique_ptr<SimulatorTicker> ticker = nullptr);
    ~DrevanSimulator() override;
    DrevanSimulator(const DrevanSimulator&) = delete;
    DrevanSimulator& operator=(const DrevanSimulator&) = delete;

    // The first start resets the model and starts the 50 ms tick; starts and stops are counted,
    // and the last stop stops the tick.
    void Start();
    void Stop();
    bool IsTimerRunning() const;

    // Runs the present state function once (the timer's work).
    void Tick();

    void SetRemote(bool on);
    void SetEnable(bool on);
    // Percent of the maximum frequency.
    void SetSetpoint(float percent);

    void SetScopeChannels(const std::vector<uint8_t>& codes);
    void SetStimulationBlock(const uint8_t* bytes);  // kStimulationBlockSize bytes
    void SetStimulationValues(const uint8_t* bytes); // kStimulationValuesSize bytes
    void SetStimulationFlags(uint32_t flags);

    // The actual value of a drive table (73 ... 107); 0 for a table the model does not know.
    float GetOutput(int code);
    std::array<float, 4> GetTable115Record();
    // One float per oscilloscope channel, in order; the telegram is cleared first and its length
    // is 4 times the number of channels (at most as many as the telegram holds).
    void GetScopeSamples(Telegram& telegram);
    // 0 initial wait, 2 standing, 3 running.
    int GetStateNumber() const;

    // Takes the motor parameters, curves and control values of the simulator document's objects
    // and writes the simulated actual values back into them, leaving no modified marks.
    void ApplyParameters(qzx::ParameterObjectVector& objects);

    bool IsRemote() const;
    bool IsEnabled() const;
    float GetSetpoint() const;
    float GetPolePairs() const;
    float GetMaximumFrequency() const;

private:
    using StateFunction = void (DrevanSimulator::*)();

    // Values of the motor model at one moment.
    struct ModelValues
    {
        double frequency = 0;
        double torque = 0;
        double current = 0;
        double voltage = 0;
        double speed = 0;
        double mechanicalPower = 0;
        double electricalPower = 0;
        double curve1 = 0;
        double curve2 = 0;
    };

    // Everything below runs with the lock held.
    void Reset();
    void OnTimer(wxTimerEvent& event);
    bool Elapsed(int64_t ms) const;
    void NextState(StateFunction function, int stateNumber);
    // Running state with a new state function and a ramp that starts now.
    void NextRamp(StateFunction function, float target);

    void InitialWait();
    void IdleTick();
    void CycleStartTick();
    void RampUpTick();
    void RampDownTick();
    void RampZeroTick();
    void RemoteControlTick();

    void EnterIdle();
    void EnterRemoteControl();
    void StartFromSetpoint();
    void RampTo(float target);
    void ApplyRemote(bool on);
    void ApplyEnable(bool on);
    void ApplySetpoint(float percent);

    double GetFrequency();
    ModelValues ComputeModel();
    float OutputOf(int code, const ModelValues& model);
    double Noise(double amplitude);
    void DeriveMotorValues();

    mutable std::mutex lock_;
    Clock clock_;
    std::unique_ptr<SimulatorTicker> ticker_;
    std::minstd_rand random_;

    int64_t stateStartTime_ = 0;
    int stateNumber_ = 0;
    StateFunction stateFunction_ = &DrevanSimulator::InitialWait;
    int startCount_ = 0;
    std::vector<uint8_t> scopeChannels_;
    std::array<uint8_t, kStimulationBlockSize> stimulationBlock_{};
    std::array<uint8_t, kStimulationValuesSize> stimulationValues_{};
    uint32_t stimulationFlags_ = 0;
    bool remote_ = false;
    bool enable_ = false;
    float setpoint_ = 0;
    float curve1Default_ = 2.1f;
    float curve2Default_ = 4.7f;
    float ratedVoltage_ = 400;
    float ratedCurrent_ = 0;
    float ratedPower_ = 400;
    float ratedFrequency_ = 0;
    float ratedSpeed_ = 0;
    float powerFactor_ = 0;
    float correctionMode_ = 0;
    float resistance_ = 1.0f;
    float polePairs_ = 1.0f;
    float magnetisingCurrent_ = 0;
    float torqueCurrent_ = 0;
    float ratedTorque_ = 0;
    double voltageAt0Hz_ = 4.0;
    float base76_ = 22.5f;
    float base77_ = 580;
    float target_ = 0;
    float base96_ = 412;
    float base102_ = 32.3f;
    float rampBase_ = 0;
    float output106_ = 0;
    float output107_ = 0;
    float maximumFrequency_ = 50;
    float rampTime_ = 3;
    float holdTime_ = 3;
    double rampSlope_ = 0; // per 100 ns
    double rampSpan_ = 0;
    CurveSet curves_;
};
