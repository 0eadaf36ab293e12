#pragma once
// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR.
#include <cstddef>
#include <cstdint>

uint16_t Crc16(const uint8_t* bytes, size_t n);
// True when the CRC of the n bytes equals the value.
bool CheckCrc16(size_t n, const uint8_t* bytes, uint16_t value);
