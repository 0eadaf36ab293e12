/*
 * Builds values from single bytes with shifts, so buffers need no alignment; the caller guarantees
 * 2 or 4 accessible bytes.
 */
#pragma once
// Little-endian loads and stores on byte buffers, independent of the host's byte order.
#include <cstdint>
#include <cstring>

namespace LittleEndian
{
inline uint16_t LoadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t LoadU32(const uint8_t* p)
{
    // Widened to unsigned first, because a top byte of 0x80 or more shifted by 24 would overflow
    // int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline float LoadF32(const uint8_t* p)
{
    const uint32_t bits = LoadU32(p);
    float value;
    // Copies the bit pattern instead of converting the number: bytes 00 00 80 3F load as
    // 0x3F800000, which is 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void StoreU16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreU32(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}

inline void StoreF32(uint8_t* p, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    StoreU32(p, bits);
}
} // namespace LittleEndian
