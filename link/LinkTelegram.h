#pragma once
#include <cstdint>

namespace ZRP
{
// One request or answer as the transaction layer handles it.
struct LinkTelegram
{
    uint8_t command = 0; // 0 to 31
    uint8_t length = 0;  // number of data bytes
    uint8_t data[255] = {};
};

// One frame as received: header, address bytes (only the first ones meaningful), data.
struct ReceivedFrame
{
    uint8_t header = 0;
    uint8_t address[4] = {};
    uint8_t length = 0;
    uint8_t data[256] = {};
};

// Frame limits on the wire.
constexpr int kMaxFrameBytes = 253;     // header, address, data and checksum
constexpr int kMaxFrameDataBytes = 251; // data without bus address
} // namespace ZRP
