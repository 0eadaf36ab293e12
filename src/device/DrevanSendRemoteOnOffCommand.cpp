/*
 * Passes the enable and remote flags to the session in one call, then posts the result as a reply
 * whether or not the call succeeded.
 */
#include "device/DrevanSendRemoteOnOffCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanResultWxEvent.h"

DrevanSendRemoteOnOffCommand::DrevanSendRemoteOnOffCommand(bool enable, bool remote)
    : enable_(enable), remote_(remote)
{
}

ResultCode DrevanSendRemoteOnOffCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendRemoteOnOff(enable_, remote_);
    PostReply(thread, DrevanSendRemoteOnOffReplyWxEvent(result));
    return result;
}
