#pragma once
#include <wx/string.h>

#include <string>

namespace testsupport
{
// Writes the UTF-8 text as the program's text files are: byte-order mark FF FE, UTF-16LE, every
// "\n" as CR LF. False on failure.
bool WriteUtf16Fixture(const std::string& path, const std::string& utf8Text);
// Writes the byte-order mark FF FE and the text as UTF-16LE, exactly as given. False on failure.
bool WriteUtf16File(const std::string& path, const wxString& text);
} // namespace testsupport
