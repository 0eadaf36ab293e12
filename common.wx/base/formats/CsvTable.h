/*
 * Defines how a CSV text in memory is built and read, and holds the separator, line end and quote
 * for both directions; the text itself belongs to the derived class. Callers can change only the
 * separator.
 */
#pragma once
#include "common.wx/base/formats/CsvLine.h"

#include <wx/arrstr.h>
#include <wx/string.h>

namespace qzx
{
// A CSV text in memory: separator (default ","), line end (default "\n") and quote.
class CsvTable
{
public:
    CsvTable();
    virtual ~CsvTable();

    virtual void Clear() = 0;
    virtual void AddField(const wxString& text) = 0;
    virtual void EndLine() = 0;
    virtual void AddLine(CsvLine line) = 0;
    virtual wxString& GetText() = 0;
    virtual bool ReadFields(wxArrayString& fields) = 0;
    virtual wxString ReadLine() = 0;

    // Set it before adding fields: text already built keeps the separator it was written with.
    void SetSeparator(const wxString& separator) { m_separator = separator; }
    const wxString& GetSeparator() const { return m_separator; }
    const wxString& GetLineEnd() const { return m_lineEnd; }
    const wxString& GetQuote() const { return m_quote; }

protected:
    wxString m_separator;
    wxString m_lineEnd;
    wxString m_quote;
};
} // namespace qzx
