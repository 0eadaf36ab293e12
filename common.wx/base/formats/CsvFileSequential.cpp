/*
 * Writes fields to disk one at a time, through m_writer in Replace mode or through m_file in
 * Direct mode; ActiveFile hides the difference from the write methods. m_lineStart decides whether
 * a separator is due, and m_failed gathers write failures until the file is closed. Set the
 * separator before writing, since the constructors leave it empty and fields would then run
 * together. The read methods deliver nothing.
 */
#include "common.wx/base/formats/CsvFileSequential.h"

#include "common.wx/base/formats/CsvFields.h"
#include "common.wx/base/system/FileUtilities.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qzx
{
// Finishes a file that is still open, including the commit in Replace mode, but the result is
// lost; call Close to learn of a failure.
CsvFileSequential::~CsvFileSequential()
{
    DoClose();
}

wxFile& CsvFileSequential::ActiveFile()
{
    return m_writer.IsOpened() ? m_writer.GetFile() : m_file;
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

// m_failed stays set until the next DoCreate, so one failed write decides the outcome even if
// later ones succeed.
bool CsvFileSequential::Check(bool written)
{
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
    // Cleared before the write, so that closing also ends a line whose field was written only in
    // part.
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
    return m_file.Open(m_fileName, wxFile::read, wxS_DEFAULT);
}

bool CsvFileSequential::DoCreate()
{
    m_lineStart = true;
    m_failed = false;
    m_error = 0;
    if (m_mode == WriteMode::Direct ? !CreateDirect() : !m_writer.Open(m_fileName))
        return false;
    // A failure here does not fail the create; it is remembered in m_failed and makes the close
    // return false.
    Check(WriteUtf16Bom(ActiveFile()));
    return true;
}

bool CsvFileSequential::CreateDirect()
{
    const std::string path(m_fileName.fn_str());
    // Not blocking, so that a pipe without a reader cannot hang the open; it is refused below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
    {
        m_error = errno;
        return false;
    }
    // Only a regular file is emptied and written: never a device or a pipe.
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    else if (::ftruncate(fd, 0) != 0)
        error = errno;
    // The error was copied from errno beforehand because close can overwrite it.
    if (error != 0)
    {
        ::close(fd);
        m_error = error;
        return false;
    }
    // From here m_file owns the descriptor, until CloseDirect detaches it for SyncAndClose.
    m_file.Attach(fd);
    m_writingDirect = true;
    return true;
}

bool CsvFileSequential::CloseDirect()
{
    m_writingDirect = false;
    const int error = SyncAndClose(m_file.Detach());
    if (error != 0)
        m_error = error;
    return !m_failed && error == 0;
}

bool CsvFileSequential::DoClose()
{
    bool ok = true;
    if (m_writer.IsOpened())
    {
        // Comes before the test of m_failed, because writing this line end can fail too.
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
    // Tests the flag rather than m_file.IsOpened(), as m_file may also be open for reading; that
    // case needs no line end and no sync.
    if (m_writingDirect)
    {
        if (!m_lineStart)
            EndLine();
        ok = CloseDirect();
    }
    else if (m_file.IsOpened())
    {
        wxLogNull quiet;
        m_file.Close();
    }
    m_lineStart = true;
    return ok;
}
} // namespace qzx
