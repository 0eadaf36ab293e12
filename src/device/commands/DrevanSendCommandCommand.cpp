#include "device/commands/DrevanSendCommandCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanCommandReplyWxEvent.h"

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
