#pragma once
// A worker thread with an auto-reset wake-up event.
#include "common.wx/base/AutoResetEvent.h"
#include "common.wx/base/Thread.h"

#include <memory>

namespace qzx
{
class SignalableThread : public Thread
{
public:
    SignalableThread() : wakeUp_(std::make_unique<AutoResetEvent>()) {}
    ~SignalableThread() override = default;

    // Sets the wake-up event.
    void Signal() override { wakeUp_->Set(); }
    // True when the wake-up event was set or became set within the time.
    bool WaitForSignal(int milliseconds) { return wakeUp_->Wait(milliseconds); }

protected:
    // Waits for the event in steps of 100 ms until a stop is requested.
    void Run() override;

private:
    std::unique_ptr<AutoResetEvent> wakeUp_;
};
} // namespace qzx
