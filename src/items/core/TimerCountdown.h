#pragma once
// The states of the timer item: off, on (until stopped) and counting (on, the shown time counted
// down once per second, off at zero). The stored time stays; the countdown changes only what is
// shown.
class TimerCountdown
{
public:
    enum class Mode
    {
        kOff,
        kOn,
        kCounting
    };

    explicit TimerCountdown(double time = 30.0) : m_time(time), m_shown(time) {}

    // Keeps an edited time and shows it.
    void SetTime(double time);
    // Takes the stored time again (a notification of the object); shows it.
    void ReloadTime(double time) { SetTime(time); }

    // On until stopped; a countdown ends and the stored time is shown again.
    void Start();
    // On, counting down from the shown time.
    void StartTimer();
    // Off; the stored time is shown again.
    void Stop();
    // One second of the countdown: the shown time truncated, less one; a truncated time of 1 or
    // less (also a negative or undefined one) switches off. Returns the number shown by the tick.
    double Tick();

    Mode GetMode() const { return m_mode; }
    bool IsOutputOn() const { return m_mode != Mode::kOff; }
    double GetTime() const { return m_time; }
    double GetShown() const { return m_shown; }

private:
    Mode m_mode = Mode::kOff;
    double m_time;
    double m_shown;
};
