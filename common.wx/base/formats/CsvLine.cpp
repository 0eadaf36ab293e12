/*
 * Settles the separator before splitting, so that GetSeparator reports a detected one instead of
 * the empty argument.
 */
#include "common.wx/base/formats/CsvLine.h"

CsvLine::CsvLine(const wxString& line, const wxString& separator, const wxString& quote)
    : m_separator(separator), m_quote(quote)
{
    if (m_separator.empty())
        m_separator = DetectCsvSeparator(line, m_quote);
    SplitCsvLine(line, m_fields, m_separator, m_quote);
}
