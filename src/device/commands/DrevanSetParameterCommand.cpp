#include "device/commands/DrevanSetParameterCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"

DrevanSetParameterCommand::DrevanSetParameterCommand(const ParameterRecord& record, int32_t mode,
                                                     uint8_t selector)
    : m_record(record), m_mode(mode), m_selector(selector)
{
}

ResultCode DrevanSetParameterCommand::Execute(DrevanComThread* thread)
{
    // The reply carries the record that was sent: in modes 0 and 1 the drive's record with the new
    // values (and levels); the given record when nothing was sent.
    ParameterRecord sent = m_record;
    const ResultCode result = thread->GetSession().WriteParameterRecord(m_mode, m_record, m_selector, &sent);
    const NativeID id = (IDKind::kParameter << 16) + m_record.GetIndex();
    DrevanParameterSetWxEvent reply = DrevanParameterSetWxEvent::ForRecord(m_mode, sent, id, result);
    reply.SetRecordAsGiven(sent == m_record);
    PostReply(thread, reply);
    return result;
}
