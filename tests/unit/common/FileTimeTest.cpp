/*
 * Checks the conversion between system_clock time points and counts of 100 ns ticks since 1601, in
 * both directions.
 */
#include "common/FileTime.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(FileTime, CountsHundredNanosecondsSince1601)
{
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    // 11644473600 seconds lie between 1601 and 1970; at 10^7 ticks each they make this offset.
    EXPECT_EQ(FileTimeFromTimePoint(epoch), 116444736000000000ULL);
    // 2000-01-01 00:00:00 UTC is 946684800 s after the Unix epoch.
    const system_clock::time_point y2k = epoch + seconds(946684800);
    EXPECT_EQ(FileTimeFromTimePoint(y2k), 125911584000000000ULL);
    EXPECT_EQ(TimePointFromFileTime(125911584000000000ULL), y2k);
    EXPECT_EQ(TimePointFromFileTime(FileTimeFromTimePoint(y2k + microseconds(123))), y2k + microseconds(123));
}

TEST(FileTime, SystemTimeIsNow)
{
    const uint64_t before = FileTimeFromTimePoint(std::chrono::system_clock::now());
    const uint64_t now = GetSystemTimeFileTime();
    const uint64_t after = FileTimeFromTimePoint(std::chrono::system_clock::now());
    // Holds as long as the clock is not set back between the three readings.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
