/*
 * Keeps the scope settings until Execute picks the thread's start or stop call by mode, then posts
 * the result with an action code that tells the receiver which of the two was done.
 */
#include "device/commands/DrevanOscilloscopeCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanOscilloscopeWxEvent.h"

DrevanOscilloscopeCommand::DrevanOscilloscopeCommand(int32_t mode, uint32_t lengthMs, uint32_t periodMs,
                                                     bool rollMode, bool stopOnError,
                                                     bool stopOnVirtualOutput)
    : m_mode(mode), m_lengthMs(lengthMs), m_periodMs(periodMs), m_rollMode(rollMode),
      m_stopOnError(stopOnError), m_stopOnVirtualOutput(stopOnVirtualOutput)
{
}

ResultCode DrevanOscilloscopeCommand::Execute(DrevanComThread* thread)
{
    ResultCode result = Result::kOk;
    // An unknown mode keeps these defaults: mode 2 enters neither branch, yet a reply still goes
    // out, with kOk and kOther.
    int32_t action = DrevanOscilloscopeWxEvent::kOther;
    if (m_mode == kStart)
    {
        result = thread->StartScope(m_lengthMs, m_periodMs, m_rollMode, m_stopOnError, m_stopOnVirtualOutput);
        action = DrevanOscilloscopeWxEvent::kStart;
    }
    else if (m_mode == kStop)
    {
        result = thread->StopScope();
        action = DrevanOscilloscopeWxEvent::kStop;
    }
    PostReply(thread, DrevanOscilloscopeWxEvent(result, action));
    return result;
}
