#pragma once
#include <wx/datetime.h>

#include <cstdint>

// A file time (100 ns since 1601-01-01 UTC, given as its low and high 32 bits) as a
// date and time, shown in the local time zone with milliseconds; wxInvalidDateTime
// when the value is beyond the range of a file time (above 2^63 - 1).
wxDateTime FileTimeToDateTime(uint32_t low, uint32_t high);
