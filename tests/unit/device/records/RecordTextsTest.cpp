/*
 * Checks the conversion between raw record bytes and text: Windows-1252 fields, BCD digits, and
 * version and identification texts. Invalid digits do not stop a conversion; they appear as X, and
 * the return value reports them.
 */
#include "device/records/RecordTexts.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(RecordTextsTest, ExtractRecordTextStopsAtZeroAndDropsControls)
{
    const uint8_t bytes[8] = {'A', 'B', '\t', 'C', 0, 'D', 0, 0};
    EXPECT_EQ(ExtractRecordText(8, bytes), "ABC");
    EXPECT_EQ(ExtractRecordText(2, bytes), "AB");
    const uint8_t umlaut[2] = {0xE4, 0x80};
    EXPECT_EQ(ExtractRecordText(2, umlaut), wxString::FromUTF8("ä€"));
}

TEST(RecordTextsTest, CopyTextToBufferPadsWithoutTerminatorWhenFull)
{
    uint8_t buffer[4];
    // The fill value makes a missing zero visible, since untouched bytes would stay 0xAA.
    std::memset(buffer, 0xAA, sizeof buffer);
    CopyTextToBuffer("ab", buffer, 4);
    EXPECT_EQ(0, std::memcmp(buffer, "ab\0\0", 4));
    CopyTextToBuffer("abcdef", buffer, 4);
    EXPECT_EQ(0, std::memcmp(buffer, "abcd", 4));
}

TEST(RecordTextsTest, BCDNumbersAndTexts)
{
    EXPECT_EQ(DecodeBCDByte(0x42), 42u);
    EXPECT_EQ(DecodeBCDByte(0x4A), 0xFFFFu);
    EXPECT_EQ(DecodeBCDByte(0xA4), 0xFFFFu);
    const uint8_t word[2] = {0x12, 0x34};
    // The high byte comes first here: 12 34 reads as 1234.
    EXPECT_EQ(DecodeBCDWord(word), 1234u);

    struct Case
    {
        uint8_t major, minor;
        char separator;
        const char* expected;
        bool valid;
    };
    // The first digit may be a letter, so 0xB2 is a valid \"b2\", though DecodeBCDByte rejects
    // 0xA4. In 0xAC the \"a\" stands but the C becomes X. A separator of 0 adds nothing, and the
    // text is appended to what is there.
    for (const Case& c : {Case{0xB2, 0x10, '.', "b2.10", true}, Case{0x03, 0x69, 0, "0369", true},
                          Case{0xFF, 0x01, '.', "XX.01", false}, Case{0xAC, 0x3A, '-', "aX-3X", false}})
    {
        wxString text = "v";
        const uint8_t bytes[2] = {c.major, c.minor};
        EXPECT_EQ(AppendVersionText(text, bytes, c.separator), c.valid);
        EXPECT_EQ(text, wxString("v") + c.expected);
    }
    wxString text;
    EXPECT_FALSE(AppendBCDText(text, 0x3A));
    EXPECT_EQ(text, "3X");
}

TEST(RecordTextsTest, IdentificationTexts)
{
    IdentificationRecord r;
    // Byte 0 gives HW12, bytes 2 and 3 give SW03.45, bytes 7 and 8 give a102, and byte 6 gives the
    // 07 after it. The type text starts at byte 11 and ends at the first zero.
    const uint8_t bytes[32] = {0x12, 0,   0x03, 0x45, 0,   0,   0x07, 0xA1, 0x02, 0, 0, 'D',
                               'R',  'V', '4',  '0',  'E', '-', '1',  '2',  0,    0, 0, 0};
    std::memcpy(r.Data(), bytes, sizeof bytes);
    EXPECT_EQ(FormatDeviceTypeText(r), "DRV40E-12");
    EXPECT_EQ(FormatIdentificationText(r), "SNDRV40E-12/3OSa102-07/HW12/SW03.45");
}
