/*
 * Converts the standard steady clock's time since its epoch to whole 100 ns ticks, dropping any
 * finer remainder.
 */
#include "common/SteadyClock.h"

#include <chrono>
#include <ratio>

namespace qz
{
int64_t SteadyClock::Now()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace qz
