#include "common.wx/base/system/Utf16Text.h"

#include "common.wx/base/system/Utf16LEDecoder.h"

// wxString holds one UTF-32 unit per character in this build.
static_assert(sizeof(wxStringCharType) == 4, "wxString must hold UTF-32");

namespace qzx
{
void AppendUtf16LE(std::string& out, const wxString& text)
{
    AppendUtf16LE(out, text.wx_str(), text.length());
}

void AppendUtf16LE(std::string& out, const wxStringCharType* begin, size_t length)
{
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
    wxString text;
    text.reserve(bytes / 2);
    Utf16LEDecoder decoder(text);
    decoder.Feed(data, bytes);
    decoder.Finish();
    return text;
}
} // namespace qzx
