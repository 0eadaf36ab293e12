/*
 * Checks the sum and then the lengths before it splits the bytes into header, address and data.
 */
#include "link/ExtractFrame.h"

#include "link/LinkResult.h"

#include <cstring>

namespace ZRP
{
uint8_t ExtractFrame(const uint8_t* bytes, int total, ReceivedFrame& frame)
{
    // The sender's last byte is the negated sum of the others, so an intact frame adds up to 0
    // modulo 256.
    uint8_t sum = 0;
    for (int i = 0; i < total; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    if (sum != 0)
        return LinkResult::kChecksumWrong;
    if (total > kMaxFrameBytes)
        return LinkResult::kMalformed; // longer than any frame: its data would not fit the limits
    const int n = total - 1;           // without the checksum
    const int code = (bytes[0] >> 5) & 0x03;
    if (n - 1 < code || (code == 3 && n < 5))
        return LinkResult::kMalformed;
    const int addressBytes = code == 3 ? 4 : code;
    frame.header = bytes[0];
    std::memcpy(frame.address, bytes + 1, sizeof frame.address);
    // With total 8 and code 2, n is 7 and 4 data bytes remain.
    frame.length = static_cast<uint8_t>(n - 1 - addressBytes);
    std::memcpy(frame.data, bytes + 1 + addressBytes, frame.length);
    return LinkResult::kOk;
}
} // namespace ZRP
