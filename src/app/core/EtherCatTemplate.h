#pragma once
// The EtherCAT device description made from a template: every line with a process-data marker is
// replaced by one "Entry" block per mapped process datum.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>

enum class EtherCatMarker
{
    kNone,
    kInput,  // "<QzxInputEntry": parameters 0x20070 to 0x20077, Index "#x3000"
    kOutput, // "<QzxOutputEntry": parameters 0x20086 to 0x20089, Index "#x2000"
};

// The marker of a template line (input wins when both are present) and the text before it.
struct EtherCatMarkerLine
{
    EtherCatMarker marker = EtherCatMarker::kNone;
    wxString prefix;
};

// What the document knows of one process-data parameter: the name of its value (empty: not
// mapped) and its EtherCAT data type (empty: unknown).
struct EtherCatDatum
{
    wxString name;
    wxString dataType;
};

using EtherCatDatumLookup = std::function<EtherCatDatum(uint32_t parameterId)>;

EtherCatMarkerLine FindEtherCatMarker(const wxString& line);

// The seven lines of one "Entry" block, each beginning with the prefix; name and data type are
// escaped for XML.
void AppendEtherCatEntry(wxArrayString& out, const wxString& prefix, const wxString& index, uint32_t subIndex,
                         const wxString& name, const wxString& dataType);

// Copies the template lines into out, expanding the marker lines. Parameters without a name are
// skipped with their sub index. False when a mapped parameter has no data type: its id is
// returned in unknownId and out is incomplete.
bool ExpandEtherCatTemplate(const wxArrayString& templateLines, const EtherCatDatumLookup& lookup,
                            wxArrayString& out, uint32_t& unknownId);

// The lines of a text ended by CR LF, LF or CR; a line end at the end adds no empty line.
wxArrayString SplitTextLines(const wxString& text);
