/*
 * Hands one flag from setters to waiters under a mutex: Set raises it and wakes one waiter, and
 * the Wait that sees it lowers it before returning.
 */
#include "common.wx/base/AutoResetEvent.h"

#include <chrono>

namespace qzx
{
void AutoResetEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}

bool AutoResetEvent::Wait(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A negative time-out counts as zero: the flag is just polled.
    const auto timeout = std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    if (!changed_.wait_for(lock, timeout, [this] { return signalled_; }))
        return false;
    signalled_ = false;
    return true;
}
} // namespace qzx
