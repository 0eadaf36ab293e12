#include "frames/core/ErrorHistory.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint32_t> Ids(const std::vector<ChronologyEntry>& entries)
{
    std::vector<uint32_t> ids;
    for (const ChronologyEntry& entry : entries)
        ids.push_back(entry.nativeId);
    return ids;
}
} // namespace

TEST(ErrorHistory, EmptySlotsAreSkippedAndNumberZeroIsKept)
{
    const std::vector<ChronologyEntry> slots = {
        {0xFFFFFFFF, 100, 0xB0000}, // empty number
        {17, 0, 0xB0001},           // empty stamp
        {0, 50, 0xB0002},           // number 0 with a stamp is an entry
        {5, 70, 0xB0003},
    };
    EXPECT_EQ((std::vector<ChronologyEntry>{{5, 70, 0xB0003}, {0, 50, 0xB0002}}),
              ErrorHistory::CollectChronology(slots));
}

TEST(ErrorHistory, NewestFirstAndEqualStampsByTheRing)
{
    struct Case
    {
        std::vector<ChronologyEntry> slots;
        std::vector<uint32_t> order;
    };
    const Case cases[] = {
        // Later slot first on equal stamps.
        {{{1, 30, 0xB0005}, {2, 30, 0xB0006}}, {0xB0006, 0xB0005}},
        // The ring wrapped from the last slot to the first: the first slot is newer.
        {{{1, 30, 0xB0000}, {2, 30, 0xB0013}}, {0xB0000, 0xB0013}},
        // Stamps order the list whatever the slots.
        {{{1, 10, 0xB0000}, {2, 30, 0xB0001}, {3, 20, 0xB0002}}, {0xB0001, 0xB0002, 0xB0000}},
        // The wrap exception only holds against the first slot itself: another slot with the same
        // stamp met first takes the last slot before it.
        {{{1, 30, 0xB0000}, {2, 30, 0xB0001}, {3, 30, 0xB0013}}, {0xB0013, 0xB0001, 0xB0000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.order, Ids(ErrorHistory::CollectChronology(c.slots)));
}

TEST(ErrorHistory, CountersWithoutOccurrencesAreDropped)
{
    const std::vector<CounterEntry> slots = {{4, 0, 0x130002}, {9, 3, 0x130003}, {0, 1, 0x130004}};
    EXPECT_EQ((std::vector<CounterEntry>{{9, 3, 0x130003}, {0, 1, 0x130004}}),
              ErrorHistory::CollectCounters(slots));
}

TEST(ErrorHistory, OperatingTimeInHoursMinutesSeconds)
{
    EXPECT_EQ("2:02:02", ErrorHistory::FormatOperatingTime(7322));
    EXPECT_EQ("0:00:59", ErrorHistory::FormatOperatingTime(59));
    EXPECT_EQ("111:06:40", ErrorHistory::FormatOperatingTime(400000));
    EXPECT_EQ("1193046:28:15", ErrorHistory::FormatOperatingTime(0xFFFFFFFF));
}
