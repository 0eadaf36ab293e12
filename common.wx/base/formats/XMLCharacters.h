#pragma once
#include "common.wx/base/system/Windows1252.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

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

    // The encodings the parser reads a text in. Each gives the character at a position and moves
    // past its units; ASCII characters are one unit in all of them.
    struct WideText
    {
        using Unit = wxChar;
        static wxChar Next(const Unit* s, size_t& i) { return s[i++]; }
    };
    // Valid UTF-8 only: the parser's caller checks the bytes first.
    struct Utf8Text
    {
        using Unit = unsigned char;
        static wxChar Next(const Unit* s, size_t& i)
        {
            const uint32_t lead = s[i];
            if (lead < 0x80)
            {
                ++i;
                return wxChar(lead);
            }
            if (lead < 0xE0)
            {
                const uint32_t c = ((lead & 0x1F) << 6) | (s[i + 1] & 0x3F);
                i += 2;
                return wxChar(c);
            }
            if (lead < 0xF0)
            {
                const uint32_t c = ((lead & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
                i += 3;
                return wxChar(c);
            }
            const uint32_t c = ((lead & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                               (s[i + 3] & 0x3F);
            i += 4;
            return wxChar(c);
        }
    };
    // An unpaired surrogate reads as U+FFFD.
    struct Utf16Text
    {
        using Unit = char16_t;
        static wxChar Next(const Unit* s, size_t& i)
        {
            const uint32_t unit = s[i++];
            if (unit < 0xD800 || unit > 0xDFFF)
                return wxChar(unit);
            if (unit <= 0xDBFF && s[i] >= 0xDC00 && s[i] <= 0xDFFF)
                return wxChar(0x10000 + ((unit - 0xD800) << 10) + (s[i++] - 0xDC00));
            return wxChar(0xFFFD);
        }
    };
    struct Windows1252Text
    {
        using Unit = unsigned char;
        static wxChar Next(const Unit* s, size_t& i) { return Windows1252ToUnicode(s[i++]); }
    };
};
