#pragma once
#include "common.wx/base/formats/CsvFields.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// The fields of one CSV line. An empty separator is detected from the line.
class CsvLine
{
public:
    CsvLine() = default;
    CsvLine(const wxString& line, const wxString& separator, const wxString& quote);

    wxArrayString GetFields() const { return m_fields; }
    const wxString& GetSeparator() const { return m_separator; }
    const wxString& GetQuote() const { return m_quote; }

private:
    wxArrayString m_fields;
    wxString m_separator;
    wxString m_quote;
};
