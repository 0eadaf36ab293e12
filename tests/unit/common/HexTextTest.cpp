/*
 * Checks the reading of hexadecimal digits, where null pointers and wrong characters get a defined
 * answer, and the in-place removal of trailing white space.
 */
#include "common/HexText.h"

#include <gtest/gtest.h>

#include <string>

TEST(HexText, DigitValues)
{
    const std::pair<char, int> cases[] = {{'0', 0},   {'9', 9},    {'A', 10},  {'F', 15},
                                          {'a', 10},  {'f', 15},   {'G', 255}, {'g', 255},
                                          {' ', 255}, {'\0', 255}, {'/', 255}};
    for (const auto& [c, value] : cases)
    {
        EXPECT_EQ(HexDigitValue(c), value) << c;
        EXPECT_EQ(IsHexDigit(c), value != 255) << c;
    }
}

TEST(HexText, ParseDigitsAndBytes)
{
    // Parsing stops at Z, so 1a gives 26 and the 9 after it is not read.
    EXPECT_EQ(ParseHexDigits(4, "1aZ9"), 26u);
    EXPECT_EQ(ParseHexDigits(2, "1234"), 0x12u);
    EXPECT_EQ(ParseHexDigits(8, "ff"), 0xFFu);
    EXPECT_EQ(ParseHexDigits(8, "FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ParseHexDigits(4, nullptr), 0u);
    EXPECT_EQ(ParseHexByte("F"), 15);
    // A result of 0 can also mean that no digit was read; IsHexText tells the two apart.
    EXPECT_EQ(ParseHexByte("G1"), 0);
    EXPECT_EQ(ParseHexByte("7f"), 0x7F);
    EXPECT_EQ(ParseHexByte("3z"), 3);
    EXPECT_EQ(ParseHexByte(""), 0);
    EXPECT_EQ(ParseHexByte(nullptr), 0);
    EXPECT_TRUE(IsHexText("00aF"));
    EXPECT_FALSE(IsHexText("00aG"));
    EXPECT_FALSE(IsHexText(""));
    EXPECT_FALSE(IsHexText(nullptr));
}

TEST(HexText, TrimTrailingSpaces)
{
    const std::pair<std::string, std::string> cases[] = {
        {"abc \t\r\n", "abc"}, {"  a b  ", "  a b"}, {" \t ", ""}, {"", ""}, {"x", "x"}};
    for (const auto& [input, expected] : cases)
    {
        std::string text = input;
        TrimTrailingSpaces(text.data());
        // The string's own size does not change when it is trimmed in place, so the comparison
        // goes by the terminator.
        EXPECT_STREQ(text.c_str(), expected.c_str());
    }
    TrimTrailingSpaces(nullptr);
}
