#include "device/commands/DrevanCommandProcessor.h"

#include "device/commands/DrevanComThread.h"

void DrevanCommandProcessor::Run(qzx::DeviceComThread* thread)
{
    auto* comThread = dynamic_cast<DrevanComThread*>(thread);
    result_ = comThread ? Execute(comThread) : kNotRun;
}

ResultCode DrevanCommandProcessor::Execute(DrevanComThread*)
{
    return kNotRun;
}

void DrevanCommandProcessor::PostReply(DrevanComThread* thread, const wxEvent& event) const
{
    if (thread)
        thread->PostReply(event, replyWindow_, GetId());
}
