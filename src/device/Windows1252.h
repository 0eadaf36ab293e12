#pragma once
// Texts inside drive records are Windows-1252 in both directions.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes as text; bytes without a character of their own keep their C1 code point.
wxString DecodeWindows1252(const uint8_t* bytes, size_t n);

// The text as bytes; a character the code page lacks becomes '?'.
std::string EncodeWindows1252(const wxString& text);
