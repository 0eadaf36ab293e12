#pragma once
#include <cstddef>
#include <cstdint>

namespace ZRP
{
// Consistent overhead byte stuffing with 0x00 as the frame delimiter.

// Stuffs length bytes (at most kMaxFrameBytes) and appends the delimiter. out must hold length + 2
// bytes. Returns the number of bytes written (length + 2), or 0 when the input is too long.
size_t CobsEncode(const uint8_t* in, size_t length, uint8_t* out);

// Un-stuffs length bytes (the delimiter not included). out must hold length bytes. Returns the frame
// length without the zero implied at its end, or -1 when a piece runs past the end or the input is
// empty.
int CobsDecode(const uint8_t* in, size_t length, uint8_t* out);
} // namespace ZRP
