#pragma once
// A parameter-list import file ("Paraconfig" or "HMI config"): semicolon-separated lines, the
// first one beginning "PLK" when it is a full line, the data starting at the first full line
// whose index is "0". A full line has at least 14 fields: the index and 13 property columns.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// One data row: its line number (from 1), the index text without trailing blanks (never empty)
// and the texts of the 13 property columns.
struct ParameterListRow
{
    size_t line = 0;
    wxString index;
    wxArrayString columns;
};

class ParameterListFile
{
public:
    enum class Outcome
    {
        kOk,
        kCannotOpen,    // E1003
        kInvalidFormat, // E601: a full first line not beginning "PLK"
        kNoDataStart,   // E603: no full line with index "0"
    };
    static constexpr size_t kFieldCount = 14;
    static constexpr size_t kColumnCount = 13;
    static constexpr uint32_t kMaxIndex = 65535;

    // Reads the file: a byte-order mark or valid UTF-8 decides the encoding, else Windows-1252.
    Outcome Read(const wxString& path);

    const std::vector<ParameterListRow>& GetRows() const { return m_rows; }

    // The index of a row: a decimal number not above 65535; false otherwise.
    static bool ParseIndex(const wxString& text, uint32_t& index);

private:
    std::vector<ParameterListRow> m_rows;
};
