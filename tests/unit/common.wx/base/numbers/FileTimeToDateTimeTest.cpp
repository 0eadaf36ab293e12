/*
 * Checks the conversion of file times, counts of 100 ns since 1601 held in two 32-bit halves, to
 * wxDateTime. The fixture pins the time zone, as the getters used there return local time; the
 * other test asks for UTC and needs no fixture. Counts with the top bit set give an invalid date.
 */
#include "common.wx/base/numbers/FileTimeToDateTime.h"
#include "common/FileTime.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace
{
wxDateTime Convert(uint64_t ticks)
{
    // The low half comes first. The cast keeps the lower 32 bits, and the shift brings down the
    // upper ones.
    return FileTimeToDateTime(static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32));
}

// Runs the test body under a fixed time zone.
class BerlinTime : public testing::Test
{
protected:
    void SetUp() override
    {
        // The optional delays the change of TZ until SetUp(). The C library takes the zone over in
        // tzset(), so that call has to follow the change.
        m_tz.emplace("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override
    {
        // The same order again: first end the override, then let tzset() read the variable once
        // more. Without the second call later tests could still run in Berlin time.
        m_tz.reset();
        tzset();
    }

private:
    std::optional<testsupport::ScopedEnv> m_tz;
};
} // namespace

TEST_F(BerlinTime, FileTimeBecomesLocalTimeWithMilliseconds)
{
    const wxDateTime epoch = Convert(kFileTimeUnixEpoch);
    ASSERT_TRUE(epoch.IsValid());
    EXPECT_EQ(epoch.GetValue(), wxLongLong(0));
    EXPECT_EQ(epoch.GetHour(), 1); // CET

    // 2021-07-01 12:34:56.789 UTC is 14:34:56.789 in summer time.
    const uint64_t summer =
        kFileTimeUnixEpoch + (1625142896789ULL * 10000) + 5; // sub-millisecond part dropped
    // One millisecond is 10,000 ticks, so the 5 extra ticks are 500 ns and vanish in the
    // conversion.
    const wxDateTime dt = Convert(summer);
    ASSERT_TRUE(dt.IsValid());
    EXPECT_EQ(dt.GetYear(), 2021);
    EXPECT_EQ(dt.GetMonth(), wxDateTime::Jul);
    EXPECT_EQ(dt.GetDay(), 1);
    EXPECT_EQ(dt.GetHour(), 14);
    EXPECT_EQ(dt.GetMinute(), 34);
    EXPECT_EQ(dt.GetSecond(), 56);
    EXPECT_EQ(dt.GetMillisecond(), 789);
}

TEST(FileTimeToDateTime, EarliestAndOutOfRangeValues)
{
    // Count 0 lies before 1970, so the value relative to the Unix epoch is negative and must still
    // be valid.
    const wxDateTime first = Convert(0);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetYear(wxDateTime::UTC), 1601);
    EXPECT_EQ(first.GetMonth(wxDateTime::UTC), wxDateTime::Jan);
    EXPECT_EQ(first.GetDay(wxDateTime::UTC), 1);

    // This is 2^63, the first count that no longer fits a signed 64-bit number.
    EXPECT_FALSE(FileTimeToDateTime(0, 0x80000000u).IsValid());
    EXPECT_FALSE(FileTimeToDateTime(0xFFFFFFFFu, 0xFFFFFFFFu).IsValid());
}
