/*
 * Turns a native id into a session call and puts the answer into a DeviceValue. Execute lets Read
 * fill the value inside the reply event, adds the result and posts the event, so a failed read is
 * answered too. Read switches on the kind in the id; small helpers cover the repeated shapes:
 * records copied as bytes, whole tables and 32-bit numbers. Record bytes are stored whatever the
 * result, while numbers and the layout are stored only on success, so a receiver has to check the
 * result first.
 */
#include "device/commands/DrevanReadValueCommand.h"

#include "device/records/DeviceRecord.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/protocol/LittleEndian.h"
#include "device/records/ParameterRecord.h"

#include <array>

namespace
{
constexpr NativeID kTable88ID = 0x10002;
constexpr uint16_t kTable88 = 88;

template <size_t N>
ResultCode Store(ResultCode result, const DeviceRecord<N>& record, DeviceValue& value, bool withLayout)
{
    // The bytes are copied even after a failed read; they are then whatever the reader left in the
    // record.
    value.SetBytes(record.Data(), N);
    if (withLayout && result == Result::kOk)
        value.layout = static_cast<int16_t>(record.GetLayout());
    return result;
}

// A record of a table read as a whole: answered under the table's id.
template <size_t N>
ResultCode ReadWhole(ResultCode (ProtocolSession::*reader)(DeviceRecord<N>&), ProtocolSession& session,
                     DeviceValue& value, bool withLayout, uint32_t kind)
{
    // N follows from the type of the reader passed in, so the record has the size that this reader
    // expects.
    DeviceRecord<N> record;
    const ResultCode result = (session.*reader)(record);
    // Replaces the requested id, dropping its index: for kind 4, a request for 0x40003 is answered
    // under 0x40000.
    value.nativeId = kind << 16;
    return Store(result, record, value, withLayout);
}

// Reads a 32-bit value with the reader and stores it on success.
template <class Reader>
ResultCode ReadDword(Reader reader, DeviceValue& value)
{
    uint32_t word = 0;
    const ResultCode result = reader(word);
    // After a failure the value keeps its previous content, so the zero above is never passed off
    // as a reading.
    if (result == Result::kOk)
        value.SetDword(word);
    return result;
}
} // namespace

ResultCode DrevanReadValueCommand::Read(ProtocolSession& session, NativeID id, DeviceValue& value)
{
    // Default answer id; the whole-table kinds and the status word overwrite it below with index
    // 0.
    value.nativeId = id;
    const uint16_t index = static_cast<uint16_t>(NativeIDIndex(id));
    switch (NativeIDKind(id))
    {
    case IDKind::kTableDword:
        // Only one id of this kind is read. Any other returns kOk with just the id set and no
        // session call.
        if (id != kTable88ID)
            return Result::kOk;
        return ReadDword([&](uint32_t& word) { return session.ReadTableDword(kTable88, word); }, value);
    case IDKind::kParameter:
    case IDKind::kMMI:
    {
        // Both kinds share this record type and differ only in the session call that fills it.
        ParameterRecord record;
        const ResultCode result = NativeIDKind(id) == IDKind::kParameter
                                      ? session.ReadParameterRecord(index, record)
                                      : session.ReadMMIRecord(index, record);
        value.SetBytes(record.Data(), ParameterRecord::kSize);
        return result;
    }
    case IDKind::kStatusControl:
        return ReadWhole(&ProtocolSession::ReadKind3Record, session, value, true, IDKind::kStatusControl);
    case IDKind::kOperatingData:
        return ReadWhole(&ProtocolSession::ReadKind4Record, session, value, true, IDKind::kOperatingData);
    case IDKind::kIdentification:
        return ReadWhole(&ProtocolSession::ReadIdentification, session, value, false,
                         IDKind::kIdentification);
    case IDKind::kTableFloat:
    {
        double number = 0.0;
        const ResultCode result = session.ReadTableFloat(index, number);
        if (result == Result::kOk)
            value.SetDouble(number);
        return result;
    }
    case IDKind::kTableInteger:
        return ReadDword([&](uint32_t& word) { return session.ReadTableDword(index, word); }, value);
    case IDKind::kStatusWord:
        // There is one status word for the whole kind, so the index of the request is dropped from
        // the answer.
        value.nativeId = IDKind::kStatusWord << 16;
        return ReadDword([&](uint32_t& word) { return session.ReadKind8Status(word); }, value);
    case IDKind::kTable115:
        return ReadWhole(&ProtocolSession::ReadKind9Record, session, value, true, IDKind::kTable115);
    case IDKind::kTable84:
        return ReadWhole(&ProtocolSession::ReadKind10Record, session, value, false, IDKind::kTable84);
    case IDKind::kErrorHistory:
    {
        ErrorHistoryEntry record;
        // Only the low 8 bits select the entry, so index 0x105 would read entry 5. The value keeps
        // the requested id, unlike whole-table reads. The record is passed by reference and the
        // read finishes before Store runs, so Store sees the filled bytes.
        return Store(session.ReadErrorHistoryEntry(static_cast<uint8_t>(id & 0xFF), record), record, value,
                     false);
    }
    case IDKind::kVersion:
        return ReadWhole(&ProtocolSession::ReadVersionRecord, session, value, true, IDKind::kVersion);
    case IDKind::kPage1Words:
    {
        // Zeroed first, so words that a failed read does not reach are stored as 0.
        std::array<uint16_t, 64> words{};
        const ResultCode result = session.ReadPage1Words(words);
        // Each word takes two bytes, low byte first: word 3 goes to bytes 6 and 7, and the 64
        // words fill 128 bytes.
        for (size_t i = 0; i < words.size(); ++i)
            LittleEndian::StoreU16(value.data + 2 * i, words[i]);
        return result;
    }
    case IDKind::kTableByte:
        return ReadDword([&](uint32_t& word) { return session.ReadTableByte(index, word); }, value);
    case IDKind::kTable188:
        return ReadWhole(&ProtocolSession::ReadKind21Record, session, value, false, IDKind::kTable188);
    case IDKind::kProfinetName:
    {
        ProfinetNameBuffer name;
        return Store(session.ReadProfinetName(name), name, value, false);
    }
    default: // kinds 13 and 15 to 18, and every kind outside 1 to 22
        return Result::kNoReader;
    }
}

ResultCode DrevanReadValueCommand::Execute(DrevanComThread* thread)
{
    DrevanValueWxEvent event;
    // A reference into the event, so Read writes straight into what is posted; the result has to
    // be set before PostReply.
    DeviceValue& value = event.GetValue();
    value.result = Read(thread->GetSession(), m_nativeId, value);
    PostReply(thread, event);
    return value.result;
}
