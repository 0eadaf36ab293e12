/*
 * Passes the stored byte to the session and answers with the result, the byte and the caller's
 * argument, which lets the receiver tell which request was answered.
 */
#include "device/commands/DrevanSendCommandCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanCommandReplyWxEvent.h"

DrevanSendCommandCommand::DrevanSendCommandCommand(uint8_t commandByte, int32_t argument)
    : m_commandByte(commandByte), m_argument(argument)
{
}

ResultCode DrevanSendCommandCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendCommand(m_commandByte);
    PostReply(thread, DrevanCommandReplyWxEvent(result, m_argument, m_commandByte));
    return result;
}
