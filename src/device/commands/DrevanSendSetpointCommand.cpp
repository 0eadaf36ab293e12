/*
 * Passes the stored setpoint to the session as a double and posts only the result, so the receiver
 * does not get the value back.
 */
#include "device/commands/DrevanSendSetpointCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"

DrevanSendSetpointCommand::DrevanSendSetpointCommand(double setpoint) : m_setpoint(setpoint) {}

ResultCode DrevanSendSetpointCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendSetpoint(m_setpoint);
    PostReply(thread, DrevanSendSetpointReplyWxEvent(result));
    return result;
}
