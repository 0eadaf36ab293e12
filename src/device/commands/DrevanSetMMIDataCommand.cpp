/*
 * Writes the stored record through the session and replies with that same record, its mode and its
 * id.
 */
#include "device/commands/DrevanSetMMIDataCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"

DrevanSetMMIDataCommand::DrevanSetMMIDataCommand(const MMIRecord& record, int32_t mode)
    : m_record(record), m_mode(mode)
{
}

ResultCode DrevanSetMMIDataCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().WriteMMIRecord(m_record, m_mode);
    // The kind sits above the low 16 bits: with kind 14, index 5 gives 0xE0005.
    const NativeID id = (IDKind::kMMI << 16) + m_record.GetIndex();
    PostReply(thread, DrevanParameterSetWxEvent::ForRecord(m_mode, m_record, id, result));
    return result;
}
