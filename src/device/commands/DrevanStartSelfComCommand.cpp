/*
 * Passes the reply window to the base class, then has the session start the self-commissioning and
 * posts the result of that call.
 */
#include "device/commands/DrevanStartSelfComCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"

DrevanStartSelfComCommand::DrevanStartSelfComCommand(wxEvtHandler* replyWindow)
    : DrevanCommandProcessor(replyWindow)
{
}

ResultCode DrevanStartSelfComCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().StartSelfCommissioning();
    PostReply(thread, DrevanStartSelfComReplyWxEvent(result));
    return result;
}
