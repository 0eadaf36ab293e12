#pragma once
#include <wx/string.h>

#include <cstddef>

// The character rules that the XML parser, writer and node share: blanks, case folding for names,
// lengths of zero-terminated texts.
class XMLCharacters
{
public:
    static size_t Length(const wxChar* text);
    static wxChar FoldCase(wxChar c);
    // Whole texts equal without regard to case; a null text equals nothing.
    static bool EqualsNoCase(const wxChar* a, const wxChar* b);
    static bool EqualsNoCase(const wxChar* a, const wxString& b);
    static bool IsBlank(wxChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
};
