/*
 * Picks the session's write call by the kind in the id and posts one reply for every outcome,
 * including a kind that cannot be named.
 */
#include "device/commands/DrevanSetNameCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/records/ParameterRecord.h"

namespace
{
constexpr uint16_t kRecordIndexMask = 0x3FF;
} // namespace

DrevanSetNameCommand::DrevanSetNameCommand(NativeID nativeId, const wxString& text)
    : m_nativeId(nativeId), m_text(text)
{
}

ResultCode DrevanSetNameCommand::Execute(DrevanComThread* thread)
{
    ProtocolSession& session = thread->GetSession();
    // Keeps the low 10 bits: 0x20173 gives index 0x173, which is 371.
    const uint16_t index = static_cast<uint16_t>(m_nativeId & kRecordIndexMask);
    ParameterRecord record; // the record with the new name as it was sent, for the reply
    // Stays in place when no case matches, so the default branch needs no code of its own.
    ResultCode result = Result::kNoReader;
    switch (NativeIDKind(m_nativeId))
    {
    case IDKind::kParameter:
        result = session.WriteParameterName(m_text, index, &record);
        break;
    case IDKind::kMMI:
        result = session.WriteMMIName(m_text, index, &record);
        break;
    case IDKind::kProfinetName:
        // This call gets no record to fill, so the reply carries the default-constructed one.
        result = session.WriteProfinetName(m_text);
        break;
    default:
        break;
    }
    PostReply(thread, DrevanParameterSetWxEvent::ForRecord(kNameMode, record, m_nativeId, result));
    return result;
}
