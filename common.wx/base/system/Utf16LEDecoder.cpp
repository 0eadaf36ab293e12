#include "common.wx/base/system/Utf16LEDecoder.h"

namespace qzx
{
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
            size_t room = kBufferSize - m_count;
            while (room > 0 && end - p >= 2)
            {
                const unsigned unit = p[0] | (p[1] << 8);
                if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF))
                    break;
                m_buffer[m_count++] = static_cast<wxStringCharType>(unit);
                p += 2;
                --room;
            }
            if (room == 0)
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
