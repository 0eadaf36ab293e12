/*
 * Exercises a growable byte array through its length, capacity and raw pointer. Appending enlarges
 * the storage in steps, while Reserve and the constructors give exactly the capacity asked for.
 * Lengths, indexes and copy targets that do not fit are answered with false or 0.
 */
#include "common/ByteBuffer.h"

#include <gtest/gtest.h>

TEST(ByteBuffer, AppendGrowsByBlocksOf128)
{
    ByteBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    buffer.Append(0);
    EXPECT_EQ(buffer.GetCapacity(), 128);
    for (int i = 1; i < 128; ++i)
        buffer.Append(static_cast<uint8_t>(i));
    EXPECT_EQ(buffer.GetCapacity(), 128);
    // The 129th byte no longer fits into 128, so a second block is added.
    buffer.Append(128);
    EXPECT_EQ(buffer.GetCapacity(), 256);
    buffer.Append(129);
    EXPECT_EQ(buffer.GetLength(), 130);
    for (int i = 0; i < 130; ++i)
        EXPECT_EQ(buffer.ByteAt(i), i);
    // Indexes outside 0 to 129 read as 0, the same as a stored 0, so only the length tells them
    // apart.
    EXPECT_EQ(buffer.ByteAt(130), 0);
    EXPECT_EQ(buffer.ByteAt(-1), 0);
}

TEST(ByteBuffer, SetLengthStaysWithinTheCapacity)
{
    ByteBuffer buffer(16);
    EXPECT_TRUE(buffer.SetLength(16));
    EXPECT_EQ(buffer.GetLength(), 16);
    EXPECT_FALSE(buffer.SetLength(17));
    EXPECT_FALSE(buffer.SetLength(-1));
    EXPECT_EQ(buffer.GetLength(), 16);
    EXPECT_TRUE(buffer.SetLength(0));
}

TEST(ByteBuffer, CopiesAndCopyTo)
{
    const uint8_t bytes[] = {1, 2, 3};
    ByteBuffer buffer(bytes, 3);
    EXPECT_EQ(buffer.GetLength(), 3);
    EXPECT_EQ(buffer.GetCapacity(), 3);
    ByteBuffer copy(buffer);
    copy.SetFirstByte(9);
    EXPECT_EQ(buffer.ByteAt(0), 1);
    EXPECT_EQ(copy.ByteAt(0), 9);

    uint8_t target[3] = {};
    // The copy is all or nothing: room for 2 of the 3 bytes yields 0, not a partial count.
    EXPECT_EQ(buffer.CopyTo(target, 2), 0);
    EXPECT_EQ(buffer.CopyTo(nullptr, 3), 0);
    EXPECT_EQ(buffer.CopyTo(target, 3), 3);
    EXPECT_EQ(target[2], 3);
    EXPECT_EQ(ByteBuffer().CopyTo(target, 3), 0);
    EXPECT_FALSE(ByteBuffer().SetFirstByte(1));

    ByteBuffer assigned;
    assigned = buffer;
    EXPECT_EQ(assigned.ByteAt(2), 3);
    assigned = assigned;
    EXPECT_EQ(assigned.GetLength(), 3);
}

TEST(ByteBuffer, ReserveKeepsBytesAndSetLengthToCapacityTerminates)
{
    const uint8_t bytes[] = {0xAA, 0xBB};
    ByteBuffer buffer(bytes, 2);
    buffer.Reserve(1); // below the capacity: no change
    EXPECT_EQ(buffer.GetCapacity(), 2);
    buffer.Reserve(6);
    EXPECT_EQ(buffer.GetCapacity(), 6);
    EXPECT_EQ(buffer.GetLength(), 2);
    EXPECT_EQ(buffer.ByteAt(1), 0xBB);
    // These nonzero bytes lie past the length of 2, so the zeros read later show that
    // SetLengthToCapacity clears the last two bytes.
    buffer.GetData()[4] = 7;
    buffer.GetData()[5] = 8;
    buffer.SetLengthToCapacity();
    EXPECT_EQ(buffer.GetLength(), 6);
    EXPECT_EQ(buffer.ByteAt(4), 0);
    EXPECT_EQ(buffer.ByteAt(5), 0);
    EXPECT_EQ(buffer.ByteAt(0), 0xAA);
    buffer.ZeroFill();
    EXPECT_EQ(buffer.ByteAt(0), 0);
    buffer.Free();
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
}
