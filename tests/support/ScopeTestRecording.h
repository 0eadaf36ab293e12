#pragma once
// Recordings for the oscilloscope tests: up to four channels in the tests' colours, samples
// added with a test clock.
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common/ScopeRawData.h"

#include <cmath>
#include <vector>

namespace scopetest
{
constexpr uint64_t kStart = 133000000000000000ULL; // 2022-06-18 04:26:40 UTC
inline uint64_t g_now = kStart;
inline uint64_t TestClock()
{
    return g_now;
}

inline const ColourValue kColours[4] = {ColourValue(255, 0, 0), ColourValue(0, 0, 255),
                                        ColourValue(0, 160, 0), ColourValue(200, 0, 200)};

// Channels 0 .. channels - 1 in use, named "Channel <n>" in volts, 1 per division.
inline void SetUpChannels(ScopeDisplayData& display, qz::ScopeRawData& raw, int channels)
{
    raw.ResetChannelIds(-1);
    raw.SetClock(TestClock);
    for (int slot = 0; slot < channels; ++slot)
    {
        display.SetChannelId(uint32_t(slot), 100 + slot);
        ScopeChannelInfo info(wxString::Format("Channel %d", slot + 1), "V", 2, kColours[slot]);
        info.SetPerDiv("1 V/div");
        display.SetChannelInfo(uint32_t(slot), info);
        display.SetPerDiv(1.0, uint32_t(slot));
    }
}

// Samples every interval seconds; value(sample, slot).
template <class Value>
void AddSamples(qz::ScopeRawData& raw, int count, double interval, int channels, Value value)
{
    std::vector<double> values(size_t(channels), 0.0);
    for (int n = 0; n < count; ++n)
    {
        g_now = kStart + uint64_t(std::llround(n * interval * 1e7));
        for (int slot = 0; slot < channels; ++slot)
            values[size_t(slot)] = value(n, slot);
        raw.AddRecord(values);
    }
}
} // namespace scopetest
