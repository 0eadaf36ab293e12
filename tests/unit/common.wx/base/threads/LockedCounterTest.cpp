/*
 * Checks that LockedCounter returns the new value from each step and loses no increments when
 * several threads count at once.
 */
#include "common.wx/base/threads/LockedCounter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(LockedCounterTest, CountsAcrossThreads)
{
    LockedCounter counter;
    EXPECT_EQ(counter.Increment(), 1);
    EXPECT_EQ(counter.Decrement(), 0);
    EXPECT_EQ(counter.Decrement(), -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 1000; ++i)
                    counter.Increment();
            });
    for (std::thread& t : threads)
        t.join();
    // Starts from -1, and four threads add 1000 each: -1 + 4000 = 3999.
    EXPECT_EQ(counter.Get(), 3999);
}
