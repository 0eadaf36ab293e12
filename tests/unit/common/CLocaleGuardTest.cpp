/*
 * Checks a scoped switch of the calling thread to the conventions of the C locale. The
 * German-locale tests format a number and, where it matters, a weekday name, which shows
 * separately whether the numeric and the time category changed. Guards are declared after the
 * German locale, so they are destroyed before it.
 */
#include "common/CLocaleGuard.h"

#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

namespace
{
std::string PrintF(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string Weekday()
{
    std::tm tm{};
    // Day 1 of the week is Monday; strftime takes its name from the time category.
    tm.tm_wday = 1;
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%A", &tm);
    return buffer;
}
} // namespace

TEST(CLocaleGuard, NumericGuardWritesAPointAndRestoresTheComma)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    ASSERT_EQ(PrintF(1.5), "1,50");
    {
        CLocaleGuard guard(LC_NUMERIC);
        EXPECT_EQ(PrintF(1.5), "1.50");
        // Under the German locale strtod would stop at the point and return 2.
        EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
        // Only the numeric category changed.
        EXPECT_EQ(Weekday(), "Montag");
    }
    EXPECT_EQ(PrintF(1.5), "1,50");
}

TEST(CLocaleGuard, WholeLocaleGuardSwitchesEveryCategory)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    {
        CLocaleGuard guard(LC_ALL);
        EXPECT_EQ(PrintF(1.5), "1.50");
        EXPECT_EQ(Weekday(), "Monday");
    }
    EXPECT_EQ(Weekday(), "Montag");
}

TEST(CLocaleGuard, RestoreOnceThenInactive)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    CLocaleGuard guard(LC_NUMERIC);
    EXPECT_TRUE(guard.Restore());
    EXPECT_EQ(PrintF(1.5), "1,50");
    EXPECT_FALSE(guard.Restore());
}

TEST(CLocaleGuard, NestedGuardsUnwindInOrder)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    {
        CLocaleGuard outer(LC_NUMERIC);
        {
            CLocaleGuard inner(LC_ALL);
            EXPECT_EQ(PrintF(0.5), "0.50");
        }
        // The inner guard restores what it found, a numeric category already switched by outer, so
        // the point remains.
        EXPECT_EQ(PrintF(0.5), "0.50");
        EXPECT_EQ(Weekday(), "Montag");
    }
    EXPECT_EQ(PrintF(0.5), "0,50");
}

TEST(CLocaleGuard, SwitchesTheCallingThreadOnly)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    CLocaleGuard guard(LC_NUMERIC);
    std::string other;
    std::thread(
        [&]
        {
            // A new thread starts in the global locale, not in its creator's thread locale, so it
            // sets German for itself.
            testsupport::ScopedThreadLocale otherGerman("de_DE.UTF-8");
            other = PrintF(1.5);
        })
        .join();
    EXPECT_EQ(other, "1,50");
    EXPECT_EQ(PrintF(1.5), "1.50");
}

TEST(CLocaleGuard, UnknownCategoryDoesNothing)
{
    CLocaleGuard guard(-12345);
    EXPECT_FALSE(guard.Restore());
}
