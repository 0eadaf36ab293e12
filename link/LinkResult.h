#pragma once
#include <cstdint>

namespace ZRP
{
// Result codes of the link library, defined here once; the same numbers travel unchanged through the
// program's result codes.
namespace LinkResult
{
constexpr uint8_t kOk = 0;
constexpr uint8_t kUnknownDriveError = 1; // a drive error byte without a mapping
constexpr uint8_t kPortNotAvailable = 2;  // port, socket, name lookup or connect failed
constexpr uint8_t kNotOpen = 3;
constexpr uint8_t kSendFailed = 4;
constexpr uint8_t kInvalidCommand = 5;
constexpr uint8_t kTooManyData = 6;
constexpr uint8_t kNoAnswer = 7; // nothing within the link's time-out
constexpr uint8_t kInvalidParameter = 8;
constexpr uint8_t kMalformed = 9;
constexpr uint8_t kChecksumWrong = 10;
constexpr uint8_t kFormatMismatch = 11;  // reserved: nothing returns it
constexpr uint8_t kTelegramTooLong = 12; // reserved: nothing returns it
constexpr uint8_t kStringTooLong = 13;
constexpr uint8_t kNoLinkMode = 14;

// Errors answered by the drive (command 0x1F), in the order of their error bytes.
constexpr uint8_t kAddressNotAccessible = 30;  // error byte 1, the first of the request errors
constexpr uint8_t kInvalidPassPhrase = 35;     // error byte 6
constexpr uint8_t kLoginRequired = 40;         // error byte 11, the last of the request errors
constexpr uint8_t kDriveChecksumError = 41;    // error byte 0x81, the first of the line errors
constexpr uint8_t kAddressWriteProtected = 49; // error byte 0x89, the last of the line errors

// One run of drive error bytes and the results they map to in order.
struct DriveErrorRange
{
    uint8_t firstByte;
    uint8_t lastByte;
    uint8_t firstResult;
};

constexpr DriveErrorRange kRequestErrors{0x01, 0x0B, kAddressNotAccessible};
constexpr DriveErrorRange kLineErrors{0x81, 0x89, kDriveChecksumError};

static_assert(kRequestErrors.firstResult + (kRequestErrors.lastByte - kRequestErrors.firstByte) ==
              kLoginRequired);
static_assert(kLineErrors.firstResult + (kLineErrors.lastByte - kLineErrors.firstByte) ==
              kAddressWriteProtected);
} // namespace LinkResult
} // namespace ZRP
