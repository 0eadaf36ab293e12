/*
 * Loads a whole file into m_file and reads it through m_readIndex, which ReadLine advances. DoOpen
 * settles the separator and joins the lines of quoted fields before the first read, so that one
 * stored line is one record. Fields being written gather in m_pending until EndLine moves them to
 * the lines in memory.
 */
#include "common.wx/base/formats/CsvTextFile.h"

#include "common.wx/base/formats/CsvFields.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <utility>
#include <vector>

namespace qzx
{
CsvTextFile::~CsvTextFile()
{
    DoClose();
}

void CsvTextFile::Reset()
{
    m_file.Clear();
    m_pending.clear();
    m_readIndex = 0;
}

bool CsvTextFile::Exists()
{
    return wxFileName::FileExists(m_fileName);
}

bool CsvTextFile::IsOpened()
{
    return m_file.IsOpened();
}

bool CsvTextFile::Eof()
{
    return m_readIndex >= m_file.GetLineCount();
}

bool CsvTextFile::WriteField(const wxString& text)
{
    if (!m_pending.empty())
        m_pending += m_separator;
    m_pending += QuoteCsvField(EscapeCsvField(m_quote, text), m_separator, m_quote);
    return true;
}

bool CsvTextFile::WriteText(const wxString& text)
{
    return WriteField(PrefixText(text));
}

bool CsvTextFile::EndLine()
{
    m_file.AddLine(m_pending);
    m_pending.clear();
    return true;
}

// Returns true even past the last line, where the fields come back empty just as for a blank line;
// a reading loop has to test Eof.
bool CsvTextFile::ReadFields(wxArrayString& fields)
{
    SplitCsvLine(ReadLine(), fields, m_separator, m_quote);
    return true;
}

wxString CsvTextFile::ReadLine()
{
    if (m_readIndex >= m_file.GetLineCount())
        return wxString();
    return m_file.GetLine(m_readIndex++);
}

bool CsvTextFile::DoOpen(const wxMBConv& conv)
{
    {
        wxLogNull quiet;
        if (!m_file.Open(m_fileName, conv))
            return false;
    }
    m_pending.clear();
    m_readIndex = 0;
    // Detected once, from the first line, so that all lines are split alike. The result is stored,
    // and a later Open of another file keeps it unless the separator is set to empty again.
    if (m_separator.empty() && m_file.GetLineCount() > 0)
        m_separator = DetectCsvSeparator(m_file.GetLine(0), m_quote);
    JoinContinuationLines();
    return true;
}

void CsvTextFile::JoinContinuationLines()
{
    // A line with an odd number of quotes takes the following lines, joined by "\n", until its
    // count is even. Built in one pass, so that a stray quote costs linear time.
    if (m_quote.length() != 1)
        return;
    const wxUniChar quote = m_quote[0];
    const auto countQuotes = [quote](const wxString& line)
    {
        size_t n = 0;
        for (wxString::const_iterator c = line.begin(); c != line.end(); ++c)
            n += *c == quote;
        return n;
    };
    const size_t count = m_file.GetLineCount();
    size_t first = 0;
    // Finds the first line that needs joining, so that a file without one is not rebuilt. The last
    // line is left out because nothing follows it.
    while (first + 1 < count && !HasOpenCsvQuote(m_file.GetLine(first), m_quote))
        ++first;
    if (first + 1 >= count)
        return;

    std::vector<std::pair<wxString, wxTextFileType>> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count;)
    {
        wxString line = m_file.GetLine(i);
        const wxTextFileType type = m_file.GetLineType(i);
        size_t quotes = countQuotes(line);
        ++i;
        if (HasOpenCsvQuote(line, m_quote))
        {
            // The lines a,"b and c",d hold one quote each and become a,"b\nc",d with two. The "\n"
            // is added as backslash and letter, which UnescapeCsvField later turns into a real
            // line feed.
            while (quotes % 2 == 1 && i < count)
            {
                line += wxS("\\n");
                line += m_file.GetLine(i);
                quotes += countQuotes(m_file.GetLine(i));
                ++i;
            }
        }
        lines.emplace_back(std::move(line), type);
    }
    // Replaces the lines in memory only; the file on disk keeps its line breaks.
    m_file.Clear();
    for (auto& line : lines)
        m_file.AddLine(line.first, line.second);
}

// wxTextFile refuses to create a file that already exists, so the result is false then.
bool CsvTextFile::DoCreate()
{
    bool created;
    {
        wxLogNull quiet;
        created = m_file.Create(m_fileName);
    }
    m_pending.clear();
    m_readIndex = 0;
    return created;
}

// Closing twice is harmless: the second call finds nothing open and returns true.
bool CsvTextFile::DoClose()
{
    if (!m_file.IsOpened())
        return true;
    if (!m_pending.empty())
        EndLine();
    return m_file.Close();
}
} // namespace qzx
