/*
 * Turns the build's comma-separated version into the texts shown to users. GetVersionText and
 * GetBuildNumberText fetch the "FileVersion" value and pass it to the two formatters, which can
 * also be called with another value. A value that cannot be parsed gives a fixed German message
 * instead of an error code. For "2, 3, 1, 45" the texts are "2.03a" and "45".
 */
#include "common.wx/base/system/ProgramVersion.h"

#include "DrevanVersion.h"

namespace
{
const wxString& VersionMissingText()
{
    static const wxString text = wxString::FromUTF8("Version nicht verfügbar!");
    return text;
}

const wxString& BuildMissingText()
{
    static const wxString text = wxString::FromUTF8("Buildnummer nicht verfügbar!");
    return text;
}

// A whole decimal number; leading blanks are allowed, nothing may follow it.
bool ToWholeNumber(const wxString& text, long& value)
{
    return !text.empty() && text.ToLong(&value, 10);
}
} // namespace

wxString GetVersionString(const wxString& name)
{
    if (name == wxS("FileVersion") || name == wxS("ProductVersion"))
        return wxS(DREVAN_VERSION_TEXT);
    return VersionMissingText();
}

wxString FormatVersionText(const wxString& fileVersion)
{
    const wxString a = fileVersion.BeforeFirst(',');
    // AfterFirst gives an empty text when there is no comma, and ToWholeNumber refuses that, so
    // fewer than three fields end in the message.
    const wxString rest = fileVersion.AfterFirst(',');
    const wxString b = rest.BeforeFirst(',');
    const wxString c = rest.AfterFirst(',').BeforeFirst(',');
    long major = 0, minor = 0, revision = 0;
    if (fileVersion.empty() || !ToWholeNumber(a, major) || !ToWholeNumber(b, minor) ||
        !ToWholeNumber(c, revision))
        return VersionMissingText();

    wxString text = wxString::Format(wxS("%d.%02d"), static_cast<int>(major), static_cast<int>(minor));
    // Revision 5 gives "e", and so does 305, because 305 % 300 is 5. The Greek suffixes test the
    // revision itself: 105 gives α5, 205 gives β5. A revision such as 0, 27 or 300 gets no suffix.
    const long r = revision % 300;
    if (r >= 1 && r <= 26)
        text += wxUniChar(static_cast<wxUint32>(96 + r));
    else if (revision >= 100 && revision <= 199)
        text += wxString::Format(wxS("\u03B1%d"), static_cast<int>(revision - 100));
    else if (revision >= 200 && revision <= 299)
        text += wxString::Format(wxS("\u03B2%d"), static_cast<int>(revision - 200));
    return text;
}

wxString FormatBuildNumberText(const wxString& fileVersion)
{
    long build = 0;
    // Without a comma AfterLast returns the whole text, so a lone number is taken as the build.
    if (fileVersion.empty() || !ToWholeNumber(fileVersion.AfterLast(','), build))
        return BuildMissingText();
    return wxString::Format(wxS("%d"), static_cast<int>(build));
}

wxString GetVersionText()
{
    return FormatVersionText(GetVersionString(wxS("FileVersion")));
}

wxString GetBuildNumberText()
{
    return FormatBuildNumberText(GetVersionString(wxS("FileVersion")));
}
