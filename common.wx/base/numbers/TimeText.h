#pragma once
#include "common.wx/base/numbers/TimeDisplayFormat.h"

#include <wx/string.h>

#include <cstdint>

// A time in milliseconds in the format's mode: seconds ("1.23 s") or clock ("1:02:03", "-0:05").
// The mode used (after the automatic choice) is stored in *modeUsed when given.
wxString FormatTime(int32_t ms, const TimeDisplayFormat& format, int32_t* modeUsed = nullptr);
// Milliseconds as seconds with up to 3 decimals, rounded; a value that rounds to zero shows no sign.
wxString FormatSeconds(int32_t ms, uint32_t decimals, bool leadingZero);
