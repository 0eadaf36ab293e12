/*
 * Gives a test its own folder for language files: construction creates it and makes it the current
 * language folder, destruction resets that setting and removes the folder. Files are put there
 * either as rows through the CSV writer or as raw UTF-16 text. Rows for such files can be built
 * from the text registry.
 */
#include "LanguageFolder.h"

#include "TestEnvironment.h"
#include "Utf16Fixture.h"

#include "common.wx/base/formats/CsvFields.h"
#include "common.wx/base/formats/CsvFileSequential.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/ResTextRegistry.h"

#include <wx/filename.h>

namespace testsupport
{
LanguageFolder::LanguageFolder() : m_path(wxString::FromUTF8(MakeTempDir("drevan-lang")))
{
    SetLanguageFolder(m_path);
}

LanguageFolder::~LanguageFolder()
{
    // Resets to an empty path, not to an earlier folder, so lifetimes of two instances must not
    // overlap.
    SetLanguageFolder(wxString());
    RemoveTree(m_path.utf8_string());
}

wxString LanguageFolder::FilePath(const wxString& name) const
{
    return wxFileName(m_path, name).GetFullPath();
}

wxString LanguageFolder::Write(const wxString& name, const std::vector<Row>& rows) const
{
    const wxString path = FilePath(name);
    qzx::CsvFileSequential file;
    file.SetSeparator(CsvDefaultSeparator);
    file.Create(path);
    for (const Row& row : rows)
    {
        for (const wxString& cell : row)
            file.WriteText(cell);
        file.EndLine();
    }
    file.Close();
    return path;
}

wxString LanguageFolder::WriteRaw(const wxString& name, const wxString& text) const
{
    const wxString path = FilePath(name);
    WriteUtf16File(path.utf8_string(), text);
    return path;
}

std::vector<LanguageFolder::Row> LanguageFolder::RegisteredRows(bool brand,
                                                                const std::vector<wxString>& prefixes)
{
    std::vector<Row> rows;
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        if ((text->GetContext() == "Brand") != brand)
            continue;
        Row row{text->GetEntryType(), text->GetContext(), text->GetKey(), text->GetDefaultText()};
        // An empty default stays empty in each further column: prefix "x:" turns "Open" into
        // "x:Open" but leaves "" as it is.
        for (const wxString& prefix : prefixes)
            row.push_back(text->GetDefaultText().empty() ? wxString() : prefix + text->GetDefaultText());
        rows.push_back(std::move(row));
    }
    return rows;
}
} // namespace testsupport
