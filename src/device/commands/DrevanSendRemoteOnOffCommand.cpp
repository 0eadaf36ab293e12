/*
 * Hands both switches to the session in a single call and posts its result; the reply does not
 * repeat the switches, so it tells only whether the call succeeded.
 */
#include "device/commands/DrevanSendRemoteOnOffCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"

DrevanSendRemoteOnOffCommand::DrevanSendRemoteOnOffCommand(bool enable, bool remote)
    : m_enable(enable), m_remote(remote)
{
}

ResultCode DrevanSendRemoteOnOffCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendRemoteOnOff(m_enable, m_remote);
    PostReply(thread, DrevanSendRemoteOnOffReplyWxEvent(result));
    return result;
}
