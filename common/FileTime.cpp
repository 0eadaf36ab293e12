/*
 * Converts by counting 100 ns ticks from the Unix epoch and shifting them by kFileTimeUnixEpoch.
 */
#include "common/FileTime.h"

namespace
{
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
}

uint64_t GetSystemTimeFileTime()
{
    return FileTimeFromTimePoint(std::chrono::system_clock::now());
}

uint64_t FileTimeFromTimePoint(std::chrono::system_clock::time_point time)
{
    const int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
    // Times before 1970 have negative ticks; unsigned wrap-around still yields the right sum, so
    // -1 tick gives kFileTimeUnixEpoch - 1.
    return kFileTimeUnixEpoch + static_cast<uint64_t>(ticks);
}

std::chrono::system_clock::time_point TimePointFromFileTime(uint64_t fileTime)
{
    const auto ticks = Ticks(static_cast<int64_t>(fileTime - kFileTimeUnixEpoch));
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(ticks));
}
