/*
 * Keeps one token under a mutex. The wait rechecks m_token, so a spurious wake-up does not count,
 * and a token already there is taken at once, even with a time-out of 0 or less.
 */
#include "common.wx/base/threads/TimedSemaphore.h"

#include <chrono>

namespace qzx
{
bool TimedSemaphore::WaitTimeout(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto timeout = std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    if (!m_posted.wait_for(lock, timeout, [this] { return m_token; }))
        return false;
    m_token = false;
    return true;
}

void TimedSemaphore::Post()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_token = true;
    }
    m_posted.notify_one();
}
} // namespace qzx
