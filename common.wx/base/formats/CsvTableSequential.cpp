/*
 * Builds the text by appending and reads it through a separate position, in two stages: ReadLine
 * cuts at the line end, then SplitCsvLine cuts that line at the separator.
 */
#include "common.wx/base/formats/CsvTableSequential.h"

#include "common.wx/base/formats/CsvFields.h"

namespace qzx
{
void CsvTableSequential::Clear()
{
    m_text.clear();
    m_lineStart = true;
}

void CsvTableSequential::AddField(const wxString& text)
{
    if (!m_lineStart)
        m_text += m_separator;
    // The line end counts as special, so a field containing it is quoted and ReadLine does not cut
    // there.
    m_text += QuoteCsvField(EscapeCsvField(m_quote, text), m_separator + m_lineEnd, m_quote);
    m_lineStart = false;
}

void CsvTableSequential::EndLine()
{
    m_text += m_lineEnd;
    m_lineStart = true;
}

void CsvTableSequential::AddLine(CsvLine line)
{
    if (!m_lineStart)
        EndLine();
    const wxArrayString fields = line.GetFields();
    for (const wxString& field : fields)
        AddField(field);
    EndLine();
}

wxString CsvTableSequential::ReadLine()
{
    SkipCsvChars(m_text, m_readPos, m_lineEnd);
    if (m_readPos >= m_text.length())
        return wxString();
    // Treats the line as one raw field with the line end as separator; its quotes stay in place
    // for SplitCsvLine.
    wxString line = ReadRawCsvField(m_text, m_readPos, m_lineEnd, m_quote);
    SkipCsvChars(m_text, m_readPos, m_lineEnd);
    return line;
}

bool CsvTableSequential::ReadFields(wxArrayString& fields)
{
    if (IsAtEnd())
        return false;
    SplitCsvLine(ReadLine(), fields, m_separator, m_quote);
    return true;
}
} // namespace qzx
