/*
 * Runs a command on its thread, keeps the result and sends replies with the command's id, by which
 * PostReply recognises those of a detached window.
 */
#include "device/commands/DrevanCommandProcessor.h"

#include "device/commands/DrevanComThread.h"

void DrevanCommandProcessor::Run(qzx::DeviceComThread* thread)
{
    auto* comThread = dynamic_cast<DrevanComThread*>(thread);
    m_result = comThread ? Execute(comThread) : kNotRun;
}

ResultCode DrevanCommandProcessor::Execute(DrevanComThread*)
{
    return kNotRun;
}

void DrevanCommandProcessor::PostReply(DrevanComThread* thread, const wxEvent& event) const
{
    if (thread)
        thread->PostReply(event, m_replyWindow, GetId());
}
