#include "device/commands/DrevanSendSetpointCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"

DrevanSendSetpointCommand::DrevanSendSetpointCommand(double setpoint) : setpoint_(setpoint) {}

ResultCode DrevanSendSetpointCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendSetpoint(setpoint_);
    PostReply(thread, DrevanSendSetpointReplyWxEvent(result));
    return result;
}
