#pragma once
// A worker thread with an auto-reset wake-up event.
#include "common.wx/base/threads/Thread.h"
#include "common.wx/base/threads/TimedSemaphore.h"

#include <memory>

namespace qzx
{
class SignalableThread : public Thread
{
public:
    SignalableThread() : m_wakeUp(std::make_unique<TimedSemaphore>(false)) {}
    ~SignalableThread() override = default;

    // Sets the wake-up event.
    void Signal() override { m_wakeUp->Post(); }
    // True when the wake-up event was set or became set within the time; the wait resets it.
    bool WaitForSignal(int milliseconds) { return m_wakeUp->WaitTimeout(milliseconds); }

protected:
    // Waits for the event in steps of 100 ms until a stop is requested.
    void Run() override;

private:
    std::unique_ptr<TimedSemaphore> m_wakeUp; // the auto-reset wake-up event
};
} // namespace qzx
