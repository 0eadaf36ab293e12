#pragma once
// An auto-reset event: a signal given while nobody waits is kept until the next wait takes it, and
// several signals before a wait count as one. Waits run on the steady clock.
#include <condition_variable>
#include <mutex>

namespace qzx
{
class AutoResetEvent
{
public:
    AutoResetEvent() = default;
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void Set();
    // True when the event was set (or became set within the time-out); the wait clears it.
    bool Wait(int milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};
} // namespace qzx
