/*
 * Sends one command byte through the session. The argument is not sent with it; it only travels
 * back in the reply beside the byte.
 */
#include "device/DrevanSendCommandCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanCommandReplyWxEvent.h"

DrevanSendCommandCommand::DrevanSendCommandCommand(uint8_t commandByte, int32_t argument)
    : commandByte_(commandByte), argument_(argument)
{
}

ResultCode DrevanSendCommandCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendCommand(commandByte_);
    PostReply(thread, DrevanCommandReplyWxEvent(result, argument_, commandByte_));
    return result;
}
