/*
 * Checks the record storage in its two forms. A ring overwrites its oldest records and lends out
 * contiguous blocks; a linear buffer refuses when full until records are discarded from its front,
 * and takes blocks from a ring. Ring indexes keep counting as records are overwritten, whereas
 * discarding renumbers a linear buffer from zero and adds to the dropped count.
 */
#include "common/ScopeRecordBuffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

using qz::ScopeRecordBuffer;

namespace
{
void AddNumbered(ScopeRecordBuffer& buffer, int count, int from = 0)
{
    for (int i = from; i < from + count; ++i)
    {
        const double values[2] = {double(i), -double(i)};
        buffer.AddRecord(values, 2, 1000 + i);
    }
}
} // namespace

TEST(ScopeRecordBuffer, NewRecordsAreEmpty)
{
    ScopeRecordBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(3, 2, false));
    // A record is one time word followed by a word per channel, hence the step of 3 for two
    // channels. The values are compared as bits because a NaN never equals itself.
    const uint64_t* record = buffer.GetData();
    for (int r = 0; r < 3; ++r, record += 3)
    {
        EXPECT_EQ(record[0], ScopeRecordBuffer::kEmptyTime);
        EXPECT_EQ(record[1], 0x7ff8000000000000ULL);
        EXPECT_EQ(record[2], 0x7ff8000000000000ULL);
    }
    EXPECT_EQ(buffer.GetLastIndex(), -1);
    EXPECT_EQ(buffer.GetTime(0), ScopeRecordBuffer::kEmptyTime);
    EXPECT_EQ(buffer.GetValue(0, 0, 7.5), 7.5);
}

TEST(ScopeRecordBuffer, RingKeepsNewestAndBlocksSkipOverwritten)
{
    ScopeRecordBuffer ring;
    ASSERT_TRUE(ring.Allocate(4, 2, true));
    AddNumbered(ring, 6);
    EXPECT_EQ(ring.GetFirstIndex(), 2);
    EXPECT_EQ(ring.GetLastIndex(), 5);
    EXPECT_EQ(ring.GetStoredCount(), 4u);
    // A ring can take its whole capacity at any time, so it does not count as full even with four
    // records stored.
    EXPECT_EQ(ring.GetFreeSpace(), 4u);
    EXPECT_FALSE(ring.IsFull());
    EXPECT_FALSE(ring.IsValidIndex(1));
    EXPECT_EQ(ring.GetValue(5, 1, 0), -5.0);
    EXPECT_EQ(ring.GetTime(2), 1002u);
    EXPECT_EQ(ring.GetFirstTime(), 1002u);

    ScopeRecordBuffer::Block block;
    // Records 0 and 1 are gone, so the block starts at 2 and reports two skipped.
    ASSERT_TRUE(ring.GetBlock(0, block));
    EXPECT_EQ(block.index, 2u);
    EXPECT_EQ(block.skipped, 2u);
    EXPECT_EQ(block.count, 2u); // slots 2 and 3, up to the end of the array
    ASSERT_TRUE(ring.GetBlock(4, block));
    EXPECT_EQ(block.count, 2u); // slots 0 and 1
    EXPECT_FALSE(ring.GetBlock(6, block));
}

TEST(ScopeRecordBuffer, LinearBufferRefusesWhenFullAndDiscardsFromFront)
{
    ScopeRecordBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(4, 2, false));
    AddNumbered(buffer, 4);
    EXPECT_TRUE(buffer.IsFull());
    const double five[2] = {5, 5};
    EXPECT_FALSE(buffer.AddRecord(five, 2, 5));

    // The remaining records move down: the one at index 1 becomes index 0.
    buffer.Discard(1);
    EXPECT_EQ(buffer.GetDroppedCount(), 1u);
    EXPECT_EQ(buffer.GetWrittenCount(), 3u);
    EXPECT_EQ(buffer.GetValue(0, 0, -1), 1.0);
    EXPECT_TRUE(buffer.AddRecord(five, 2, 5));

    buffer.EnsureSpace(3); // full again: the three oldest go
    EXPECT_EQ(buffer.GetWrittenCount(), 1u);
    EXPECT_EQ(buffer.GetDroppedCount(), 4u);
    EXPECT_EQ(buffer.GetValue(0, 0, -1), 5.0);

    // Only one record is left, so the request for ten adds one to the dropped count.
    buffer.Discard(10);
    EXPECT_EQ(buffer.GetWrittenCount(), 0u);
    EXPECT_EQ(buffer.GetDroppedCount(), 5u);
}

TEST(ScopeRecordBuffer, ShortRecordKeepsTheOtherValues)
{
    ScopeRecordBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(2, 3, false));
    const double one[1] = {1.5};
    ASSERT_TRUE(buffer.AddRecord(one, 1, 42));
    EXPECT_EQ(buffer.GetValue(0, 0, 0), 1.5);
    EXPECT_TRUE(std::isnan(buffer.GetValue(0, 2, 0)));
    EXPECT_EQ(buffer.GetValue(0, 3, -2), -2); // column past the channels
    const double many[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(buffer.AddRecord(many, 5, 43));
    EXPECT_EQ(buffer.GetValue(1, 2, 0), 3.0);
    EXPECT_EQ(buffer.GetTime(1), 43u);
}

TEST(ScopeRecordBuffer, AppendBlockCopiesWhatFits)
{
    ScopeRecordBuffer ring, store;
    ASSERT_TRUE(ring.Allocate(8, 2, true));
    ASSERT_TRUE(store.Allocate(3, 2, false));
    AddNumbered(ring, 5);
    ScopeRecordBuffer::Block block;
    ASSERT_TRUE(ring.GetBlock(0, block));
    // The result is the block's index plus the records copied: 0 + 3 here, then 0 + 0 once the
    // store is full. A ring returns the second argument unchanged.
    EXPECT_EQ(store.AppendBlock(block, 0), 3u);
    EXPECT_EQ(store.GetWrittenCount(), 3u);
    EXPECT_EQ(store.GetValue(2, 1, 0), -2.0);
    EXPECT_EQ(store.AppendBlock(block, 3), block.index); // full: nothing more
    EXPECT_EQ(ring.AppendBlock(block, 7), 7u);           // a ring takes no blocks
}

TEST(ScopeRecordBuffer, SizeLimitsAndWrittenCount)
{
    ScopeRecordBuffer buffer;
    EXPECT_TRUE(buffer.Allocate(0, 4, false));
    EXPECT_FALSE(buffer.HasData());
    EXPECT_FALSE(buffer.Allocate(10, ScopeRecordBuffer::kMaxChannels + 1, false));
    EXPECT_FALSE(buffer.Allocate(0xFFFFFFFFu, 0xFFFFFFFFu, false)); // product beyond 64-bit care
    // The time word counts too: half of kMaxWords records of three words each exceed the limit.
    EXPECT_FALSE(buffer.Allocate(uint32_t(ScopeRecordBuffer::kMaxWords / 2), 2, false));
    EXPECT_FALSE(buffer.HasData());

    ASSERT_TRUE(buffer.Allocate(4, 1, false));
    EXPECT_TRUE(buffer.SetWrittenCount(4));
    EXPECT_EQ(buffer.GetStoredCount(), 4u);
    // A count beyond the capacity is refused and also resets the written count to 0.
    EXPECT_FALSE(buffer.SetWrittenCount(5));
    EXPECT_EQ(buffer.GetWrittenCount(), 0u);
}
