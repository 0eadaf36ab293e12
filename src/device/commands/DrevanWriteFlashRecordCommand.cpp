/*
 * Writes the stored data through the session and replies with the result and the address, which
 * lets the receiver match the answer to a record without getting the data back.
 */
#include "device/commands/DrevanWriteFlashRecordCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanWriteFlashRecordReplyWxEvent.h"

DrevanWriteFlashRecordCommand::DrevanWriteFlashRecordCommand(uint32_t address, const Telegram& data,
                                                             bool verify)
    : m_address(address), m_verify(verify), m_data(data)
{
}

ResultCode DrevanWriteFlashRecordCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().WriteFlash(m_address, m_data, m_verify);
    PostReply(thread, DrevanWriteFlashRecordReplyWxEvent(result, m_address));
    return result;
}
