#pragma once
// The samples of a recording as a CSV or text file: a line with the start date (when known) and the
// comment, a line with "Timestamp" and each used channel's name and unit, then one line per sample.
#include <wx/arrstr.h>
#include <wx/string.h>

class ScopeDisplayData;

class ScopeDataExport
{
public:
    // Entries of the export's file filter: Excel CSV (tab separated), CSV text, text.
    static constexpr int kExcelEntry = 0;

    // A tab for the Excel entry, a comma for the others.
    static wxString Separator(int filterIndex);
    // The fields of the first line: the start date as "%x %X" (local time) when known, the comment.
    static wxArrayString FirstLine(const ScopeDisplayData& data);
    // The fields of the second line: "Timestamp", then "name [unit]" (the bare name without unit)
    // of every used channel in slot order.
    static wxArrayString SecondLine(const ScopeDisplayData& data);
    // Writes the file; false when it cannot be created or written.
    static bool Write(const ScopeDisplayData& data, const wxString& path, int filterIndex);
};
