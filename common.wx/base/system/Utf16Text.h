#pragma once
#include <wx/string.h>

#include <cstddef>
#include <string>

namespace qzx
{
// wxString holds UTF-32 here; files and payloads hold UTF-16LE. These convert between the two.

// Appends the text as UTF-16LE code units, two bytes each; characters above U+FFFF become
// surrogate pairs.
void AppendUtf16LE(std::string& out, const wxString& text);
// The same for length characters of a text's own buffer (wxString::wx_str()).
void AppendUtf16LE(std::string& out, const wxStringCharType* chars, size_t length);
std::string ToUtf16LE(const wxString& text);

// Decodes UTF-16LE code units up to the first zero unit or the end of the bytes. An odd last byte
// is ignored; an unpaired surrogate becomes U+FFFD.
wxString FromUtf16LE(const void* data, size_t bytes);
} // namespace qzx
