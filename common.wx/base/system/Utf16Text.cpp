#include "common.wx/base/system/Utf16Text.h"

// wxString holds one UTF-32 unit per character in this build.
static_assert(sizeof(wxStringCharType) == 4, "wxString must hold UTF-32");

namespace qzx
{
void AppendUtf16LE(std::string& out, const wxString& text)
{
    const wxStringCharType* begin = text.wx_str();
    const size_t length = text.length();
    size_t units = length;
    for (size_t i = 0; i < length; ++i)
        units += static_cast<wxUint32>(begin[i]) >= 0x10000 && static_cast<wxUint32>(begin[i]) <= 0x10FFFF;
    const size_t start = out.size();
    out.resize(start + 2 * units);
    auto* p = reinterpret_cast<unsigned char*>(&out[start]);
    const auto put = [&p](wxUint32 unit)
    {
        *p++ = static_cast<unsigned char>(unit);
        *p++ = static_cast<unsigned char>(unit >> 8);
    };
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 c = static_cast<wxUint32>(begin[i]);
        if (c < 0x10000)
            put(c);
        else if (c <= 0x10FFFF)
        {
            put(0xD800 | ((c - 0x10000) >> 10));
            put(0xDC00 | ((c - 0x10000) & 0x3FF));
        }
        else
            put(0xFFFD);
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
    const size_t units = bytes / 2;
    wxString text;
    {
        // Decoded straight into the text's own buffer: no second copy of a large text.
        wxStringBufferLength buffer(text, units);
        wxChar* out = buffer;
        size_t n = 0;
        for (size_t i = 0; i < units; ++i)
        {
            const unsigned unit = p[2 * i] | (p[2 * i + 1] << 8);
            if (unit == 0)
                break;
            if (unit < 0xD800 || unit > 0xDFFF)
            {
                out[n++] = static_cast<wxChar>(unit);
                continue;
            }
            if (unit <= 0xDBFF && i + 1 < units)
            {
                const unsigned low = p[2 * i + 2] | (p[2 * i + 3] << 8);
                if (low >= 0xDC00 && low <= 0xDFFF)
                {
                    out[n++] = static_cast<wxChar>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            out[n++] = wxChar(0xFFFD); // an unpaired surrogate
        }
        buffer.SetLength(n);
    }
    return text;
}
} // namespace qzx
