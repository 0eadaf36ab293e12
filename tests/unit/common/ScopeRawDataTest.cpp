/*
 * Drives ScopeRawData along the path a recording takes: AddRecord scales and stamps values into a
 * receive ring, Transfer moves waiting records into the store, and the sample getters read from
 * the store. Single-threaded tests check indexes, overwriting, clearing and the slot-to-column
 * map. The last two run a writer thread against a transferring reader and look for torn, reordered
 * or mixed records. Stamps come from the shared g_stamp, so a writer sets it before it adds a
 * record.
 */
#include "common/ScopeRawData.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using qz::ScopeRawData;
using qz::ScopeRecordBuffer;

namespace
{
constexpr int32_t kMarker = -1;

std::atomic<uint64_t> g_stamp{0};
uint64_t TestClock()
{
    return g_stamp.load(std::memory_order_relaxed);
}

// Raw data whose records are stamped from g_stamp.
struct Recording
{
    ScopeRawData raw;
    Recording(uint32_t channels, uint32_t capacity) : raw(channels, capacity, true)
    {
        // Marks the slots as unused, so it has to come before the loop that assigns their ids.
        raw.ResetChannelIds(kMarker);
        for (uint32_t slot = 0; slot < channels; ++slot)
            raw.SetChannelId(slot, int32_t(100 + slot));
        raw.SetClock(TestClock);
    }
    void Add(double value, uint64_t stamp)
    {
        g_stamp = stamp;
        std::vector<double> values(raw.GetChannelCount(), value);
        ASSERT_TRUE(raw.AddRecord(values));
    }
};
} // namespace

TEST(ScopeRawData, TransferMovesBothRunsAndSkipsOverwritten)
{
    // Six records lap a ring of four: values 0 and 1 are overwritten, and 2 to 5 lie in two runs,
    // slots 2 and 3, then 0 and 1. Sample 0 therefore reads 2 with stamp 12.
    Recording rec(2, 4);
    for (int i = 0; i < 6; ++i)
        rec.Add(i, 10 + i);
    rec.raw.Transfer(false);
    ASSERT_EQ(rec.raw.GetStoredCount(), 4u);
    EXPECT_EQ(rec.raw.GetFirstSampleIndex(), 0);
    EXPECT_EQ(rec.raw.GetLastSampleIndex(), 3);
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ(rec.raw.GetSampleValue(-1, n, 1), n + 2.0);
        EXPECT_EQ(rec.raw.GetSampleTime(n), uint64_t(12 + n));
    }
    rec.raw.Transfer(false);
    EXPECT_EQ(rec.raw.GetStoredCount(), 4u); // nothing waited
}

TEST(ScopeRawData, FullStoreTakesNothingUnlessAskedToMakeRoom)
{
    Recording rec(1, 4);
    for (int i = 0; i < 4; ++i)
        rec.Add(i, i);
    rec.raw.Transfer(false);
    rec.Add(4, 4);
    rec.Add(5, 5);
    rec.raw.Transfer(false);
    EXPECT_EQ(rec.raw.GetLastSampleIndex(), 3);

    // Making room drops the two oldest samples without renumbering the rest: indexes run from 2 to
    // 5, and sample 5 still holds the value 5.
    rec.raw.Transfer(true);
    EXPECT_EQ(rec.raw.GetFirstSampleIndex(), 2);
    EXPECT_EQ(rec.raw.GetLastSampleIndex(), 5);
    EXPECT_EQ(rec.raw.GetSampleValue(-1, 5, 0), 5.0);
    EXPECT_EQ(rec.raw.GetSampleTime(1), ScopeRecordBuffer::kEmptyTime);
    EXPECT_EQ(rec.raw.GetSampleValue(-1, 1, 0), -1.0);

    rec.raw.DiscardBefore(4);
    EXPECT_EQ(rec.raw.GetFirstSampleIndex(), 4);
    EXPECT_EQ(rec.raw.GetFirstTime(), 4u);
    rec.raw.DiscardBefore(1); // already gone: nothing changes
    EXPECT_EQ(rec.raw.GetStoredCount(), 2u);
}

TEST(ScopeRawData, ColumnMapAndPackedScaling)
{
    ScopeRawData raw(3, 4, true);
    raw.ResetChannelIds(kMarker);
    raw.SetChannelId(0, 5);
    raw.SetChannelId(2, 7);
    raw.SetChannelId(3, 9); // past the slots: ignored
    // Used slots take the first columns in slot order and unused ones follow: slot 2 goes to
    // column 1 and the empty slot 1 to column 2.
    EXPECT_EQ(raw.GetColumn(0), 0u);
    EXPECT_EQ(raw.GetColumn(1), 2u);
    EXPECT_EQ(raw.GetColumn(2), 1u);
    EXPECT_EQ(raw.GetValidChannelCount(), 2u);
    EXPECT_EQ(raw.GetValidChannelId(1), 7);
    EXPECT_EQ(raw.GetValidChannelId(2), kMarker);
    EXPECT_FALSE(raw.IsChannelValid(1));
    EXPECT_EQ(raw.GetChannelId(5), kMarker);

    // The device sends one value per used slot; the second belongs to slot 2.
    raw.SetScale(10.0, 2);
    raw.SetOffset(1.0, 2);
    raw.SetScale(100.0, 1);
    std::vector<double> values{1.0, 2.0};
    ASSERT_TRUE(raw.AddRecord(values));
    // AddRecord scales the caller's vector in place: 2 * 10 + 1 = 21. The scale of the unused slot
    // 1 plays no part.
    EXPECT_EQ(values[1], 21.0);
    raw.Transfer(false);
    EXPECT_EQ(raw.GetSampleValue(0, 0, 0), 1.0);
    EXPECT_EQ(raw.GetSampleValue(0, 0, 2), 21.0);
    EXPECT_EQ(raw.GetSampleValue(-3, 0, 3), -3.0);
}

TEST(ScopeRawData, WithoutReceiveBufferOrSizeNothingIsStored)
{
    ScopeRawData fileData(2, 4, false);
    std::vector<double> values{1.0, 2.0};
    EXPECT_FALSE(fileData.AddRecord(values));
    EXPECT_EQ(values[0], 1.0);
    fileData.Transfer(true);
    EXPECT_EQ(fileData.GetStoredCount(), 0u);

    for (ScopeRawData* empty : {new ScopeRawData(0, 100, true), new ScopeRawData(3, 0, true)})
    {
        EXPECT_FALSE(empty->AddRecord(values));
        EXPECT_EQ(empty->GetMaxSamples(), 0u);
        EXPECT_EQ(empty->GetLastSampleIndex(), -1);
        EXPECT_EQ(empty->GetSampleValue(9.0, 0, 0), 9.0);
        EXPECT_EQ(empty->GetSampleTime(0), ScopeRecordBuffer::kEmptyTime);
        EXPECT_EQ(empty->GetValidChannelCount(), 0u);
        empty->Transfer(true);
        empty->DiscardBefore(3);
        delete empty;
    }
    ScopeRawData tooBig;
    EXPECT_FALSE(tooBig.Allocate(0x80000000u, 8, false));
    EXPECT_EQ(tooBig.GetChannelCount(), 0u);
}

TEST(ScopeRawData, ClearSkipsWaitingRecords)
{
    Recording rec(1, 8);
    rec.Add(1, 1);
    rec.raw.Transfer(false);
    rec.Add(2, 2);
    const uint64_t clears = rec.raw.GetClearCount();
    // Clear also gives up record 2, which is still in the receive buffer, so the next transfer
    // finds nothing.
    rec.raw.Clear();
    EXPECT_NE(rec.raw.GetClearCount(), clears);
    rec.raw.Transfer(false);
    EXPECT_EQ(rec.raw.GetStoredCount(), 0u);
    rec.Add(3, 3);
    rec.raw.Transfer(false);
    EXPECT_EQ(rec.raw.GetStoredCount(), 1u);
    EXPECT_EQ(rec.raw.GetSampleValue(0, 0, 0), 3.0);
}

TEST(ScopeRawData, ReceiveResetEmptiesTheStoreAtTheNextTransfer)
{
    Recording rec(1, 8);
    rec.Add(1, 1);
    rec.Add(2, 2);
    rec.raw.Transfer(false);
    rec.Add(3, 3); // left over from the old recording
    const uint64_t clears = rec.raw.GetClearCount();

    rec.raw.ResetReceived(); // communication thread: a new recording starts
    // The reset leaves the store alone until the reading side transfers; that transfer drops the
    // stored 1 and 2 and the waiting 3, then numbers the new recording from 0.
    EXPECT_EQ(rec.raw.GetStoredCount(), 2u);
    rec.Add(10, 10);
    rec.raw.Transfer(false);
    EXPECT_NE(rec.raw.GetClearCount(), clears);
    ASSERT_EQ(rec.raw.GetStoredCount(), 1u);
    EXPECT_EQ(rec.raw.GetFirstSampleIndex(), 0);
    EXPECT_EQ(rec.raw.GetSampleValue(0, 0, 0), 10.0);
}

TEST(ScopeRawData, SwapExchangesRecordings)
{
    Recording rec(2, 4);
    rec.Add(1, 1);
    rec.raw.Transfer(false);
    ScopeRawData other(3, 2, false);
    other.ResetChannelIds(7);
    // The channel layout, invalid id and receive buffer change hands along with the samples.
    rec.raw.Swap(other);
    EXPECT_EQ(rec.raw.GetChannelCount(), 3u);
    EXPECT_EQ(rec.raw.GetInvalidId(), 7);
    EXPECT_EQ(rec.raw.GetStoredCount(), 0u);
    EXPECT_EQ(rec.raw.GetReceiveBuffer(), nullptr);
    EXPECT_EQ(other.GetStoredCount(), 1u);
    EXPECT_EQ(other.GetValidChannelCount(), 2u);
}

// A record as the writer makes it: stamp = sequence, every value = recording * 1e6 + sequence.
static void ExpectIntactAndOrdered(const ScopeRawData& raw, double& lastKey)
{
    for (int64_t n = raw.GetFirstSampleIndex(); n <= raw.GetLastSampleIndex(); ++n)
    {
        const double key = raw.GetSampleValue(-1, n, 0);
        // The defaults -1, -2 and -3 differ, so a sample that is missing cannot pass as three
        // equal values.
        ASSERT_EQ(raw.GetSampleValue(-2, n, 1), key) << "torn record " << n;
        ASSERT_EQ(raw.GetSampleValue(-3, n, 2), key) << "torn record " << n;
        // Recording 2, sequence 5 has the key 2000005 and the stamp 5; both sides reduce to 5.
        ASSERT_EQ(double(raw.GetSampleTime(n) % 1000000), std::fmod(key, 1e6)) << "torn record " << n;
        if (n > raw.GetFirstSampleIndex())
        {
            const double previous = raw.GetSampleValue(-1, n - 1, 0);
            ASSERT_GT(key, previous);
            ASSERT_EQ(std::floor(key / 1e6), std::floor(previous / 1e6)) << "two recordings mixed";
        }
    }
    // lastKey carries the newest key from call to call. A transfer may bring nothing new, so
    // equality is allowed, and an empty store leaves it unchanged.
    if (raw.GetStoredCount())
    {
        const double newest = raw.GetSampleValue(-1, raw.GetLastSampleIndex(), 0);
        ASSERT_GE(newest, lastKey);
        lastKey = newest;
    }
}

static void WriteRecords(ScopeRawData& raw, int recordings, int perRecording, std::atomic<bool>& done)
{
    for (int r = 0; r < recordings; ++r)
    {
        if (r)
            raw.ResetReceived();
        for (int i = 0; i < perRecording; ++i)
        {
            g_stamp = uint64_t(i);
            std::vector<double> values(3, r * 1e6 + i);
            raw.AddRecord(values);
        }
    }
    // Set last, so a reader that sees it knows that every AddRecord has returned.
    done = true;
}

TEST(ScopeRawData, WriterThreadDeliversEveryRecordInOrder)
{
    // The capacity equals the number of records, so nothing can be overwritten and a missing
    // record is a failure.
    constexpr int kRecords = 20000;
    ScopeRawData raw(3, kRecords, true);
    raw.ResetChannelIds(kMarker);
    for (uint32_t slot = 0; slot < 3; ++slot)
        raw.SetChannelId(slot, int32_t(slot + 1));
    raw.SetClock(TestClock);

    std::atomic<bool> done{false};
    std::thread writer(WriteRecords, std::ref(raw), 1, kRecords, std::ref(done));
    double lastKey = -1;
    const bool finished = testsupport::WaitUntil(
        [&]
        {
            raw.Transfer(false);
            return done && raw.GetStoredCount() == kRecords;
        },
        std::chrono::seconds(30), [&] { ExpectIntactAndOrdered(raw, lastKey); });
    // Join before the assertion: returning with a joinable thread would end the process.
    writer.join();
    ASSERT_TRUE(finished);
    ExpectIntactAndOrdered(raw, lastKey);
    for (int n = 0; n < kRecords; n += 997)
        EXPECT_EQ(raw.GetSampleValue(-1, n, 2), double(n));
}

TEST(ScopeRawData, LappingWriterAndRestartsNeverMixRecords)
{
    // With 64 places for 20000 records per recording, the writer can overwrite records while the
    // reader is still taking them.
    ScopeRawData raw(3, 64, true);
    raw.ResetChannelIds(kMarker);
    for (uint32_t slot = 0; slot < 3; ++slot)
        raw.SetChannelId(slot, int32_t(slot + 1));
    raw.SetClock(TestClock);

    std::atomic<bool> done{false};
    std::thread writer(WriteRecords, std::ref(raw), 50, 20000, std::ref(done));
    double lastKey = -1;
    while (!done)
    {
        raw.Transfer(true);
        ExpectIntactAndOrdered(raw, lastKey);
        // A fatal assertion leaves only the helper, so the loop has to ask for it. It breaks
        // rather than returns, so that the writer is still joined.
        if (testing::Test::HasFatalFailure())
            break;
    }
    writer.join();
    // Fetches what was added between the loop's last transfer and the end of the writer. The
    // newest key is then 49 * 1000000 + 19999.
    raw.Transfer(true);
    ExpectIntactAndOrdered(raw, lastKey);
    EXPECT_EQ(raw.GetSampleValue(-1, raw.GetLastSampleIndex(), 0), 49 * 1e6 + 19999);
}
