#pragma once
// The firmware version number of the version text a file stores ("03.86").
#include <wx/string.h>

#include <cstdint>

// A text of exactly five characters gives major x 65536 + minor: position 0 (when a digit) adds
// ten majors, positions 1, 3 and 4 must be digits or the result is 0xFFFFFFFF; position 2 is not
// examined. Any other length gives current unchanged.
uint32_t ParseFirmwareVersionText(const wxString& text, uint32_t current);
