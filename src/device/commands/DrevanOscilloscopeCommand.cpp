#include "device/commands/DrevanOscilloscopeCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanOscilloscopeWxEvent.h"

DrevanOscilloscopeCommand::DrevanOscilloscopeCommand(int32_t mode, uint32_t lengthMs, uint32_t periodMs,
                                                     bool rollMode, bool stopOnError,
                                                     bool stopOnVirtualOutput)
    : mode_(mode), lengthMs_(lengthMs), periodMs_(periodMs), rollMode_(rollMode), stopOnError_(stopOnError),
      stopOnVirtualOutput_(stopOnVirtualOutput)
{
}

ResultCode DrevanOscilloscopeCommand::Execute(DrevanComThread* thread)
{
    ResultCode result = Result::Ok;
    int32_t action = DrevanOscilloscopeWxEvent::kOther;
    if (mode_ == kStart)
    {
        result = thread->StartScope(lengthMs_, periodMs_, rollMode_, stopOnError_, stopOnVirtualOutput_);
        action = DrevanOscilloscopeWxEvent::kStart;
    }
    else if (mode_ == kStop)
    {
        result = thread->StopScope();
        action = DrevanOscilloscopeWxEvent::kStop;
    }
    PostReply(thread, DrevanOscilloscopeWxEvent(result, action));
    return result;
}
