/*
 * Compares the data's change count with the count last painted, and lets a tick counter shared by
 * all instances force repaints during sampling. OnTick sets the pending flag and OnPaint clears
 * it; unless the counter is restarted after a repaint, it stays at or above the divisor.
 */
#include "scope/core/ScopeRepaintRule.h"

int ScopeRepaintRule::s_tickCount = 0;

int ScopeRepaintRule::SlownessDivisor(double secondsPerDivision, uint64_t sampleCount)
{
    if (secondsPerDivision > 3600.0)
        return 10;
    if (secondsPerDivision > 600.0 || sampleCount > 20000)
        return 4;
    if (secondsPerDivision > 60.0 || sampleCount > 10000)
        return 2;
    return 0;
}

bool ScopeRepaintRule::OnTick(uint32_t changeCount, int state, double secondsPerDivision,
                              uint64_t sampleCount)
{
    const int divisor = SlownessDivisor(secondsPerDivision, sampleCount);
    ++s_tickCount;
    // A divisor of 0 is met by any tick, so short recordings repaint on each tick while sampling.
    if (changeCount == m_recordedCount && !(s_tickCount >= divisor && state == kStateSampling))
        return false;
    m_repaintPending = true;
    return true;
}

void ScopeRepaintRule::OnPaint(uint32_t changeCount)
{
    if (!m_repaintPending)
        return;
    m_recordedCount = changeCount;
    m_repaintPending = false;
}
