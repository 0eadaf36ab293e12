/*
 * Checks that the 256 byte values survive decoding and encoding, and what happens to characters
 * the code page lacks.
 */
#include "common.wx/base/system/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252Test, EveryByteRoundTrips)
{
    uint8_t all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    const wxString text = DecodeWindows1252(all, 256);
    ASSERT_EQ(text.length(), 256u);
    EXPECT_EQ(text[0x80], wxUniChar(0x20AC));
    EXPECT_EQ(text[0xE4], wxUniChar(0xE4));
    const std::string back = EncodeWindows1252(text);
    ASSERT_EQ(back.size(), 256u);
    EXPECT_EQ(0, memcmp(back.data(), all, 256));
}

TEST(Windows1252Test, MissingCharactersBecomeQuestionMarks)
{
    // U+0085 has no byte here, because byte 0x85 stands for U+2026.
    EXPECT_EQ(EncodeWindows1252(wxString::FromUTF8("ä€漢\xC2\x85")), "\xE4\x80??");
}
