#pragma once
#include <wx/arrstr.h>
#include <wx/convauto.h>
#include <wx/string.h>

namespace qzx
{
// A CSV file: a file name, a separator (empty: readers detect it when they open the file) and a
// quote, which the field rules use only when it is one character long.
class CsvFile
{
public:
    CsvFile();
    explicit CsvFile(const wxString& fileName);
    CsvFile(const wxString& fileName, const wxString& separator, const wxString& quote);
    virtual ~CsvFile();

    virtual void Reset() = 0;
    virtual bool Exists() = 0;
    virtual bool IsOpened() = 0;
    virtual bool Eof() = 0;
    virtual bool WriteField(const wxString& text) = 0;
    virtual bool WriteText(const wxString& text) = 0;
    virtual bool EndLine() = 0;
    virtual bool ReadFields(wxArrayString& fields) = 0;
    virtual wxString ReadLine() = 0;
    virtual bool DoOpen(const wxMBConv& conv) = 0;
    virtual bool DoCreate() = 0;
    virtual bool DoClose() = 0;

    // Closes what is open, then opens the file for reading (the readers decode by byte-order mark).
    bool Open(const wxMBConv& conv = wxConvAuto());
    // Closes what is open, then creates the named (or the stored) file.
    bool Create(const wxString& fileName);
    bool Create();
    bool Close();

    void SetSeparator(const wxString& separator) { m_separator = separator; }
    const wxString& GetSeparator() const { return m_separator; }
    const wxString& GetQuote() const { return m_quote; }
    const wxString& GetFileName() const { return m_fileName; }

protected:
    // Writes "\" before a text that does not begin with an ASCII letter, so that spreadsheet
    // programs take it for text; reading removes it again.
    wxString PrefixText(const wxString& text) const;

    wxString m_fileName;
    wxString m_separator;
    wxString m_quote;
};
} // namespace qzx
