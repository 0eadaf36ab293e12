#pragma once
// SREC texts for the firmware-file tests, the fuzz seeds and the firmware update runs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{
// One record line with its byte count and checksum: "S" type, count, address of 2, 3 or 4 bytes
// (types 1/5/9: 2, 2/8: 3, 3/7: 4, 0: 2), data, checksum; no line end.
std::string SrecLine(int type, uint32_t address, const std::vector<uint8_t>& data);
// The same with the checksum changed by delta.
std::string SrecLineWithChecksumOff(int type, uint32_t address, const std::vector<uint8_t>& data, int delta);
// The line with lower-case hexadecimal digits ("S" stays).
std::string Lower(const std::string& line);
// count data bytes starting at first, rising by one.
std::vector<uint8_t> SrecData(size_t count, uint8_t first = 0);
// A good file: S0 header, records data records of dataBytes each at base, 16-bit (type 1), 24-bit
// (type 2) or 32-bit (type 3) addresses rising by dataBytes, an S5 count and the terminator.
std::string SrecFileText(int type, size_t records, size_t dataBytes = 16, uint32_t base = 0x1000,
                         const std::string& lineEnd = "\n");
// Named samples: good and bad files of the file-check table (file name -> text).
std::vector<std::pair<std::string, std::string>> SrecSamples();
} // namespace testsupport
