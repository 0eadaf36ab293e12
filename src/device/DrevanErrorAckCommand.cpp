/*
 * Acknowledges errors through the thread's session and both posts and returns the result; the base
 * class receives the reply window at construction.
 */
#include "device/DrevanErrorAckCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanResultWxEvent.h"

DrevanErrorAckCommand::DrevanErrorAckCommand(wxEvtHandler* replyWindow) : DrevanCommandProcessor(replyWindow)
{
}

ResultCode DrevanErrorAckCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().AcknowledgeErrors();
    PostReply(thread, DrevanErrorAckReplyWxEvent(result));
    return result;
}
