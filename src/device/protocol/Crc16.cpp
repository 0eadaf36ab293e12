/*
 * Computes the checksum bit by bit, lowest bit first, without a lookup table, so that zero bytes
 * give 0.
 */
#include "device/protocol/Crc16.h"

uint16_t Crc16(const uint8_t* bytes, size_t n)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i)
    {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

bool CheckCrc16(size_t n, const uint8_t* bytes, uint16_t value)
{
    return Crc16(bytes, n) == value;
}
