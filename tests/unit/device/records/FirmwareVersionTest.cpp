/*
 * Checks how firmware versions are read from device words and text, and how they compare. A
 * version keeps its major number in the upper 16 bits and its minor number in the lower 16.
 */
#include "device/records/FirmwareVersion.h"

#include <gtest/gtest.h>

TEST(FirmwareVersionTest, VersionFromBCDWord)
{
    struct Case
    {
        uint16_t word;
        uint32_t expected;
    };
    // Digits are decimal, so 0x69 becomes 69 (0x45) and 0x6A is invalid. A leading A or F is
    // ignored in the major byte: 0xA3 counts as 3.
    for (const Case& c : {Case{0x0305, 0x30005}, Case{0x0369, 0x30045}, Case{0x036A, kInvalidVersion},
                          Case{0xFF05, kInvalidVersion}, Case{0xA388, 0x30058}, Case{0x9A01, kInvalidVersion},
                          Case{0x9905, 0x630005}, Case{0xFE01, kInvalidVersion}, Case{0xF901, 0x90001}})
        EXPECT_EQ(VersionFromBCDWord(c.word), c.expected) << std::hex << c.word;
}

TEST(FirmwareVersionTest, ParseVersionTextAndMakeVersion)
{
    struct Case
    {
        const char* text;
        uint32_t expected;
    };
    // A missing minor number counts as 0, but a major number is required, and each part must fit
    // 16 bits.
    for (const Case& c :
         {Case{"3.05", 0x30005}, Case{"3.88", 0x30058}, Case{"3", 0x30000}, Case{"3.", 0x30000},
          Case{".5", kInvalidVersion}, Case{"", kInvalidVersion}, Case{"3.x", kInvalidVersion},
          Case{"a.1", kInvalidVersion}, Case{"65536.0", kInvalidVersion}, Case{"65535.65535", 0xFFFFFFFF},
          Case{"99999999999999.1", kInvalidVersion}})
        EXPECT_EQ(ParseVersionText(c.text), c.expected) << c.text;
    EXPECT_EQ(MakeVersion(1, 0x10000), kInvalidVersion);
}

TEST(FirmwareVersionTest, InvalidVersionIsLaterThanEveryThreshold)
{
    // Code that asks for a minimum version treats an unknown one as new.
    EXPECT_TRUE(IsVersionAtLeast(kInvalidVersion, kVersion3_88));
    EXPECT_TRUE(IsVersionAtLeast(0x30005, kVersion3_05));
    EXPECT_FALSE(IsVersionAtLeast(0x30004, kVersion3_05));
    EXPECT_FALSE(IsVersionAtLeast(0x30045, kVersion3_70));

    VersionRecord record;
    record.SetDword(0, 0x0369);
    EXPECT_EQ(GetVersionWord(record), 0x0369);
    EXPECT_EQ(VersionOfRecord(record), 0x30045u);
}
