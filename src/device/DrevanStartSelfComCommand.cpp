/*
 * Starts self-commissioning through the session; the reply carries the result of that start call,
 * and the base class receives the reply window.
 */
#include "device/DrevanStartSelfComCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanResultWxEvent.h"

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
