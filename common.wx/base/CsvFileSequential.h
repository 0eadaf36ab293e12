#pragma once
#include "common.wx/base/AtomicFileWriter.h"
#include "common.wx/base/CsvFile.h"

#include <wx/file.h>

namespace qzx
{
// Writes a CSV file line by line: UTF-16LE with byte-order mark, CR LF line ends. The file is
// written under a temporary name and replaces the named file when it is closed; after a failed
// write, closing drops it, so a save that fails never destroys the previous file.
class CsvFileSequential : public CsvFile
{
public:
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

    // errno of the last failed create, write or close (0 when none).
    int GetLastError() const { return m_writer.GetLastError(); }

private:
    wxFile& ActiveFile();
    bool Check(bool written);
    bool WriteSeparatorIfNeeded();

    AtomicFileWriter m_writer;
    wxFile m_reader;
    bool m_lineStart = true;
    bool m_failed = false; // a write failed: closing drops the file instead of saving it
};
} // namespace qzx
