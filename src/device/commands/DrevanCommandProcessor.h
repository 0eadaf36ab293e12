#pragma once
// Base of the device commands: built on the GUI thread, run once on the communication thread,
// answered by exactly one reply event (an interrupted restart excepted).
#include "common.wx/base/threads/ThreadCommandProcessor.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>

class DrevanComThread;

class DrevanCommandProcessor : public qzx::ThreadCommandProcessor
{
public:
    // Result of a command that has not run.
    static constexpr ResultCode kNotRun = 1;

    // Replies go to the reply window, or without one to the thread's event target.
    explicit DrevanCommandProcessor(wxEvtHandler* replyWindow = nullptr) : m_replyWindow(replyWindow) {}

    // Stores Execute's result; 1 when the thread is not a DrevanComThread.
    void Run(qzx::DeviceComThread* thread) override;
    // The command's work and its reply; the base does nothing and returns 1.
    virtual ResultCode Execute(DrevanComThread* thread);

    // 1 until the command ran.
    ResultCode GetResult() const { return m_result; }
    wxEvtHandler* GetReplyWindow() const { return m_replyWindow; }

protected:
    // Hands a copy of the reply to the reply window or the event target; dropped without either.
    void PostReply(DrevanComThread* thread, const wxEvent& event) const;

private:
    wxEvtHandler* m_replyWindow;
    ResultCode m_result = kNotRun;
};
