#pragma once
#include "common.wx/base/formats/CsvFile.h"

#include <wx/textfile.h>

#include <cstdint>

namespace qzx
{
// Reads a whole CSV file into memory and hands it out line by line or split into fields. Quoted
// fields that run over several lines are joined into one line when the file is opened. Its write
// operations fill only the lines in memory, which closing discards.
class CsvTextFile : public CsvFile
{
public:
    CsvTextFile() = default;
    explicit CsvTextFile(const wxString& fileName) : CsvFile(fileName) {}
    CsvTextFile(const wxString& fileName, const wxString& separator, const wxString& quote)
        : CsvFile(fileName, separator, quote)
    {
    }
    ~CsvTextFile() override;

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

    size_t GetLineCount() const { return m_file.GetLineCount(); }
    const wxString& GetPendingLine() const { return m_pending; }

private:
    void JoinContinuationLines();

    wxTextFile m_file;
    wxString m_pending;
    uint32_t m_readIndex = 0;
};
} // namespace qzx
