#pragma once
#include <cstdint>

namespace ZRP
{
// Result codes of the link library; the same numbers travel through the program's result codes.
namespace LinkResult
{
constexpr uint8_t Ok = 0;
constexpr uint8_t UnknownDriveError = 1;
constexpr uint8_t PortNotAvailable = 2;
constexpr uint8_t NotOpen = 3;
constexpr uint8_t SendFailed = 4;
constexpr uint8_t InvalidCommand = 5;
constexpr uint8_t TooManyData = 6;
constexpr uint8_t NoAnswer = 7;
constexpr uint8_t InvalidParameter = 8;
constexpr uint8_t Malformed = 9;
constexpr uint8_t ChecksumWrong = 10;
constexpr uint8_t StringTooLong = 13;
constexpr uint8_t NoLinkMode = 14;
} // namespace LinkResult
} // namespace ZRP
