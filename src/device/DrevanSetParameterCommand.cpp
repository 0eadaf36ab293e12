/*
 * Writes a whole parameter record and replies with the record as it was sent, not as read back
 * from the drive.
 */
#include "device/DrevanSetParameterCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanParameterSetWxEvent.h"

DrevanSetParameterCommand::DrevanSetParameterCommand(const ParameterRecord& record, int32_t mode,
                                                     uint8_t selector)
    : record_(record), mode_(mode), selector_(selector)
{
}

ResultCode DrevanSetParameterCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().WriteParameterRecord(mode_, record_, selector_);
    // The kind goes above the low 16 bits and the index is added below, so index 12 gives the
    // parameter kind shifted left by 16, plus 12.
    const NativeID id = (IDKind::Parameter << 16) + record_.GetIndex();
    PostReply(thread, DrevanParameterSetWxEvent::ForRecord(mode_, record_, id, result));
    return result;
}
