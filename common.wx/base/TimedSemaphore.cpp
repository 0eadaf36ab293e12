/*
 * Keeps the token as one flag under a mutex. A waiter clears the flag before it lets go of the
 * lock, so one Post lets one waiter through.
 */
#include "common.wx/base/TimedSemaphore.h"

#include <chrono>

namespace qzx
{
bool TimedSemaphore::WaitTimeout(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto timeout = std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    // The predicate is tested before sleeping and after each wake-up, so a free token is taken at
    // once and a spurious wake-up does not count as one.
    if (!freed_.wait_for(lock, timeout, [this] { return free_; }))
        return false;
    free_ = false;
    return true;
}

void TimedSemaphore::Post()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_ = true;
    }
    freed_.notify_one();
}
} // namespace qzx
