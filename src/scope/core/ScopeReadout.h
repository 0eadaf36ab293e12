#pragma once
// The diagram's time texts: the start and end of the time axis, and the tooltip read-out (the time
// and every used channel's value at the sample under the mouse, or the mouse time rounded to the
// sample grid over the rest of the plot).
#include "common.wx/base/numbers/TimeDisplayFormat.h"

#include <wx/string.h>

#include <cstdint>

class ScopeDisplayData;

class ScopeReadout
{
public:
    // Seconds as the whole milliseconds shown for a sample.
    static int32_t SampleTimeMs(double seconds);
    // Seconds as whole milliseconds rounded to the grid of the sample interval; the milliseconds
    // unrounded when the interval is not a positive finite number.
    static int32_t GridTimeMs(double seconds, double interval);

    // The texts at the two ends of the time axis, both in one mode: the clock when either end needs
    // it in the format's automatic mode, so that "0:00" and "1:00" stand together, not "0.00 s".
    struct AxisTexts
    {
        wxString start;
        wxString end;
    };
    static AxisTexts TimeAxisTexts(double startSeconds, double endSeconds, const TimeDisplayFormat& format);

    // The read-out at the client point (x, y) over the plot (plotX, plotY, plotWidth, plotHeight),
    // after the data's Update for that plot; empty when the point lies outside the plot and on no
    // sample (the tooltip is then removed).
    static wxString Text(const ScopeDisplayData& data, int x, int y, int plotX, int plotY, int plotWidth,
                         int plotHeight, const TimeDisplayFormat& format);
};
