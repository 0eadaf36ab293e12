#include "common.wx/base/threads/TimedSemaphore.h"

#include <chrono>

namespace qzx
{
bool TimedSemaphore::WaitTimeout(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto timeout = std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    if (!posted_.wait_for(lock, timeout, [this] { return token_; }))
        return false;
    token_ = false;
    return true;
}

void TimedSemaphore::Post()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        token_ = true;
    }
    posted_.notify_one();
}
} // namespace qzx
