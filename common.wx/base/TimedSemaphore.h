#pragma once
// A semaphore with one token (initial count 1, maximum 1), used as a mutex whose waits time out.
// Time-outs run on the steady clock.
#include <condition_variable>
#include <mutex>

namespace qzx
{
class TimedSemaphore
{
public:
    TimedSemaphore() = default;
    TimedSemaphore(const TimedSemaphore&) = delete;
    TimedSemaphore& operator=(const TimedSemaphore&) = delete;

    // Takes the token; false when it was not free within the time-out (0 tries once).
    bool WaitTimeout(int milliseconds);
    // Gives the token back; a token already free stays one token.
    void Post();

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    bool free_ = true;
};
} // namespace qzx
