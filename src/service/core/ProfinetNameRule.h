#pragma once
// The rules a PROFINET station name must follow before it is written to the drive.
#include <wx/string.h>

#include <cstddef>

enum class ProfinetNameFault
{
    kNone,
    kEmpty,            // "Invalid PROFINET name"
    kTooLong,          // more than 127 characters
    kInvalidChar,      // not a-z, 0-9, "-" or "."; position set
    kInvalidFirstChar, // "-", "." or a digit
    kInvalidLastChar,  // "-" or "."
    kPortName,         // "port-" with three digits and "-"
    kTooManyLabels,    // a fourth dot
    kSubTooLong,       // a label longer than its slot
    kInvalidSubstring, // two dots in a row
};

struct ProfinetNameCheck
{
    ProfinetNameFault fault = ProfinetNameFault::kNone;
    size_t position = 0; // 1-based, for kInvalidChar
};

constexpr size_t kMaxProfinetNameLength = 127;

// The first rule the name fails, in the rules' order.
ProfinetNameCheck CheckProfinetName(const wxString& name);
// The message of the failed rule; empty when the name passes.
wxString ProfinetNameMessage(const ProfinetNameCheck& check);
