/*
 * Measures zero-terminated texts and compares them by folding one character at a time, with a
 * short path for ASCII and the C library's towlower for the rest.
 */
#include "common.wx/base/formats/XMLCharacters.h"

#include <cwctype>

size_t XMLCharacters::Length(const wxChar* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

wxChar XMLCharacters::FoldCase(wxChar c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? wxChar(c + ('a' - 'A')) : c;
    return wxChar(std::towlower(wint_t(c)));
}

bool XMLCharacters::EqualsNoCase(const wxChar* a, const wxChar* b)
{
    if (!a || !b)
        return false;
    for (;; ++a, ++b)
    {
        if (FoldCase(*a) != FoldCase(*b))
            return false;
        // Both texts end here, since the folded characters were equal; a shorter text has already
        // failed against the other's next character.
        if (!*a)
            return true;
    }
}

bool XMLCharacters::EqualsNoCase(const wxChar* a, const wxString& b)
{
    return EqualsNoCase(a, b.wc_str());
}
