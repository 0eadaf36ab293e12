#pragma once
// A semaphore of at most one token whose waits time out on the steady clock. Starting with its
// token it serves as a mutex with timed waits; starting without it is an auto-reset event: a token
// given while nobody waits is kept until the next wait takes it, and several tokens given before
// a wait count as one.
#include <condition_variable>
#include <mutex>

namespace qzx
{
class TimedSemaphore
{
public:
    explicit TimedSemaphore(bool withToken = true) : m_token(withToken) {}
    TimedSemaphore(const TimedSemaphore&) = delete;
    TimedSemaphore& operator=(const TimedSemaphore&) = delete;

    // Takes the token; false when it did not come within the time-out (0 tries once).
    bool WaitTimeout(int milliseconds);
    // Gives the token (back).
    void Post();

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    bool m_token;
};
} // namespace qzx
