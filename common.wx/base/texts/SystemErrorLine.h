#pragma once
#include <wx/string.h>

#include <cstdint>

// The message followed, on a line of its own, by "System error #$1 - '$2'." for the system error
// code (an errno: its number as eight hex digits and "H", and its description); the message alone
// when the code is 0.
wxString AddSystemErrorLine(const wxString& message, uint32_t systemError);
