#pragma once
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// The texts printf writes for "%lld", "%llu" and "%.14g" in the calling thread's locale, made
// without parsing a format string: the common number texts of property values and files.
wxString FormatInteger(int64_t value);
wxString FormatUnsigned(uint64_t value);
// printf's "%<width>lld", or "%0<width>lld" with zeros: padded on the left to at least the width
// (at most 24), zeros after the sign.
wxString FormatPaddedInteger(int64_t value, int width, bool zeros);
// Fourteen significant digits, "nan" and "inf" as printf gives them; a locale whose decimal point
// is not "." gets the text of printf itself.
wxString FormatDouble14g(double value);

// The same texts, zero-terminated into a buffer of kPlainNumberTextSize characters; the length.
// 0 for a text that only printf makes (a decimal point other than "."): take the forms above.
constexpr size_t kPlainNumberTextSize = 32;
size_t FormatInteger(int64_t value, wxChar* out);
size_t FormatUnsigned(uint64_t value, wxChar* out);
size_t FormatDouble14g(double value, wxChar* out);
