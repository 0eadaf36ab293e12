/*
 * Has the session acknowledge the drive's errors and posts the result.
 */
#include "device/commands/DrevanErrorAckCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"

DrevanErrorAckCommand::DrevanErrorAckCommand(wxEvtHandler* replyWindow) : DrevanCommandProcessor(replyWindow)
{
}

ResultCode DrevanErrorAckCommand::Execute(DrevanComThread* thread)
{
    // Uses the session directly, which is allowed because Execute runs on the communication
    // thread.
    const ResultCode result = thread->GetSession().AcknowledgeErrors();
    PostReply(thread, DrevanErrorAckReplyWxEvent(result));
    return result;
}
