#include "device/commands/DrevanSetParameterCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"

DrevanSetParameterCommand::DrevanSetParameterCommand(const ParameterRecord& record, int32_t mode,
                                                     uint8_t selector)
    : record_(record), mode_(mode), selector_(selector)
{
}

ResultCode DrevanSetParameterCommand::Execute(DrevanComThread* thread)
{
    // The reply carries the record that was sent: in modes 0 and 1 the drive's record with the new
    // values (and levels); the given record when nothing was sent.
    ParameterRecord sent = record_;
    const ResultCode result = thread->GetSession().WriteParameterRecord(mode_, record_, selector_, &sent);
    const NativeID id = (IDKind::Parameter << 16) + record_.GetIndex();
    PostReply(thread, DrevanParameterSetWxEvent::ForRecord(mode_, sent, id, result));
    return result;
}
