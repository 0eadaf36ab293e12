#pragma once
#include "common.wx/base/system/AtomicFileWriter.h"
#include "common.wx/base/formats/CsvFile.h"

#include <wx/file.h>

namespace qzx
{
// Writes a CSV file line by line: UTF-16LE with byte-order mark, CR LF line ends.
class CsvFileSequential : public CsvFile
{
public:
    // How Create writes the named file.
    enum class WriteMode
    {
        // Under a temporary name that replaces the named file when it is closed; after a failed
        // write, closing drops it, so a save that fails never destroys the previous file.
        Replace,
        // Straight into the named file (emptied first), every field as it is written, so that a log
        // keeps what was written even when the program ends without closing it.
        Direct,
    };

    CsvFileSequential() = default;
    explicit CsvFileSequential(const wxString& fileName) : CsvFile(fileName) {}
    ~CsvFileSequential() override;

    void Reset() override;
    bool Exists() override;
    bool IsOpened() override;
    bool Eof() override;
    bool WriteField(const wxString& text) override;
    bool WriteText(const wxString& text) override;
    bool EndLine() override;
    bool ReadFields(wxArrayString& fields) override;
    wxString ReadLine() override;
    bool DoOpen(const wxMBConv& conv) override;
    bool DoCreate() override;
    bool DoClose() override;

    // Writes the text as it is (after a separator when not at the start of a line), without
    // escaping or quoting; the line stays open or closed as it was.
    bool WriteRaw(const wxString& text);

    // Used by the next Create; Replace unless set.
    void SetWriteMode(WriteMode mode) { m_mode = mode; }
    WriteMode GetWriteMode() const { return m_mode; }

    // errno of the last failed create or close (0 when none).
    int GetLastError() const { return m_error ? m_error : m_writer.GetLastError(); }

private:
    wxFile& ActiveFile();
    bool Check(bool written);
    bool WriteSeparatorIfNeeded();
    bool CreateDirect();
    bool CloseDirect();

    AtomicFileWriter m_writer;
    wxFile m_file; // opened for reading, or written directly
    WriteMode m_mode = WriteMode::Replace;
    bool m_writingDirect = false; // m_file is a file being written in Direct mode
    bool m_lineStart = true;
    bool m_failed = false; // a write failed: Replace drops the file, Direct reports it at close
    int m_error = 0;
};
} // namespace qzx
