#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

// Field rules shared by the CSV files and tables: splitting, quoting, escaping and separator
// detection. Positions are code-unit indexes into the line.

extern const wxString CsvDefaultSeparator; // ","
extern const wxString CsvDefaultQuote;     // the double quote
// The characters the field reader passes over: blank, line feed, carriage return.
extern const wxString CsvWhiteSpace;

// The default quote as the translation catalogue gives it (normally the double quote).
wxString TranslatedCsvQuote();

bool IsAsciiLetter(wxUniChar c);

// Passes over the characters of the set (and a byte-order-mark character at the start of the line).
void SkipCsvChars(const wxString& line, uint32_t& pos, const wxString& set);
// The raw text of the next field; the position stops at the separator that ends it.
wxString ReadRawCsvField(const wxString& line, uint32_t& pos, const wxString& separator,
                         const wxString& quote);
// The next field: trailing white space cut, enclosing quotes removed, unescaped.
wxString ReadCsvField(const wxString& line, uint32_t& pos, const wxString& separator, const wxString& quote);

wxString EscapeCsvField(const wxString& quote, const wxString& text);
wxString UnescapeCsvField(const wxString& quote, const wxString& text);
// Encloses the text in quotes when it holds a special character, the quote, a line feed or "'".
wxString QuoteCsvField(const wxString& text, const wxString& specials, const wxString& quote);

// Splits one line; an empty separator is detected from the line. Without any separator the
// whole line is one field.
void SplitCsvLine(const wxString& line, wxArrayString& fields, const wxString& separator,
                  const wxString& quote);
// ",", ";", a tab, or an empty text when the line holds none of them.
wxString DetectCsvSeparator(const wxString& line, const wxString& quote);
// The fields joined by "," with the default quote; no line end.
wxString FormatCsvLine(const wxArrayString& fields);
// True when the line holds an odd number of quotes (and more than white space).
bool HasOpenCsvQuote(const wxString& line, const wxString& quote);
