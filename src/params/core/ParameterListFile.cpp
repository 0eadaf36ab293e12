/*
 * Reads a semicolon-separated list in three stages: check the first line, skip to the line with
 * index 0, then collect rows. Read does not call ParseIndex, so a row's index text may still be no
 * valid number.
 */
#include "params/core/ParameterListFile.h"

#include "common.wx/base/formats/CsvTextFile.h"

#include <wx/convauto.h>
#include <wx/fontenc.h>

namespace
{
wxString StripTrailing(const wxString& text)
{
    wxString stripped(text);
    stripped.Trim(true);
    return stripped;
}
} // namespace

ParameterListFile::Outcome ParameterListFile::Read(const wxString& path)
{
    m_rows.clear();
    qzx::CsvTextFile file(path, wxS(";"), wxS("\""));
    if (!file.Open(wxConvAuto(wxFONTENCODING_CP1252)))
        return Outcome::kCannotOpen;
    bool started = false;
    size_t line = 0;
    wxArrayString fields;
    while (!file.Eof())
    {
        // Counted before anything is skipped, so skipped lines count too.
        ++line;
        fields.clear();
        if (!file.ReadFields(fields) || fields.size() < kFieldCount)
            continue;
        const wxString first = StripTrailing(fields[0]);
        if (!started)
        {
            if (line == 1 && !first.StartsWith(wxS("PLK")))
            {
                m_rows.clear();
                return Outcome::kInvalidFormat;
            }
            // Compared as text, so "00" does not start the data. The "0" line itself falls through
            // and becomes the first row.
            if (first != wxS("0"))
                continue;
            started = true;
        }
        if (first.empty())
            continue;
        ParameterListRow row;
        row.line = line;
        row.index = first;
        // Fields past the fourteenth are dropped.
        for (size_t i = 1; i < kFieldCount; ++i)
            row.columns.push_back(fields[i]);
        m_rows.push_back(std::move(row));
    }
    file.Close();
    return started ? Outcome::kOk : Outcome::kNoDataStart;
}

bool ParameterListFile::ParseIndex(const wxString& text, uint32_t& index)
{
    if (text.empty())
        return false;
    uint32_t value = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return false;
        // Cannot overflow: value is at most 65535 before this step, so the result is at most
        // 655359.
        value = value * 10 + uint32_t(c.GetValue() - '0');
        if (value > kMaxIndex)
            return false;
    }
    // Written only on success; otherwise the caller's index keeps its value.
    index = value;
    return true;
}
