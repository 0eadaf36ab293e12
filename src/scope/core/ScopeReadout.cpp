/*
 * Converts times in seconds to whole milliseconds and formats them for the axis ends and the mouse
 * tooltip. Text first looks for a sample under the mouse and lists the channel values there;
 * failing that, it interpolates a time from the pixel position and snaps it to the sample grid.
 * Every conversion ends in ClampMs, so out-of-range times stop at the int32_t limits.
 */
#include "scope/core/ScopeReadout.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/numbers/TimeText.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "scope/core/ScopeTexts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kClockMode = 2;

int32_t ClampMs(double ms)
{
    // std::clamp would let NaN through, and converting NaN to an integer is undefined. Infinities
    // need no such case, as they clamp to a limit.
    if (std::isnan(ms))
        return 0;
    return int32_t(std::clamp(ms, double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

int32_t ScopeReadout::SampleTimeMs(double seconds)
{
    // The small offset lifts values that rounding errors left just under a whole millisecond:
    // 1.9999 ms becomes 2, while 1.9 ms still gives 1.
    return ClampMs(std::floor(seconds * 1000.0 + 0.0005));
}

int32_t ScopeReadout::GridTimeMs(double seconds, double interval)
{
    const double ms = std::floor(seconds * 1000.0);
    if (!std::isfinite(interval) || interval <= 0.0)
        return ClampMs(ms);
    // Rounds to the nearest multiple of the interval, then to a whole millisecond. With 0.0234 s
    // and an interval of 0.004 s, ms is 23, 5.75 intervals round to 6, and the result is 24.
    return ClampMs(std::floor(std::floor(ms * 0.001 / interval + 0.5) * 1000.0 * interval + 0.5));
}

ScopeReadout::AxisTexts ScopeReadout::TimeAxisTexts(double startSeconds, double endSeconds,
                                                    const TimeDisplayFormat& format)
{
    const int32_t startMs = SampleTimeMs(startSeconds);
    const int32_t endMs = SampleTimeMs(endSeconds);
    int32_t startMode = format.mode;
    int32_t endMode = format.mode;
    AxisTexts texts{FormatTime(startMs, format, &startMode), FormatTime(endMs, format, &endMode)};
    if (startMode != endMode)
    {
        TimeDisplayFormat clock = format;
        clock.mode = kClockMode;
        texts.start = FormatTime(startMs, clock);
        texts.end = FormatTime(endMs, clock);
    }
    return texts;
}

wxString ScopeReadout::Text(const ScopeDisplayData& data, int x, int y, int plotX, int plotY, int plotWidth,
                            int plotHeight, const TimeDisplayFormat& format)
{
    const wxString prefix = ScopeTexts::Time.GetText() + wxS(" = ");
    const int64_t sample = data.FindSampleByPixelX(x - plotX);
    // A sample hit is tested before the plot bounds, so it also counts for a point outside the
    // plot.
    if (sample >= 0)
    {
        wxString text = prefix + FormatTime(SampleTimeMs(data.GetSampleTime(sample)), format);
        for (uint32_t slot : data.GetValidChannels())
        {
            const ScopeChannelInfo& info = data.GetChannelInfo(slot);
            text << wxS("\n") << info.GetName() << wxS(" = ")
                 << FormatDouble(data.GetValue(slot, sample), info.GetPrecision(), -1, wxString(),
                                 info.GetUnit());
        }
        return text;
    }
    if (plotWidth <= 0 || x < plotX || x >= plotX + plotWidth || y < plotY || y >= plotY + plotHeight)
        return wxString();
    const double left = data.GetLeftTime();
    // Linear from the left to the right edge: 50 pixels into a 200 pixel plot showing 10 s to 20 s
    // gives 12.5 s. The width check above also prevents a division by zero.
    const double seconds = left + double(x - plotX) * (data.GetRightTime() - left) / plotWidth;
    return prefix + FormatTime(GridTimeMs(seconds, data.GetSampleInterval()), format);
}
