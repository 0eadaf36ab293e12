#pragma once
#include <cstdint>
#include <functional>

namespace qz
{
// The steady clock of the device layer's timing (communication thread, drive simulator): a count
// of 100 ns ticks from an unspecified start, so only differences count. Users read it through a
// Source, which tests replace with a clock they move by hand.
class SteadyClock
{
public:
    using Source = std::function<int64_t()>;

    static constexpr int64_t kTicksPerMs = 10000;
    static constexpr int64_t kTicksPerSecond = 10000000;

    // Ticks of the system's steady clock.
    static int64_t Now();
};
} // namespace qz
