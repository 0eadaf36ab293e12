/*
 * Checks that ScanNumber turns the start of a text into a sign, a magnitude, a count of digits and
 * the position where reading ended. The narrow tests share one blank test, while the wide one
 * passes its own, so the caller decides what may stand before the number.
 */
#include "common/ScanNumber.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>

namespace
{
bool IsBlank(char c)
{
    // std::isspace is undefined for negative values other than EOF, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

TEST(ScanNumber, SignBasePrefixAndEnd)
{
    // A prefix counts only with a digit behind it: "0xg" reads the zero alone and ends at 1.
    // Magnitudes stop at 0x100000000, so 23 nines give that value though all their digits are
    // consumed.
    const struct
    {
        const char* text;
        int base;
        bool negative;
        uint64_t magnitude;
        size_t digits;
        size_t end;
    } cases[] = {
        {" -12x", 10, true, 12, 2, 4},
        {"0x1F;", 0, false, 31, 2, 4},
        {"0x1F", 16, false, 31, 2, 4},
        {"0xg", 0, false, 0, 1, 1},
        {"0x", 16, false, 0, 1, 1},
        {"017", 0, false, 15, 3, 3},
        {"019", 0, false, 1, 2, 2},
        {"+z", 36, false, 35, 1, 2},
        {"- 5", 10, true, 0, 0, 1},
        {"", 10, false, 0, 0, 0},
        {"4294967295", 10, false, 4294967295u, 10, 10},
        {"4294967296", 10, false, 0x100000000u, 10, 10},
        {"99999999999999999999999", 10, false, 0x100000000u, 23, 23},
    };
    for (const auto& c : cases)
    {
        const ScannedNumber n = ScanNumber(c.text, std::strlen(c.text), c.base, IsBlank);
        EXPECT_EQ(n.negative, c.negative) << c.text;
        EXPECT_EQ(n.magnitude, c.magnitude) << c.text;
        EXPECT_EQ(n.digits, c.digits) << c.text;
        EXPECT_EQ(n.end, c.end) << c.text;
    }
}

TEST(ScanNumber, AZeroCharacterOrTheLengthEndsTheText)
{
    EXPECT_EQ(ScanNumber("12\0"
                         "3",
                         SIZE_MAX, 10, IsBlank)
                  .magnitude,
              12u);
    // With SIZE_MAX as length, the terminating zero ends the scan.
    EXPECT_EQ(ScanNumber("0x", SIZE_MAX, 0, IsBlank).end, 1u);
    EXPECT_EQ(ScanNumber("1234", 2, 10, IsBlank).magnitude, 12u);
    EXPECT_EQ(ScanNumber("0x12", 2, 0, IsBlank).magnitude, 0u)
        << "no digit after the prefix within the length";
    EXPECT_EQ(ScanNumber(L"\u2003 7", 3, 10, [](wchar_t c) { return c == L' ' || c == L'\u2003'; }).magnitude,
              7u);
}
