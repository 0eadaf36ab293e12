#pragma once
#include "common.wx/base/formats/CsvTable.h"

#include <cstdint>

namespace qzx
{
// Builds a CSV text field by field and line by line, and reads it back from the start.
class CsvTableSequential : public CsvTable
{
public:
    CsvTableSequential() = default;

    void Clear() override;
    void AddField(const wxString& text) override;
    void EndLine() override;
    void AddLine(CsvLine line) override;
    wxString& GetText() override { return m_text; }
    bool ReadFields(wxArrayString& fields) override;
    wxString ReadLine() override;

    bool IsAtEnd() const { return m_readPos >= m_text.length(); }

private:
    wxString m_text;
    bool m_lineStart = true;
    uint32_t m_readPos = 0;
};
} // namespace qzx
