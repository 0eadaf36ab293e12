/*
 * Checks a bounded store of x/y pairs that drops the oldest pair once full and addresses pairs by
 * age, with index 0 as the oldest. Getters return the caller's default when there is nothing to
 * read. ForEach hands the pairs to a processor, here one that records its arguments and may run a
 * callback which changes the buffer during the walk.
 */
#include "common/ValuePairBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// Calls the function for each pair and records what it was given.
class RecordingProcessor : public qz::DoubleValuePairProcessor
{
public:
    // Without a callback, Process returns true and the walk goes on.
    explicit RecordingProcessor(std::function<bool(unsigned)> onPair = {}) : m_onPair(std::move(onPair)) {}
    bool Process(unsigned index, unsigned count, const double* pair) override
    {
        indexes.push_back(index);
        counts.push_back(count);
        // The pair is read before the callback runs, because the callback may clear the buffer and
        // with it the storage that pair may point into.
        xs.push_back(pair[0]);
        return m_onPair ? m_onPair(index) : true;
    }
    std::vector<unsigned> indexes;
    std::vector<unsigned> counts;
    std::vector<double> xs;

private:
    std::function<bool(unsigned)> m_onPair;
};

// Both ends are included; y is ten times x.
void Fill(ValuePairBuffer& buffer, int from, int to)
{
    for (int i = from; i <= to; ++i)
        ASSERT_TRUE(buffer.Append(i, 10.0 * i));
}
} // namespace

TEST(ValuePairBuffer, FullBufferDropsTheOldestPair)
{
    ValuePairBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 256u);
    EXPECT_FALSE(buffer.HasStorage());
    buffer.SetCapacity(3);
    Fill(buffer, 1, 5);
    ASSERT_EQ(buffer.GetCount(), 3u);
    EXPECT_EQ(buffer.GetX(-1.0, 0), 3.0);
    EXPECT_EQ(buffer.GetX(-1.0, 1), 4.0);
    EXPECT_EQ(buffer.GetX(-1.0, 2), 5.0);
    EXPECT_EQ(buffer.At(2)[1], 50.0);
    EXPECT_EQ(buffer.At(3), nullptr);
    EXPECT_EQ(buffer.GetX(-1.0, 3), -1.0);
    // An end beyond the newest pair is lowered to it: 0 to 10 becomes 0 to 2, and (30 + 40 + 50) /
    // 3 = 40.
    EXPECT_DOUBLE_EQ(buffer.GetMeanY(-1.0, 0, 10), 40.0);
    EXPECT_DOUBLE_EQ(buffer.GetMeanY(-1.0, 1, 2), 45.0);
    EXPECT_DOUBLE_EQ(buffer.GetMeanY(-1.0, 2, 2), 50.0);
    EXPECT_EQ(buffer.GetMeanY(-1.0, 2, 1), -1.0);
    EXPECT_EQ(buffer.GetMeanY(-1.0, 5, 10), -1.0); // to lowered to 2, below from
    EXPECT_EQ(buffer.GetMaxX(-1.0), 5.0);
}

TEST(ValuePairBuffer, EmptyAndZeroCapacityGiveDefaults)
{
    ValuePairBuffer buffer;
    EXPECT_EQ(buffer.GetMaxX(-7.0), -7.0);
    EXPECT_EQ(buffer.GetMeanY(-7.0, 0, 0), -7.0);
    EXPECT_EQ(buffer.GetX(-7.0, 0), -7.0);
    EXPECT_EQ(buffer.At(0), nullptr);
    RecordingProcessor processor;
    // A walk over no pairs returns false, the same as one that was stopped.
    EXPECT_FALSE(buffer.ForEach(processor));

    buffer.SetCapacity(0);
    EXPECT_FALSE(buffer.Append(1.0, 2.0));
    EXPECT_EQ(buffer.GetCount(), 0u);
    EXPECT_FALSE(buffer.HasStorage());

    // Capacity 1 keeps the newest pair only.
    buffer.SetCapacity(1);
    Fill(buffer, 1, 3);
    EXPECT_EQ(buffer.GetCount(), 1u);
    EXPECT_EQ(buffer.GetX(0.0, 0), 3.0);
}

TEST(ValuePairBuffer, ClearAndSetCapacityFreeThePairs)
{
    ValuePairBuffer buffer;
    Fill(buffer, 1, 10);
    // Clear frees the storage but keeps the capacity; SetCapacity changes the capacity and
    // discards the pairs as well.
    buffer.Clear();
    EXPECT_EQ(buffer.GetCount(), 0u);
    EXPECT_FALSE(buffer.HasStorage());
    EXPECT_EQ(buffer.GetCapacity(), 256u);

    Fill(buffer, 1, 10);
    buffer.SetCapacity(100);
    EXPECT_EQ(buffer.GetCount(), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 100u);
    EXPECT_EQ(buffer.GetMaxX(-1.0), -1.0);
    Fill(buffer, 1, 150);
    EXPECT_EQ(buffer.GetCount(), 100u);
    EXPECT_EQ(buffer.GetX(0.0, 0), 51.0);
}

TEST(ValuePairBuffer, GetMaxXFindsTheLargestAnywhere)
{
    ValuePairBuffer buffer;
    // The largest x is neither first nor last, so looking at one end is not enough.
    for (double x : {3.0, -2.0, 9.5, 1.0})
        buffer.Append(x, 0.0);
    EXPECT_EQ(buffer.GetMaxX(0.0), 9.5);
}

TEST(ValuePairBuffer, ForEachVisitsInOrderAndStopsOnFalse)
{
    ValuePairBuffer buffer;
    Fill(buffer, 1, 4);
    RecordingProcessor all;
    EXPECT_TRUE(buffer.ForEach(all));
    EXPECT_EQ(all.indexes, (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(all.xs, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(all.counts, (std::vector<unsigned>{4, 4, 4, 4}));

    RecordingProcessor stopper([](unsigned index) { return index < 1; });
    EXPECT_FALSE(buffer.ForEach(stopper));
    EXPECT_EQ(stopper.indexes, (std::vector<unsigned>{0, 1}));
}

TEST(ValuePairBuffer, ForEachReadsTheCountAgainAfterEachCall)
{
    // Growing during the walk: the new pair is visited too.
    ValuePairBuffer growing;
    Fill(growing, 1, 2);
    RecordingProcessor appender(
        [&](unsigned index)
        {
            if (index == 0)
                growing.Append(3.0, 30.0);
            return true;
        });
    EXPECT_TRUE(growing.ForEach(appender));
    EXPECT_EQ(appender.xs, (std::vector<double>{1, 2, 3}));
    // The first call still sees 2 pairs; its append shows up in the counts of the calls after it.
    EXPECT_EQ(appender.counts, (std::vector<unsigned>{2, 3, 3}));

    // Emptied during the walk: it ends there.
    ValuePairBuffer shrinking;
    Fill(shrinking, 1, 5);
    RecordingProcessor clearer(
        [&](unsigned index)
        {
            if (index == 1)
                shrinking.Clear();
            return true;
        });
    // Running out of pairs is not a stop, so the result stays true.
    EXPECT_TRUE(shrinking.ForEach(clearer));
    EXPECT_EQ(clearer.indexes, (std::vector<unsigned>{0, 1}));
}

TEST(ValuePairBuffer, MeanOverEveryRangeOfAWrappedRing)
{
    ValuePairBuffer buffer;
    buffer.SetCapacity(5);
    for (int i = 0; i < 8; ++i) // holds y 3 ... 7, the oldest in the fourth slot
        buffer.Append(i, i);
    // Index i holds y = 3 + i. Ends of 5 and 6 lie beyond the newest index and are lowered to 4.
    // The range 1 to 3 averages 4, 5 and 6 to 5, and it crosses the end of the array, which falls
    // between indexes 1 and 2.
    for (unsigned from = 0; from < 5; ++from)
        for (unsigned to = from; to < 7; ++to)
        {
            const unsigned last = std::min(to, 4u);
            double sum = 0;
            for (unsigned i = from; i <= last; ++i)
                sum += 3 + i;
            EXPECT_DOUBLE_EQ(buffer.GetMeanY(-1.0, from, to), sum / (last - from + 1)) << from << ".." << to;
        }
}
