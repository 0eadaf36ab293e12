#pragma once
#include <cstdint>

namespace ZRP
{
// What the receiver keeps between polls; shared by both transports and kept across open and close.
struct ReceiveState
{
    uint8_t serialBuffer[256] = {}; // stuffed bytes since the last delimiter
    int position = 0;               // bytes in serialBuffer
    bool overflow = false;          // the frame being collected is overlong and is dropped
    uint8_t decodeBuffer[256] = {}; // the frame after un-stuffing
    uint8_t tcpBuffer[256] = {};    // one received chunk

    void ResetAccumulator()
    {
        position = 0;
        overflow = false;
    }
};
} // namespace ZRP
