/*
 * Turns a template into a device description line by line. ExpandEtherCatTemplate looks for a
 * marker in each line, asks the caller's lookup for the data of each parameter in the marker's
 * range and appends an entry for those that are mapped. SplitTextLines makes such a line array
 * from a text.
 */
#include "app/core/EtherCatTemplate.h"

#include "app/core/XmlTextEscape.h"

namespace
{
const wxString kInputMarker = wxS("<QzxInputEntry");
const wxString kOutputMarker = wxS("<QzxOutputEntry");

// One marker's block of parameters; both ends belong to the range, and all its entries share the
// index.
struct ProcessDataRange
{
    uint32_t firstId;
    uint32_t lastId;
    const wxChar* index;
};

constexpr ProcessDataRange kInputRange{0x20070, 0x20077, wxS("#x3000")};
constexpr ProcessDataRange kOutputRange{0x20086, 0x20089, wxS("#x2000")};
constexpr uint32_t kFirstSubIndex = 3;
} // namespace

EtherCatMarkerLine FindEtherCatMarker(const wxString& line)
{
    EtherCatMarkerLine found;
    int position = line.Find(kInputMarker);
    if (position != wxNOT_FOUND)
        found.marker = EtherCatMarker::kInput;
    else if ((position = line.Find(kOutputMarker)) != wxNOT_FOUND)
        found.marker = EtherCatMarker::kOutput;
    else
        return found;
    // The text before the marker, usually the indentation, is repeated before each generated line.
    // Whatever follows the marker on its line is dropped.
    found.prefix = line.Left(static_cast<size_t>(position));
    return found;
}

void AppendEtherCatEntry(wxArrayString& out, const wxString& prefix, const wxString& index, uint32_t subIndex,
                         const wxString& name, const wxString& dataType)
{
    out.Add(prefix + wxS("<Entry>"));
    out.Add(prefix + wxS("\t<Index>") + index + wxS("</Index>"));
    out.Add(prefix +
            wxString::Format(wxS("\t<SubIndex>%lu</SubIndex>"), static_cast<unsigned long>(subIndex)));
    out.Add(prefix + wxS("\t<BitLen>32</BitLen>"));
    out.Add(prefix + wxS("\t<Name>") + EscapeXmlText(name) + wxS("</Name>"));
    out.Add(prefix + wxS("\t<DataType>") + EscapeXmlText(dataType) + wxS("</DataType>"));
    out.Add(prefix + wxS("</Entry>"));
}

bool ExpandEtherCatTemplate(const wxArrayString& templateLines, const EtherCatDatumLookup& lookup,
                            wxArrayString& out, uint32_t& unknownId)
{
    for (const wxString& line : templateLines)
    {
        const EtherCatMarkerLine marker = FindEtherCatMarker(line);
        if (marker.marker == EtherCatMarker::kNone)
        {
            // Lines without a marker pass through unchanged, so the order of the template is kept.
            out.Add(line);
            continue;
        }
        const ProcessDataRange& range = marker.marker == EtherCatMarker::kInput ? kInputRange : kOutputRange;
        for (uint32_t id = range.firstId; id <= range.lastId; ++id)
        {
            const EtherCatDatum datum = lookup(id);
            if (datum.name.empty())
                continue;
            if (datum.dataType.empty())
            {
                // Lines added so far stay in out, so the caller must discard it on false.
                unknownId = id;
                return false;
            }
            // The sub index follows the position in the range, not the number of entries written.
            // Input 0x20072 gets 3 + 2 = 5 even when 0x20071 is not mapped, so a gap never
            // renumbers the later entries.
            AppendEtherCatEntry(out, marker.prefix, range.index, kFirstSubIndex + (id - range.firstId),
                                datum.name, datum.dataType);
        }
    }
    return true;
}

wxArrayString SplitTextLines(const wxString& text)
{
    wxArrayString lines;
    wxString line;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c == '\r' || c == '\n')
        {
            lines.Add(line);
            line.clear();
            wxString::const_iterator next = it + 1;
            // Steps onto the LF of a CR LF pair so that the pair ends one line, not two. "a", CR
            // LF, LF, "b" gives "a", an empty line and "b".
            if (c == '\r' && next != text.end() && *next == '\n')
                it = next;
            continue;
        }
        line += c;
    }
    // A last line without a line end is still pending here.
    if (!line.empty())
        lines.Add(line);
    return lines;
}
