#pragma once
// Line-by-line reading of one device-description CSV file, with the collected line errors.
#include "common.wx/base/formats/CsvTextFile.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class wxWindow;

class DefinitionFileReader
{
public:
    explicit DefinitionFileReader(const wxString& path) : m_file(path), m_path(path) {}

    enum class OpenResult
    {
        kOpened,
        kMissing,   // the file does not exist
        kCannotOpen // it exists but cannot be read (E1003 was shown)
    };

    // Opens the file (text encoding from its byte-order mark) and skips its header line. A missing
    // file shows E10102 unless quietWhenMissing; one that cannot be opened shows E1003.
    OpenResult Open(wxWindow* parent, bool quietWhenMissing = false);

    // The fields of the next line that has at least minimumFields of them; a line with fewer (but
    // some) collects E10103. False at the end of the file. Lines are numbered from 1 (the header),
    // and every line read counts.
    bool NextLine(wxArrayString& fields, size_t minimumFields = 1);
    // The field as an index (ParseUInt16); false, after collecting E10106, when it is not one.
    bool ParseIndex(const wxString& field, uint16_t& index);
    uint32_t GetLineNumber() const { return m_line; }

    // Collected line errors, each naming the current line.
    void TooFewFields();                                        // E10103
    void InvalidFormat();                                       // E10106
    void WrongIndex(uint32_t index);                            // E10108
    void UnknownKey(const wxString& key);                       // E10109
    void TextTooLong(const wxString& key, uint32_t index);      // E10113
    void AddError(const wxString& text) { m_errors.Add(text); } // any other text
    const wxArrayString& GetErrors() const { return m_errors; }

    // When anything was collected: one error box "Errors in file '$1':\n" with the lines.
    void ShowErrors(wxWindow* parent) const;

    const wxString& GetPath() const { return m_path; }

private:
    wxString LineText() const;

    qzx::CsvTextFile m_file;
    wxString m_path;
    wxArrayString m_errors;
    uint32_t m_line = 0;
};

// The decimal text of a number, as the messages show it.
wxString DecimalText(uint32_t number);
