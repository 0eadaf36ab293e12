/*
 * Composes Motorola S-record text for tests, both well-formed files and deliberately broken ones.
 * Every record goes through Build, which derives the count and checksum from the type, address and
 * data; SrecFileText strings such records into a whole file. SrecSamples then spoils good lines in
 * one way at a time, so each sample shows a single departure or edge case.
 */
#include "SrecSamples.h"

#include <cctype>
#include <cstdio>

namespace testsupport
{
namespace
{
int AddressBytes(int type)
{
    switch (type)
    {
    case 2:
    case 8:
        return 3;
    case 3:
    case 7:
        return 4;
    default:
        return 2;
    }
}

std::string Build(int type, uint32_t address, const std::vector<uint8_t>& data, int delta)
{
    const int addressBytes = AddressBytes(type);
    std::vector<uint8_t> bytes;
    // The count covers address, data and checksum: 16 data bytes in a type 1 record give 2 + 16 +
    // 1 = 19, written 13. It is one byte, so larger totals wrap.
    bytes.push_back(static_cast<uint8_t>(addressBytes + data.size() + 1));
    for (int i = addressBytes - 1; i >= 0; --i)
        bytes.push_back(static_cast<uint8_t>(address >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (uint8_t byte : bytes)
        sum += byte;
    // The checksum is the complement of the sum's low byte. An S9 record with address 0 has the
    // bytes 03 00 00, sum 3, hence FC; a delta other than 0 makes it wrong, unless it is a
    // multiple of 256.
    bytes.push_back(static_cast<uint8_t>(~sum + delta));

    std::string line = "S" + std::to_string(type);
    // Room for two digits and the terminating null.
    char digits[3];
    for (uint8_t byte : bytes)
    {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        line += digits;
    }
    return line;
}
} // namespace

std::string Lower(const std::string& line)
{
    std::string lower = line.substr(0, 1);
    for (size_t i = 1; i < line.size(); ++i)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    return lower;
}

std::string SrecLine(int type, uint32_t address, const std::vector<uint8_t>& data)
{
    return Build(type, address, data, 0);
}

std::string SrecLineWithChecksumOff(int type, uint32_t address, const std::vector<uint8_t>& data, int delta)
{
    return Build(type, address, data, delta);
}

std::vector<uint8_t> SrecData(size_t count, uint8_t first)
{
    std::vector<uint8_t> data(count);
    for (size_t i = 0; i < count; ++i)
        data[i] = static_cast<uint8_t>(first + i);
    return data;
}

std::string SrecFileText(int type, size_t records, size_t dataBytes, uint32_t base,
                         const std::string& lineEnd)
{
    std::string text = SrecLine(0, 0, {'f', 'w', '.', 's', 'r', 'e', 'c'}) + lineEnd;
    // Each record's data starts at its own number, so neighbouring records differ and a swapped or
    // lost one can be noticed.
    for (size_t i = 0; i < records; ++i)
        text += SrecLine(type, static_cast<uint32_t>(base + i * dataBytes),
                         SrecData(dataBytes, static_cast<uint8_t>(i))) +
                lineEnd;
    text += SrecLine(5, static_cast<uint32_t>(records), {}) + lineEnd;
    // Pairs each data type with its terminator of equal address width: 1 with 9, 2 with 8, 3 with
    // 7.
    text += SrecLine(10 - type, 0, {}) + lineEnd;
    return text;
}

std::vector<std::pair<std::string, std::string>> SrecSamples()
{
    const std::string s1 = SrecLine(1, 0x2000, SrecData(16));
    const std::string s9 = SrecLine(9, 0, {});
    return {
        {"s19.srec", SrecFileText(1, 4)},
        {"s28.srec", SrecFileText(2, 4, 32, 0x12000)},
        {"s37.srec", SrecFileText(3, 4, 64, 0x80001000)},
        {"crlf.srec", SrecFileText(3, 3, 17, 0x100, " \r\n")},
        {"lowercase.srec", Lower(s1) + "\n" + s9 + "\n"},
        {"garbage_after_s9.srec", s1 + "\n" + s9 + "\nS1 not a record\n" + std::string(1, '\0') + "\xFF"},
        {"no_terminator.srec", s1 + "\n" + SrecLine(5, 1, {}) + "\n"},
        {"empty_line.srec", s1 + "\n\n" + s9 + "\n"},
        {"checksum_off.srec", SrecLineWithChecksumOff(1, 0x2000, SrecData(16), 1) + "\n" + s9 + "\n"},
        {"extra_digits.srec", s1 + "00\n" + s9 + "\n"},
        {"zero_data.srec", SrecLine(1, 0x2000, {}) + "\n" + s1 + "\n" + s9},
        {"too_long_record.srec", SrecLine(1, 0x2000, SrecData(65)) + "\n" + s9 + "\n"},
    };
}
} // namespace testsupport
