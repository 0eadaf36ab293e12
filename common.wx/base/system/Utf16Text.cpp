#include "common.wx/base/system/Utf16Text.h"

#include "common.wx/base/system/Utf16LEDecoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// wxString holds one UTF-32 unit per character in this build.
static_assert(sizeof(wxStringCharType) == 4, "wxString must hold UTF-32");

namespace qzx
{
void AppendUtf16LE(std::string& out, const wxString& text)
{
    AppendUtf16LE(out, text.wx_str(), text.length());
}

namespace
{
// Writes the leading characters below U+10000 as one unit each, up to length characters; returns
// how many. Where SSE2 is there, eight characters at a time are checked and narrowed.
size_t NarrowBelowPlaneOne(const wxStringCharType* chars, size_t length, unsigned char* out)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= length; i += 8)
    {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i + 4));
        const __m128i above = _mm_srli_epi32(_mm_or_si128(low, high), 16);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(above, zero)) != 0xFFFF)
            break;
        // Sign-extended from 16 bits, the signed saturating pack keeps each unit as it is.
        const __m128i units = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16),
                                              _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), units);
    }
#endif
    for (; i < length; ++i)
    {
        const wxUint32 c = static_cast<wxUint32>(chars[i]);
        if (c >= 0x10000)
            break;
        out[2 * i] = static_cast<unsigned char>(c);
        out[2 * i + 1] = static_cast<unsigned char>(c >> 8);
    }
    return i;
}
} // namespace

void AppendUtf16LE(std::string& out, const wxStringCharType* begin, size_t length)
{
    // Most texts hold no character above U+FFFF: one unit per character until the first one.
    const size_t start = out.size();
    out.resize(start + 2 * length);
    const size_t plain = NarrowBelowPlaneOne(begin, length, reinterpret_cast<unsigned char*>(&out[start]));
    if (plain == length)
        return;
    size_t units = length;
    for (size_t i = plain; i < length; ++i)
        units += static_cast<wxUint32>(begin[i]) >= 0x10000 && static_cast<wxUint32>(begin[i]) <= 0x10FFFF;
    out.resize(start + 2 * units);
    auto* p = reinterpret_cast<unsigned char*>(&out[start + 2 * plain]);
    const auto put = [&p](wxUint32 unit)
    {
        *p++ = static_cast<unsigned char>(unit);
        *p++ = static_cast<unsigned char>(unit >> 8);
    };
    for (size_t i = plain; i < length; ++i)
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
