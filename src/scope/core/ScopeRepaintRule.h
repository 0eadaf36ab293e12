#pragma once
// When the diagram's update timer repaints: at once after a change of the display data, else while
// the drive records on every d-th tick, d growing with the time base and the recording's length.
// The repaint flag stays set from the tick that asks for a repaint to the paint that shows it, so
// that the paint records the change count it drew even when it comes later than the request.
#include <cstdint>

class ScopeRepaintRule
{
public:
    // The divisor d of the ticks: 10 over 3600 s per division; 4 over 600 s or 20,000 samples;
    // 2 over 60 s or 10,000 samples; 0 below.
    static int SlownessDivisor(double secondsPerDivision, uint64_t sampleCount);

    // One timer tick; true when the panel must repaint (the flag is then set). Counts the tick in the
    // counter shared by all diagram panels.
    bool OnTick(uint32_t changeCount, int state, double secondsPerDivision, uint64_t sampleCount);
    // A paint that drew the data with this change count: recorded when a tick asked for it.
    void OnPaint(uint32_t changeCount);
    // After the repaint a tick asked for (and its read-out): the shared counter starts again.
    static void RestartTicks() { s_tickCount = 0; }

    bool IsRepaintPending() const { return m_repaintPending; }
    uint32_t GetRecordedCount() const { return m_recordedCount; }
    static int GetTickCount() { return s_tickCount; }

private:
    static constexpr int kStateSampling = 3;

    static int s_tickCount;
    uint32_t m_recordedCount = 0;
    bool m_repaintPending = false;
};
