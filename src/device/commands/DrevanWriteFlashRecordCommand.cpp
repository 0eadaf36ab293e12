#include "device/commands/DrevanWriteFlashRecordCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanWriteFlashRecordReplyWxEvent.h"

DrevanWriteFlashRecordCommand::DrevanWriteFlashRecordCommand(uint32_t address, const Telegram& data,
                                                             bool verify)
    : address_(address), verify_(verify), data_(data)
{
}

ResultCode DrevanWriteFlashRecordCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().WriteFlash(address_, data_, verify_);
    PostReply(thread, DrevanWriteFlashRecordReplyWxEvent(result, address_));
    return result;
}
