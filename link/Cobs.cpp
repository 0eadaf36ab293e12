/*
 * Encoding replaces the zeros by code bytes that tell the distance to the next code, which leaves
 * zero free to mark the frame's end; decoding hops from code to code.
 */
#include "link/Cobs.h"

#include "link/LinkTelegram.h"

#include <cstring>

namespace ZRP
{
size_t CobsEncode(const uint8_t* in, size_t length, uint8_t* out)
{
    // A frame is short enough that no piece reaches 254 bytes: every code byte is piece length + 1.
    if (length > static_cast<size_t>(kMaxFrameBytes))
        return 0;
    size_t codePos = 0;
    size_t o = 1;
    uint8_t code = 1;
    for (size_t i = 0; i < length; ++i)
    {
        if (in[i] == 0)
        {
            // The piece's length is known only now, so its reserved byte is filled in late: 11 00
            // 22 becomes 02 11 02 22 00.
            out[codePos] = code;
            codePos = o++;
            code = 1;
        }
        else
        {
            out[o++] = in[i];
            ++code;
        }
    }
    out[codePos] = code;
    out[o++] = 0;
    return o;
}

int CobsDecode(const uint8_t* in, size_t length, uint8_t* out)
{
    if (length == 0)
        return -1;
    size_t i = 0;
    size_t o = 0;
    while (i < length)
    {
        const size_t code = in[i];
        if (code == 0 || i + code > length)
            return -1;
        std::memcpy(out + o, in + i + 1, code - 1);
        o += code - 1;
        i += code;
        out[o++] = 0;
    }
    // The last piece also got a zero, which is not part of the frame.
    return static_cast<int>(o) - 1;
}
} // namespace ZRP
