#pragma once
// The simulated drive: a motor model whose output frequency ramps linearly between targets and
// from which voltage, current, torque, speed and power follow, shaped by characteristic curves and
// a little noise. Without remote control it runs an endless demonstration cycle; under remote
// control it follows the program's setpoint and run command, and holds a released motor at
// standstill with its output off.
//
// One instance per process (GetInstance). Its tick runs on the GUI thread while the simulated link
// calls it from a communication thread: every operation holds the one lock of the object.
#include "common/CurveSet.h"
#include "common/SteadyClock.h"
#include "device/simulator/SimulatorTicker.h"

#include <wx/event.h>

#include <array>
#include <cstdint>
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
    // The state number answered as table 88.
    enum class State : int
    {
        kInitialWait = 0,
        kStanding = 2,
        kRunning = 3,
    };

    // Drive tables whose actual values the model answers (GetOutput), and the two curve channels
    // of the oscilloscope.
    enum OutputCode : int
    {
        kOutputFrequency = 73,
        kOutputVoltage = 74,
        kOutputCurrent = 75,
        kOutputLevel76 = 76,
        kOutputLevel77 = 77,
        kOutputTarget = 78,
        kOutputLevel96 = 96,
        kOutputElectricalPower = 97,
        kOutputPowerOverLevel77 = 98,
        kOutputMechanicalPower = 100,
        kOutputTorque = 101,
        kOutputLevel102 = 102,
        kOutputFrequency2 = 104,
        kOutput106 = 106,
        kOutput107 = 107,
        kScopeCurve1 = 135,
        kScopeCurve2 = 136,
    };

    static constexpr int kTimerId = 100;
    static constexpr int kTickMs = 50;
    static constexpr size_t kStimulationBlockSize = 24;
    static constexpr size_t kStimulationValuesSize = 12;

    // The one simulator, created on first use.
    static DrevanSimulator& GetInstance();
    // Deletes the one simulator (and its timer); the application calls it on exit while the
    // toolkit still runs, after every simulated session has ended. wx cleanup calls it as well.
    static void DestroyInstance();

    // Without a ticker the simulator ticks on a wx timer (id 100) that it creates at the first Start.
    explicit DrevanSimulator(qz::SteadyClock::Source clock = &qz::SteadyClock::Now,
                             std::unique_ptr<SimulatorTicker> ticker = nullptr);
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
    State GetState() const;
    // 0 initial wait, 2 standing, 3 running.
    int GetStateNumber() const { return static_cast<int>(GetState()); }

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

    // The motor parameters, the values derived from them and the constant output levels: what a
    // reset restores, as a whole.
    struct MotorParameters
    {
        float curve1Default = 2.1f;
        float curve2Default = 4.7f;
        float ratedVoltage = 400;
        float ratedCurrent = 0;
        float ratedPower = 400;
        float ratedFrequency = 0;
        float ratedSpeed = 0; // rpm
        float powerFactor = 0;
        float correctionMode = 0; // 1.0: load-dependent speed drop and derived currents
        float resistance = 1.0f;
        float polePairs = 1.0f;
        float magnetisingCurrent = 0;
        float torqueCurrent = 0;
        float ratedTorque = 0;
        double voltageAt0Hz = 4.0;
        float level76 = 22.5f;
        float level77 = 580;
        float level96 = 412;
        float level102 = 32.3f;
        float output106 = 0;
        float output107 = 0;
        float maximumFrequency = 50;
        float rampTime = 3; // s
        float holdTime = 3; // s
    };

    // The linear ramp of the output frequency towards its target.
    struct Ramp
    {
        float target = 0; // output 78
        float base = 0;   // frequency at the start of the ramp
        double slope = 0; // per 100 ns
        double span = 0;  // |target - base|
    };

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
        bool driving = false; // the output drives the motor: running and not held at standstill
    };

    // Everything below runs with the lock held.
    // The start of the machine, at construction and at every first Start: all but the remote flag,
    // the curves and the stimulation data.
    void Reset();
    void OnTimer(wxTimerEvent& event);
    bool Elapsed(int64_t ms) const;
    void NextState(StateFunction function, State state);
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
    // Under remote control a released drive whose ramp has come to rest at 0 Hz holds the motor
    // at standstill with its output off.
    bool HoldsStandstill(double frequency) const;
    ModelValues ComputeModel();
    float OutputOf(int code, const ModelValues& model);
    double Noise(double amplitude);
    void DeriveMotorValues();

    mutable std::mutex m_lock;
    qz::SteadyClock::Source m_clock;
    std::unique_ptr<SimulatorTicker> m_ticker;
    std::minstd_rand m_random;

    int64_t m_stateStartTime = 0;
    State m_state = State::kInitialWait;
    StateFunction m_stateFunction = &DrevanSimulator::InitialWait;
    int m_startCount = 0;
    std::vector<uint8_t> m_scopeChannels;
    std::array<uint8_t, kStimulationBlockSize> m_stimulationBlock{};
    std::array<uint8_t, kStimulationValuesSize> m_stimulationValues{};
    uint32_t m_stimulationFlags = 0;
    bool m_remote = false;
    bool m_enable = false;
    float m_setpoint = 0; // % of the maximum frequency
    MotorParameters m_motor;
    Ramp m_ramp;
    CurveSet m_curves;
};
