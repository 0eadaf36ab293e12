#pragma once
// Conversions between drive encodings and numbers or texts: float bits, IPv4 addresses, durations.
#include <wx/string.h>

#include <cstdint>

// The 32 bits of a float as an unsigned integer, and back; the double is rounded to the nearest
// integer and clamped first (NaN gives 0).
uint32_t FloatBitsToUInt(float value);
float UIntToFloatBits(double value);

// "%d.%d.%d.%d" of the four bytes of the 32-bit value (clamped), most significant first.
wxString FormatIPv4(double value);
// Four decimal numbers of at most 255 separated by dots, most significant first; else NaN.
double ParseIPv4(const wxString& text);

// "h:mm:ss"; hours are not wrapped at 24.
wxString FormatDuration(uint32_t seconds);
