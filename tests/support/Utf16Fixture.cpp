#include "Utf16Fixture.h"

#include "FileBytes.h"

#include "common.wx/base/Utf16Text.h"

#include <wx/string.h>

namespace testsupport
{
bool WriteUtf16Fixture(const std::string& path, const std::string& utf8Text)
{
    wxString text = wxString::FromUTF8(utf8Text);
    text.Replace("\n", "\r\n");
    return WriteFileBytes(path, "\xFF\xFE" + qzx::ToUtf16LE(text));
}
} // namespace testsupport
