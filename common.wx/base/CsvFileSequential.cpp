/*
 * Writes fields one after another through an atomic writer and remembers two things between calls:
 * whether the line is still empty and whether any write failed. The first decides about
 * separators, the second whether closing commits or discards. A plain reader file serves opening,
 * rewinding and the end test, while reading fields yields nothing.
 */
#include "common.wx/base/CsvFileSequential.h"

#include "common.wx/base/CsvFields.h"
#include "common.wx/base/FileUtilities.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace qzx
{
// Saves as DoClose does, but the result is lost; call DoClose first to learn whether the file was
// saved.
CsvFileSequential::~CsvFileSequential()
{
    DoClose();
}

wxFile& CsvFileSequential::ActiveFile()
{
    return m_writer.IsOpened() ? m_writer.GetFile() : m_reader;
}

void CsvFileSequential::Reset()
{
    wxLogNull quiet;
    if (ActiveFile().IsOpened())
        ActiveFile().Seek(0);
    m_lineStart = true;
}

bool CsvFileSequential::Exists()
{
    return wxFileName::FileExists(m_fileName);
}

bool CsvFileSequential::IsOpened()
{
    return ActiveFile().IsOpened();
}

bool CsvFileSequential::Eof()
{
    wxLogNull quiet;
    return ActiveFile().Eof();
}

bool CsvFileSequential::Check(bool written)
{
    // The flag stays set until the next DoCreate, so one failed write in the middle is enough to
    // drop the file.
    if (!written)
        m_failed = true;
    return written;
}

bool CsvFileSequential::WriteSeparatorIfNeeded()
{
    if (m_lineStart)
        return true;
    return Check(WriteUtf16Text(ActiveFile(), m_separator));
}

bool CsvFileSequential::WriteField(const wxString& text)
{
    if (!WriteSeparatorIfNeeded())
        return false;
    m_lineStart = false;
    return Check(
        WriteUtf16Text(ActiveFile(), QuoteCsvField(EscapeCsvField(m_quote, text), m_separator, m_quote)));
}

bool CsvFileSequential::WriteText(const wxString& text)
{
    return WriteField(PrefixText(text));
}

bool CsvFileSequential::WriteRaw(const wxString& text)
{
    // Leaves m_lineStart alone: after raw text at the start of a line, the next field gets no
    // separator.
    return WriteSeparatorIfNeeded() && Check(WriteUtf16Text(ActiveFile(), text));
}

bool CsvFileSequential::EndLine()
{
    if (!Check(WriteUtf16LineEnd(ActiveFile())))
        return false;
    m_lineStart = true;
    return true;
}

bool CsvFileSequential::ReadFields(wxArrayString&)
{
    return false;
}

wxString CsvFileSequential::ReadLine()
{
    return wxString();
}

bool CsvFileSequential::DoOpen(const wxMBConv&)
{
    wxLogNull quiet;
    m_lineStart = true;
    return m_reader.Open(m_fileName, wxFile::read, wxS_DEFAULT);
}

bool CsvFileSequential::DoCreate()
{
    m_lineStart = true;
    m_failed = false;
    if (!m_writer.Open(m_fileName))
        return false;
    // A failed mark does not fail the creation; it shows when closing.
    Check(WriteUtf16Bom(m_writer.GetFile()));
    return true;
}

bool CsvFileSequential::DoClose()
{
    bool ok = true;
    if (m_writer.IsOpened())
    {
        // Completes an open line first, as this write can still set m_failed.
        if (!m_lineStart)
            EndLine();
        if (m_failed)
        {
            m_writer.Discard();
            ok = false;
        }
        else
            ok = m_writer.Commit();
    }
    if (m_reader.IsOpened())
    {
        wxLogNull quiet;
        m_reader.Close();
    }
    m_lineStart = true;
    return ok;
}
} // namespace qzx
