/*
 * Writes a name to a parameter, an MMI entry or the Profinet name, chosen by the kind within the
 * native ID. One reply is posted on every path, including failures and unknown kinds, so a waiting
 * receiver gets an answer.
 */
#include "device/DrevanSetNameCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanParameterSetWxEvent.h"
#include "device/ParameterRecord.h"

namespace
{
// Keeps the low 10 bits, so indexes run from 0 to 1023: 0x0405 becomes 5.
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
    ParameterRecord record;
    // Stays the result when the kind matches no case below.
    ResultCode result = Result::NoReader;
    switch (NativeIDKind(nativeId_))
    {
    case IDKind::Parameter:
        result = session.WriteParameterName(text_, index);
        // The reply carries the record as the drive now holds it, which the document applies.
        if (result == Result::Ok)
            result = session.ReadParameterRecord(index, record);
        break;
    case IDKind::MMI:
        result = session.WriteMMIName(text_, index);
        if (result == Result::Ok)
            result = session.ReadMMIRecord(index, record);
        break;
    case IDKind::ProfinetName:
        // Nothing is read back here, so the reply carries the default-constructed record.
        result = session.WriteProfinetName(text_);
        break;
    default:
        break;
    }
    PostReply(thread, DrevanParameterSetWxEvent::ForRecord(kNameMode, record, nativeId_, result));
    return result;
}
