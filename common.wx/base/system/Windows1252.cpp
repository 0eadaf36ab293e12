/*
 * Converts between Windows-1252 bytes and wxString, one character per byte in both directions.
 * Only 0x80 to 0x9F need the table; elsewhere byte and code point are equal. Decoding indexes the
 * table, encoding searches it, so one table serves both ways.
 */
#include "common.wx/base/system/Windows1252.h"

namespace
{
// Code points of the bytes 0x80-0x9F; the five unassigned bytes keep their C1 code point.
constexpr wchar_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char EncodeChar(wxUniChar c)
{
    const uint32_t code = c.GetValue();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    // U+20AC sits at index 0 and becomes 0x80. The five unassigned bytes are found under their own
    // code and survive a round trip, while U+0080 is not in the table and becomes '?'.
    for (int i = 0; i < 32; ++i)
        if (static_cast<uint32_t>(kHighControls[i]) == code)
            return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

wchar_t Windows1252ToUnicode(uint8_t byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : wchar_t(byte);
}

wxString DecodeWindows1252(const uint8_t* bytes, size_t n)
{
    wxString text;
    text.reserve(n);
    for (size_t i = 0; i < n; ++i)
    {
        text += wxUniChar(static_cast<uint32_t>(Windows1252ToUnicode(bytes[i])));
    }
    return text;
}

std::string EncodeWindows1252(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text)
        bytes += EncodeChar(c);
    return bytes;
}
