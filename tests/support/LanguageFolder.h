#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

namespace testsupport
{
// A temporary folder that the language files are listed from while the object lives.
class LanguageFolder
{
public:
    using Row = std::vector<wxString>;

    LanguageFolder();
    ~LanguageFolder();
    LanguageFolder(const LanguageFolder&) = delete;
    LanguageFolder& operator=(const LanguageFolder&) = delete;

    const wxString& Path() const { return m_path; }
    wxString FilePath(const wxString& name) const;

    // Writes a language file as the library writes CSV files (UTF-16LE with byte-order mark,
    // CR LF); returns its full path.
    wxString Write(const wxString& name, const std::vector<Row>& rows) const;
    // Writes the text as UTF-16LE with byte-order mark, exactly as given.
    wxString WriteRaw(const wxString& name, const wxString& text) const;

    // One row per registered text (of context "Brand" or not), with the default text in the
    // first language column and prefix + default in each further one.
    static std::vector<Row> RegisteredRows(bool brand, const std::vector<wxString>& prefixes);

private:
    wxString m_path;
};
} // namespace testsupport
