#pragma once
// One input of the link fuzz targets, the same for both transports:
//   byte 0: the call (table read, table read or write with request data, page read, table write,
//           page write, login, and the link object's table and page reads);
//   byte 1: the bus address length (low two bits: 0, 1, 2 or 4 bytes of 11 22 33 44);
//   byte 2: the call's parameter (table number, page byte count, request length);
//   the rest: the bytes the peer puts on the line as the answer.
#include "LinkFuzzPeer.h"

#include <cstddef>
#include <cstdint>

namespace fuzzsupport
{
// Runs the input's call through the library (or the program's link object over it) with the
// input's answer, checking that answers fit the buffers the interface promises; aborts otherwise.
void RunLinkFuzzCase(LinkFuzzPeer& peer, const uint8_t* data, size_t size);
} // namespace fuzzsupport
