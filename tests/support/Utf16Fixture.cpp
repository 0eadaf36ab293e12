/*
 * Writes text fixtures as UTF-16LE behind a byte-order mark; the UTF-8 variant converts line ends
 * first, then hands over to the other.
 */
#include "Utf16Fixture.h"

#include "FileBytes.h"

#include "common.wx/base/system/Utf16Text.h"

namespace testsupport
{
bool WriteUtf16Fixture(const std::string& path, const std::string& utf8Text)
{
    wxString text = wxString::FromUTF8(utf8Text);
    text.Replace("\n", "\r\n");
    return WriteUtf16File(path, text);
}

bool WriteUtf16File(const std::string& path, const wxString& text)
{
    return WriteFileBytes(path, "\xFF\xFE" + qzx::ToUtf16LE(text));
}
} // namespace testsupport
