#include "device/commands/DrevanSetMMIDataCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"

DrevanSetMMIDataCommand::DrevanSetMMIDataCommand(const MMIRecord& record, int32_t mode)
    : record_(record), mode_(mode)
{
}

ResultCode DrevanSetMMIDataCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().WriteMMIRecord(record_, mode_);
    const NativeID id = (IDKind::MMI << 16) + record_.GetIndex();
    PostReply(thread, DrevanParameterSetWxEvent::ForRecord(mode_, record_, id, result));
    return result;
}
