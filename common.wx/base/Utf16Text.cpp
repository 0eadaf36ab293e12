/*
 * Converts between wxString and UTF-16 bytes, low byte first whatever the byte order of the
 * machine. Characters above 0xFFFF travel as surrogate pairs. Neither direction reports an error:
 * what cannot be represented becomes U+FFFD.
 */
#include "common.wx/base/Utf16Text.h"

namespace qzx
{
namespace
{
inline void PutUnit(std::string& out, unsigned unit)
{
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}
} // namespace

void AppendUtf16LE(std::string& out, const wxString& text)
{
    out.reserve(out.size() + 2 * text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            const wxUint32 v = c - 0x10000;
            // The 20 bits left after the subtraction are split in halves: U+1F600 gives v =
            // 0xF600, so the units are 0xD83D and 0xDE00.
            PutUnit(out, 0xD800 | (v >> 10));
            PutUnit(out, 0xDC00 | (v & 0x3FF));
        }
        else if (c > 0x10FFFF)
            PutUnit(out, 0xFFFD);
        else
            PutUnit(out, c);
    }
}

std::string ToUtf16LE(const wxString& text)
{
    std::string out;
    AppendUtf16LE(out, text);
    return out;
}

wxString FromUtf16LE(const void* data, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    // The division drops an odd last byte. With fewer than two bytes the data is not read at all.
    const size_t units = bytes / 2;
    std::wstring out;
    out.reserve(units);
    for (size_t i = 0; i < units; ++i)
    {
        const unsigned unit = p[2 * i] | (p[2 * i + 1] << 8);
        // A zero unit ends the text even when more bytes follow, so fixed-size, zero-padded
        // buffers can be passed whole.
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units)
        {
            const unsigned low = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                out.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                ++i;
                continue;
            }
        }
        // What reaches this point as a surrogate has no partner. Only this unit is replaced; the
        // one after it is decoded on its own in the next round.
        if (unit >= 0xD800 && unit <= 0xDFFF)
            out.push_back(L'\xFFFD');
        else
            out.push_back(static_cast<wchar_t>(unit));
    }
    return wxString(out);
}
} // namespace qzx
