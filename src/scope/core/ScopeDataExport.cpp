/*
 * Write is the entry point: it creates the file, sends the two header lines field by field through
 * the sequential CSV writer and then appends the samples as one raw block that the display data
 * formats itself. Both halves use the separator and quote held by the writer, so SetSeparator has
 * to come before the body is built. Errors are collected in one flag and returned, together with
 * the result of closing.
 */
#include "scope/core/ScopeDataExport.h"

#include "common.wx/base/formats/CsvFileSequential.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "scope/core/ScopeTexts.h"

wxString ScopeDataExport::Separator(int filterIndex)
{
    return filterIndex == kExcelEntry ? wxString(wxS("\t")) : wxString(wxS(","));
}

wxArrayString ScopeDataExport::FirstLine(const ScopeDisplayData& data)
{
    wxArrayString fields;
    const wxDateTime start = data.GetStartTime();
    if (start.IsValid())
        fields.Add(start.Format(wxS("%x %X")));
    fields.Add(data.GetComment());
    return fields;
}

wxArrayString ScopeDataExport::SecondLine(const ScopeDisplayData& data)
{
    wxArrayString fields;
    fields.Add(ScopeTexts::Timestamp.GetText());
    for (uint32_t slot : data.GetValidChannels())
    {
        const ScopeChannelInfo& info = data.GetChannelInfo(slot);
        wxString field = info.GetName();
        if (!info.GetUnit().empty())
            field << wxS(" [") << info.GetUnit() << wxS("]");
        fields.Add(field);
    }
    return fields;
}

bool ScopeDataExport::Write(const ScopeDisplayData& data, const wxString& path, int filterIndex)
{
    qzx::CsvFileSequential file;
    file.SetSeparator(Separator(filterIndex));
    if (!file.Create(path))
        return false;
    bool written = true;
    for (const wxArrayString& line : {FirstLine(data), SecondLine(data)})
    {
        // The call stands left of && so that every field is still written after an earlier
        // failure; the flag only remembers that something failed.
        for (const wxString& field : line)
            written = file.WriteField(field) && written;
        written = file.EndLine() && written;
    }
    // The sample lines end in CR LF like the header lines.
    wxString body = data.ExportCsv(file.GetSeparator(), file.GetQuote());
    // Every LF gains a CR, so the exported text has to carry bare LFs: a CR LF in it would become
    // CR CR LF.
    body.Replace(wxS("\n"), wxS("\r\n"));
    written = file.WriteRaw(body) && written;
    return file.Close() && written;
}
