#pragma once
// What the communication thread tells the owner of its oscilloscope data. All four are called on
// the communication thread.

class DrevanScopeEventNotifier
{
public:
    virtual ~DrevanScopeEventNotifier() = default;

    // The result of the start write (0: started).
    virtual void NotifyStarted(int result) = 0;
    // The recording was stopped (the thread passes 0).
    virtual void NotifyStopped(int value) = 0;
    // A poll of the recording failed with this result.
    virtual void NotifyError(int result) = 0;
    // The link state changed during a poll.
    virtual void NotifyLinkState(int state) = 0;
};
