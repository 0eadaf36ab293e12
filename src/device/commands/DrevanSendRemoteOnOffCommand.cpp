#include "device/commands/DrevanSendRemoteOnOffCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"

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
