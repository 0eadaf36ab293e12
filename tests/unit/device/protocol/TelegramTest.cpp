/*
 * Checks that typed access and copying in a telegram respect its current length, not the size of
 * its buffer. Values are stored low byte first, and indexes count words or dwords, not bytes.
 */
#include "device/protocol/Telegram.h"

#include <gtest/gtest.h>

namespace
{
Telegram Counting(size_t length)
{
    Telegram t;
    // Fills the whole buffer, so a zero read past the length comes from the length check.
    for (size_t i = 0; i < Telegram::kDataSize; ++i)
        t.Data()[i] = static_cast<uint8_t>(i);
    t.SetLength(length);
    return t;
}
} // namespace

TEST(TelegramTest, TypedAccessStaysInsideTheLength)
{
    const Telegram full = Counting(250);
    EXPECT_EQ(full.GetWord(124), 248 | (249 << 8));
    EXPECT_EQ(full.GetWord(125), 0);
    EXPECT_EQ(full.GetDword(61), 0xF7F6F5F4u);
    EXPECT_EQ(full.GetDword(62), 0u); // offset 248 is past the last whole dword
    EXPECT_FLOAT_EQ(full.GetFloat(62, -1.0f), -1.0f);

    const Telegram shortOne = Counting(5);
    EXPECT_EQ(shortOne.GetDword(0), 0x03020100u);
    // Dword 1 would need bytes 4 to 7, but only byte 4 is valid.
    EXPECT_EQ(shortOne.GetDword(1), 0u);
    EXPECT_EQ(shortOne.GetWord(2), 0);
}

TEST(TelegramTest, SettersAndCopies)
{
    Telegram t;
    // A new telegram has length 0, and setters fail instead of extending it.
    EXPECT_FALSE(t.SetDword(7));
    EXPECT_FALSE(t.SetFloat(0, 1.5f));
    t.SetLength(8);
    EXPECT_TRUE(t.SetDword(0x11223344));
    EXPECT_TRUE(t.SetFloat(1, 1.5f));
    EXPECT_EQ(t.Data()[0], 0x44);
    EXPECT_FLOAT_EQ(t.GetFloat(1, 0.0f), 1.5f);

    uint8_t out[9] = {};
    EXPECT_EQ(t.CopyOut(9, out), 4200);
    EXPECT_EQ(t.CopyOut(8, nullptr), 4200);
    EXPECT_EQ(t.CopyOut(8, out), 0);
    EXPECT_EQ(out[3], 0x11);

    const uint8_t big[251] = {};
    EXPECT_EQ(t.CopyIn(big, 251), 4200);
    EXPECT_EQ(t.CopyIn(nullptr, 1), 4200);
    EXPECT_EQ(t.CopyIn(big, 4), 0);
    // Copying in four bytes leaves the length at 8.
    EXPECT_EQ(t.GetLength(), 8u);
    EXPECT_EQ(t.GetDword(0), 0u);

    // Lengths above 250 are clamped.
    t.SetLength(300);
    EXPECT_EQ(t.GetLength(), 250u);
}

TEST(TelegramTest, EqualsComparesLengthAndValidBytesOnly)
{
    Telegram a = Counting(10);
    Telegram b = Counting(10);
    b.Data()[20] = 0xEE; // beyond the length
    EXPECT_TRUE(a.Equals(b));
    b.Data()[9] = 0xEE;
    EXPECT_FALSE(a.Equals(b));
    EXPECT_FALSE(a.Equals(Counting(11)));
    a.Clear();
    EXPECT_EQ(a.GetLength(), 0u);
    EXPECT_EQ(a.Data()[5], 0);
}
