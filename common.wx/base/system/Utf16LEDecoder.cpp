#include "common.wx/base/system/Utf16LEDecoder.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The wide path stores each unit as one 32-bit character.
static_assert(sizeof(wxStringCharType) == 4, "wxString must hold UTF-32");

namespace qzx
{
namespace
{
constexpr bool IsPlainUnit(unsigned unit)
{
    return unit != 0 && (unit - 0xD800u) >= 0x800u;
}

// Copies the leading units that are neither zero nor a surrogate, up to count units; returns how
// many. Where SSE2 is there, eight units at a time are checked and widened.
size_t PlainUnits(const unsigned char* p, size_t count, wxStringCharType* out)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i surrogateStart = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i signFlip = _mm_set1_epi16(static_cast<short>(0x8000));
    // (unit - 0xD800) < 0x800 unsigned, as a signed compare with the sign bits flipped.
    const __m128i surrogateLimit = _mm_set1_epi16(static_cast<short>(0x800 ^ 0x8000));
    for (; i + 8 <= count; i += 8)
    {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
        const __m128i surrogate =
            _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(units, surrogateStart), signFlip), surrogateLimit);
        const __m128i special = _mm_or_si128(surrogate, _mm_cmpeq_epi16(units, zero));
        if (_mm_movemask_epi8(special) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(units, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(units, zero));
    }
#endif
    for (; i < count; ++i)
    {
        const unsigned unit = p[2 * i] | (p[2 * i + 1] << 8);
        if (!IsPlainUnit(unit))
            break;
        out[i] = static_cast<wxStringCharType>(unit);
    }
    return i;
}
} // namespace

void Utf16LEDecoder::Feed(const void* data, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    const unsigned char* end = p + bytes;
    if (m_ended || p == end)
        return;
    if (m_oddByte >= 0)
    {
        const unsigned unit = static_cast<unsigned>(m_oddByte) | (*p++ << 8);
        m_oddByte = -1;
        Unit(unit);
    }
    while (!m_ended && end - p >= 2)
    {
        // Plain units while no surrogate waits: the common case, kept tight.
        if (m_highSurrogate == 0)
        {
            const size_t room = kBufferSize - m_count;
            const size_t plain =
                PlainUnits(p, std::min(room, static_cast<size_t>(end - p) / 2), m_buffer + m_count);
            m_count += plain;
            p += 2 * plain;
            if (plain == room)
            {
                Flush();
                continue;
            }
            if (end - p < 2)
                break;
        }
        Unit(p[0] | (p[1] << 8));
        p += 2;
    }
    if (!m_ended && p < end)
        m_oddByte = *p;
}

void Utf16LEDecoder::Unit(unsigned unit)
{
    if (m_highSurrogate != 0)
    {
        const unsigned high = m_highSurrogate;
        m_highSurrogate = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF)
        {
            Put(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        Put(0xFFFD);
    }
    if (unit == 0)
        m_ended = true;
    else if (unit >= 0xD800 && unit <= 0xDBFF)
        m_highSurrogate = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
        Put(0xFFFD);
    else
        Put(unit);
}

void Utf16LEDecoder::Finish()
{
    if (m_highSurrogate != 0)
    {
        m_highSurrogate = 0;
        Put(0xFFFD);
    }
    Flush();
}

void Utf16LEDecoder::Flush()
{
    if (m_count > 0)
        m_text.append(m_buffer, m_count);
    m_count = 0;
}
} // namespace qzx
