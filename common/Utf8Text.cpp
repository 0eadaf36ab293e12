/*
 * Decodes one sequence per call and writes the outputs after the checks have passed, so a caller
 * can loop until pos reaches size.
 */
#include "common/Utf8Text.h"

bool DecodeUtf8CodePoint(const unsigned char* bytes, size_t size, size_t& pos, uint32_t& codePoint)
{
    if (pos >= size)
        return false;
    const unsigned char lead = bytes[pos];
    if (lead < 0x80)
    {
        codePoint = lead;
        ++pos;
        return true;
    }
    size_t length;
    uint32_t minimum;
    uint32_t c;
    if ((lead & 0xE0) == 0xC0)
        length = 2, minimum = 0x80, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, minimum = 0x800, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, minimum = 0x10000, c = lead & 0x07;
    else
        return false;
    // pos is below size here, so the subtraction cannot wrap, while pos + length could.
    if (length > size - pos)
        return false;
    for (size_t i = 1; i < length; ++i)
    {
        if ((bytes[pos + i] & 0xC0) != 0x80)
            return false;
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        c = (c << 6) | (bytes[pos + i] & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    codePoint = c;
    pos += length;
    return true;
}
