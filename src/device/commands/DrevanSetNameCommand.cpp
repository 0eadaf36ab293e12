#include "device/commands/DrevanSetNameCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/records/ParameterRecord.h"

namespace
{
constexpr uint16_t kRecordIndexMask = 0x3FF;
} // namespace

DrevanSetNameCommand::DrevanSetNameCommand(NativeID nativeId, const wxString& text)
    : nativeId_(nativeId), text_(text)
{
}

ResultCode DrevanSetNameCommand::Execute(DrevanComThread* thread)
{
    ProtocolSession& session = thread->GetSession();
    const uint16_t index = static_cast<uint16_t>(nativeId_ & kRecordIndexMask);
    ParameterRecord record; // the record with the new name as it was sent, for the reply
    ResultCode result = Result::NoReader;
    switch (NativeIDKind(nativeId_))
    {
    case IDKind::Parameter:
        result = session.WriteParameterName(text_, index, &record);
        break;
    case IDKind::MMI:
        result = session.WriteMMIName(text_, index, &record);
        break;
    case IDKind::ProfinetName:
        result = session.WriteProfinetName(text_);
        break;
    default:
        break;
    }
    PostReply(thread, DrevanParameterSetWxEvent::ForRecord(kNameMode, record, nativeId_, result));
    return result;
}
