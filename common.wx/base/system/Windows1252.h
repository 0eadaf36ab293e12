#pragma once
// Windows-1252 ("ANSI") texts: drive records and files without a byte-order mark.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The character of one byte.
wchar_t Windows1252ToUnicode(uint8_t byte);

// The bytes as text; bytes without a character of their own keep their C1 code point.
wxString DecodeWindows1252(const uint8_t* bytes, size_t n);

// The text as bytes; a character the code page lacks becomes '?'.
std::string EncodeWindows1252(const wxString& text);
