#pragma once
#include <wx/string.h>

#include <cstdint>

// How a time in milliseconds is shown (FormatTime).
struct TimeDisplayFormat
{
    // 0 automatic (seconds inside the range, else clock), 1 seconds with unit, 2 (or any other) clock.
    int32_t mode = 0;
    uint32_t secondsDecimals = 2;
    uint32_t clockDecimals = 0;
    wxString secondsUnit = " s";
    wxString clockSeparator = ":";
    // The automatic mode shows seconds for lower < ms < upper.
    int32_t autoLowerMs = -60000;
    int32_t autoUpperMs = 60000;
};
