/*
 * Keeps the stored time apart from the shown one, so that Stop can restore the display after a
 * countdown.
 */
#include "items/core/TimerCountdown.h"

#include <cmath>

void TimerCountdown::SetTime(double time)
{
    m_time = time;
    m_shown = time;
}

void TimerCountdown::Start()
{
    m_mode = Mode::kOn;
    m_shown = m_time;
}

void TimerCountdown::StartTimer()
{
    m_mode = Mode::kCounting;
}

void TimerCountdown::Stop()
{
    m_mode = Mode::kOff;
    m_shown = m_time;
}

double TimerCountdown::Tick()
{
    if (m_mode != Mode::kCounting)
        return m_shown;
    // A shown 2.7 counts as 2: this tick gives 1, the next 0.
    const double count = std::trunc(m_shown);
    if (!(count > 0.0))
    {
        Stop();
        return std::isnan(count) ? 0.0 : count;
    }
    const double shown = count - 1.0;
    m_shown = shown;
    if (shown < 1.0)
        Stop();
    // Stop has already reset m_shown, so the local copy carries the final 0.
    return shown;
}
