#pragma once
#include <chrono>

namespace testsupport
{
// Measures how long something took, on the steady clock.
class Stopwatch
{
public:
    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     start);
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
} // namespace testsupport
