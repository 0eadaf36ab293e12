/*
 * Hands the stored setpoint to the session unchanged, without a range check here, and posts the
 * result in either case.
 */
#include "device/DrevanSendSetpointCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanResultWxEvent.h"

DrevanSendSetpointCommand::DrevanSendSetpointCommand(double setpoint) : setpoint_(setpoint) {}

ResultCode DrevanSendSetpointCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendSetpoint(setpoint_);
    PostReply(thread, DrevanSendSetpointReplyWxEvent(result));
    return result;
}
