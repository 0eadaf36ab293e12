#pragma once
#include "link/LinkTelegram.h"

#include <cstdint>

namespace ZRP
{
// Checks total received frame bytes (checksum included) and takes them apart into frame: kOk, or
// kChecksumWrong / kMalformed.
uint8_t ExtractFrame(const uint8_t* bytes, int total, ReceivedFrame& frame);
} // namespace ZRP
