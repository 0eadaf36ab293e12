/*
 * Checks the reader for S-record firmware files, from single lines up to a file of about 430 kB,
 * and the conversion of a record into a flash telegram. One table of texts is parsed from memory
 * and then read from disk, and both ways have to give the same status, line count and number of
 * records. The remaining tests look at what the records contain and at how a short record is
 * filled up. The samples are built by helpers, so a row can spoil a single detail of an otherwise
 * good file.
 */
#include "service/core/SrecFile.h"

#include "support/FileBytes.h"
#include "support/SrecSamples.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::SrecData;
using testsupport::SrecFileText;
using testsupport::SrecLine;

namespace
{
struct CheckCase
{
    const char* name;
    std::string text;
    SrecFile::Status status;
    // Includes the bad line or the terminator at which reading stopped; lines after the terminator
    // are not counted.
    unsigned lines;   // line count
    unsigned badLine; // 0: none
    // Records read before a bad line are kept, so this can be above 0 for a file that is refused.
    size_t records;
};

const std::string kS1 = SrecLine(1, 0x2000, SrecData(16));
const std::string kS9 = SrecLine(9, 0, {});

std::vector<CheckCase> CheckCases()
{
    using S = SrecFile::Status;
    // n counts 2 address bytes, 3 data bytes and the checksum. The type and the count take 4
    // characters and each byte two digits, so the line has 2 * 6 + 4 = 16.
    const std::string exact = SrecLine(1, 0x2000, SrecData(3)); // n = 6: exactly 2n + 4 characters
    // "S10212EB" and "SX030000FC" carry correct checksums (02 + 12 = 14, inverted EB), so they
    // fail for the count and the type alone. The 600 characters are 2 * 253 + 4 = 510 for a good
    // S0 line plus 90 zeros. A line without data bytes is counted but gives no record.
    return {
        {"S19 with header and count", SrecFileText(1, 5), S::kGood, 8, 0, 5},
        {"S28", SrecFileText(2, 3, 32), S::kGood, 6, 0, 3},
        {"S37", SrecFileText(3, 2, 64), S::kGood, 5, 0, 2},
        {"lower-case hex", testsupport::Lower(kS1) + "\n" + kS9 + "\n", S::kGood, 2, 0, 1},
        {"CRLF and trailing blanks", SrecFileText(1, 2, 16, 0, " \t\r\n"), S::kGood, 5, 0, 2},
        {"terminator without line end", kS1 + "\n" + kS9, S::kGood, 2, 0, 1},
        {"blank inside", kS1.substr(0, 10) + " " + kS1.substr(10) + "\n" + kS9, S::kBadLine, 1, 1, 0},
        {"empty line before S9", kS1 + "\n\n" + kS9 + "\n", S::kBadLine, 2, 2, 1},
        {"last line S5", kS1 + "\n" + SrecLine(5, 1, {}) + "\n", S::kNoTerminator, 2, 0, 1},
        {"empty file", "", S::kNoTerminator, 0, 0, 0},
        {"checksum off by one",
         kS1 + "\n" + testsupport::SrecLineWithChecksumOff(1, 0x10, SrecData(4), 1) + "\n" + kS9, S::kBadLine,
         2, 2, 1},
        {"S9 then garbage", kS1 + "\n" + kS9 + "\nS1zz\n" + SrecLine(1, 0, SrecData(80)) + "\n", S::kGood, 2,
         0, 1},
        {"exactly 2n + 4", exact + "\n" + kS9, S::kGood, 2, 0, 1},
        {"one shorter than 2n + 4", exact.substr(0, exact.size() - 1) + "\n" + kS9, S::kBadLine, 1, 1, 0},
        {"two digits after the checksum", kS1 + "A5\n" + kS9, S::kGood, 2, 0, 1},
        {"count 02 on S1", "S10212EB\n" + kS9, S::kBadLine, 1, 1, 0},
        {"65 data bytes", SrecLine(1, 0, SrecData(65)) + "\n" + kS9, S::kBadLine, 1, 1, 0},
        {"64 data bytes", SrecLine(3, 0, SrecData(64)) + "\n" + kS9, S::kGood, 2, 0, 1},
        {"NUL inside", kS1 + "\n" + kS1.substr(0, 8) + std::string(1, '\0') + kS1.substr(8) + "\n" + kS9,
         S::kBadLine, 2, 2, 1},
        {"600 characters", SrecLine(0, 0, std::vector<uint8_t>(250, 'x')) + std::string(90, '0') + "\n" + kS9,
         S::kBadLine, 1, 1, 0},
        {"0 data bytes skipped", SrecLine(1, 0x30, {}) + "\n" + kS1 + "\n" + kS9, S::kGood, 3, 0, 1},
        {"type not a digit", "SX030000FC\n" + kS9, S::kBadLine, 1, 1, 0},
        {"S8 and S7 end", SrecLine(2, 0, SrecData(2)) + "\n" + SrecLine(8, 0, {}) + "\n" + kS1, S::kGood, 2,
         0, 1},
    };
}
} // namespace

TEST(SrecFile, ChecksLinesUpToTheTerminator)
{
    for (const CheckCase& c : CheckCases())
    {
        SCOPED_TRACE(c.name);
        SrecFile file;
        // The size is passed along, so the NUL in one of the samples does not end the text early.
        EXPECT_EQ(file.Parse(c.text.data(), c.text.size()), c.status == SrecFile::Status::kGood);
        EXPECT_EQ(file.GetStatus(), c.status);
        EXPECT_EQ(file.GetLineCount(), c.lines);
        EXPECT_EQ(file.GetBadLine(), c.badLine);
        EXPECT_EQ(file.GetRecords().size(), c.records);
    }
}

TEST(SrecFile, ReadFromDiskGivesTheSameAsInMemory)
{
    testsupport::TempFolder folder;
    for (const CheckCase& c : CheckCases())
    {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file.
        const std::string path = folder.File("f.srec");
        ASSERT_TRUE(testsupport::WriteFileBytes(path, c.text));
        SrecFile file;
        EXPECT_EQ(file.Read(wxString::FromUTF8(path)), c.status == SrecFile::Status::kGood);
        EXPECT_EQ(file.GetStatus(), c.status);
        EXPECT_EQ(file.GetLineCount(), c.lines);
        EXPECT_EQ(file.GetRecords().size(), c.records);
    }
}

TEST(SrecFile, LongFileAcrossReadChunks)
{
    testsupport::TempFolder folder;
    const std::string path = folder.File("big.srec");
    const std::string text = SrecFileText(3, 3000, 64, 0, "\r\n"); // about 430 kB
    ASSERT_TRUE(testsupport::WriteFileBytes(path, text));
    SrecFile file;
    ASSERT_TRUE(file.Read(wxString::FromUTF8(path)));
    EXPECT_EQ(file.GetLineCount(), 3003u);
    ASSERT_EQ(file.GetRecords().size(), 3000u);
    const SrecRecord& last = file.GetRecords().back();
    EXPECT_EQ(last.address, 2999u * 64);
    EXPECT_EQ(last.line, 3001u);
    // The cast keeps the low byte: 2999 - 11 * 256 = 183.
    EXPECT_EQ(last.data[0], static_cast<uint8_t>(2999));
}

TEST(SrecFile, MissingFileIsNotRead)
{
    SrecFile file;
    EXPECT_FALSE(file.Read("/nonexistent/drevan/fw.srec"));
    // Differs from an empty file, which opens but ends as kNoTerminator.
    EXPECT_EQ(file.GetStatus(), SrecFile::Status::kCannotOpen);
    EXPECT_EQ(file.GetLineCount(), 0u);
}

TEST(SrecFile, RecordsCarryAddressDataAndLine)
{
    const std::string text = SrecLine(0, 0, {'h'}) + "\n" + SrecLine(2, 0xABCDEF, {1, 2, 3}) + "\n" +
                             SrecLine(3, 0x0000ABCD, {0xFE}) + "\n" + kS1 + "99\n" + kS9;
    SrecFile file;
    ASSERT_TRUE(file.Parse(text.data(), text.size()));
    ASSERT_EQ(file.GetRecords().size(), 3u);
    const SrecRecord& s2 = file.GetRecords()[0];
    EXPECT_EQ(s2.address, 0xABCDEFu);
    EXPECT_EQ(s2.line, 2u);
    ASSERT_EQ(s2.size, 3u);
    EXPECT_EQ(s2.data[2], 3);
    EXPECT_EQ(file.GetRecords()[1].address, 0xABCDu);
    EXPECT_EQ(file.GetRecords()[1].line, 3u);
    // Digits after the checksum are not data.
    EXPECT_EQ(file.GetRecords()[2].size, 16u);
}

TEST(SrecFile, FlashRecordIsFilledToWholeBlocks)
{
    struct
    {
        size_t dataBytes;
        // The data size rounded up to a multiple of 16: 17 bytes need two blocks, hence 32.
        size_t length;
    } const cases[] = {{1, 16}, {16, 16}, {17, 32}, {33, 48}, {64, 64}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dataBytes);
        SrecRecord record;
        record.size = c.dataBytes;
        // Values start at 1 and reach 64 at most, so data can't be mistaken for the 0xFF filling.
        for (size_t i = 0; i < c.dataBytes; ++i)
            record.data[i] = static_cast<uint8_t>(i + 1);
        const Telegram flash = SrecFile::MakeFlashRecord(record);
        ASSERT_EQ(flash.GetLength(), c.length);
        // Runs over the whole data area, so the bytes beyond the telegram's length have to be 0xFF
        // too.
        for (size_t i = 0; i < Telegram::kDataSize; ++i)
            ASSERT_EQ(flash.Data()[i], i < c.dataBytes ? i + 1 : 0xFF) << i;
    }
}
