// The session's writes of device data.
#include "device/records/NativeID.h"
#include "device/records/ProfinetName.h"
#include "device/protocol/ProtocolSession.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint16_t kScopeTable = 1;
constexpr uint16_t kSetpointTable = 108;
constexpr uint16_t kSelfCommissioningTable = 121;
constexpr uint16_t kErrorAcknowledgeTable = 133;
constexpr uint16_t kStimulationFlagsTable = 153;
constexpr uint16_t kStimulationBlockTable = 154;
constexpr uint16_t kStimulationValuesTable = 155;
constexpr uint16_t kRemoteTable = 186;
constexpr uint8_t kSelfCommissioningStart = 0xAA;
constexpr uint8_t kErrorAcknowledge = 1;
constexpr uint32_t kRemoteOff = 0;
constexpr uint32_t kRemoteOnDisabled = 1118;
constexpr uint32_t kRemoteOnEnabled = 1119;
constexpr size_t kScopeConfigurationSize = 8;
// Counted in wxString characters: a name of 16 passes, one of 17 is refused with 4200 before
// anything is read or written.
constexpr size_t kMaxNameLength = 16;
constexpr uint32_t kMMIIndexWithText = 35;

Telegram Bytes(const void* bytes, size_t n)
{
    Telegram telegram;
    telegram.Assign(bytes, n);
    return telegram;
}

Telegram Dword(uint32_t value)
{
    uint8_t bytes[4];
    LittleEndian::StoreU32(bytes, value);
    return Bytes(bytes, sizeof bytes);
}

// The double as a float, clamped to the float range (NaN stays NaN).
float ToFloat(double value)
{
    // fmin and fmax drop a NaN in favour of the other operand, so without this early return a NaN
    // would leave as FLT_MAX.
    if (std::isnan(value))
        return static_cast<float>(value);
    return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, value)));
}

void CopyValue(ParameterRecord& to, const ParameterRecord& from, size_t offset)
{
    to.SetUInt(offset, from.GetUInt(offset));
}
} // namespace

// Common last step for parameter and MMI records. The payload is the record's kSize bytes, plus
// one trailing byte when a selector is given. The copy in sent is filled before the request goes
// out, so it holds what was attempted even when the result is an error.
ResultCode ProtocolSession::SendRecord(uint16_t table, const ParameterRecord& record, const uint8_t* selector,
                                       ParameterRecord* sent)
{
    if (sent)
        *sent = record;
    uint8_t bytes[ParameterRecord::kSize + 1];
    std::memcpy(bytes, record.Data(), ParameterRecord::kSize);
    size_t n = ParameterRecord::kSize;
    if (selector)
        bytes[n++] = *selector;
    Telegram telegram = Bytes(bytes, n);
    return RequestWrite(table, telegram);
}

// A simulated session or whole-record mode sends the caller's record as it stands. Any other mode
// reads the drive's record first and overlays only the two values, plus both levels for
// kWriteValuesAndLevels, so the remaining fields keep the drive's content. In that case sent
// receives the merged record.
ResultCode ProtocolSession::WriteParameterRecord(int mode, const ParameterRecord& record, uint8_t selector,
                                                 ParameterRecord* sent)
{
    if (IsSimulated() || mode == kWriteWholeRecord)
        return SendRecord(kParameterTable, record, &selector, sent);
    ParameterRecord current;
    if (const ResultCode result = ReadParameterRecord(record.GetIndex(), current))
        return result;
    if (current.GetIndex() != record.GetIndex())
        return Result::kIndexMismatch;
    CopyValue(current, record, ParameterRecord::kValue);
    CopyValue(current, record, ParameterRecord::kValue2);
    if (mode == kWriteValuesAndLevels)
    {
        current.SetReadLevel(record.GetReadLevel());
        current.SetWriteLevel(record.GetWriteLevel());
    }
    return SendRecord(kParameterTable, current, &selector, sent);
}

// A partial MMI write carries only the read level over to the record fetched from the drive; a
// mode that is neither whole record nor read level ends with kMMIWriteMode before any read. A
// simulated session takes the caller's record whole in every mode.
ResultCode ProtocolSession::WriteMMIRecord(const MMIRecord& record, int mode)
{
    MMIRecord toSend = record;
    if (!IsSimulated() && mode != kWriteMMIWholeRecord)
    {
        if (mode != kWriteMMIReadLevel)
            return Result::kMMIWriteMode;
        if (const ResultCode result = ReadMMIRecord(record.GetIndex(), toSend))
            return result;
        if (toSend.GetIndex() != record.GetIndex())
            return Result::kIndexMismatch;
        toSend.SetReadLevel(record.GetReadLevel());
    }
    // Checked after the merge, so the test covers the exact record about to be sent, whichever
    // path built it.
    if (const ResultCode result = CheckMMIRecord(toSend))
        return result;
    return SendRecord(kMMITable, toSend, nullptr);
}

// The record is read first because the whole record is sent, not just the name; the other fields
// go back with the drive's content.
ResultCode ProtocolSession::WriteParameterName(const wxString& text, uint16_t index, ParameterRecord* sent)
{
    if (text.length() > kMaxNameLength)
        return Result::kShortAnswer;
    ParameterRecord record;
    if (const ResultCode result = ReadParameterRecord(index, record))
        return result;
    if (record.GetIndex() != index)
        return Result::kIndexMismatch;
    record.SetName(text);
    return SendRecord(kParameterTable, record, &kNameSelector, sent);
}

ResultCode ProtocolSession::WriteMMIName(const wxString& text, uint16_t index, MMIRecord* sent)
{
    if (text.length() > kMaxNameLength)
        return Result::kShortAnswer;
    MMIRecord record;
    if (const ResultCode result = ReadMMIRecord(index, record))
        return result;
    if (record.GetIndex() != index)
        return Result::kIndexMismatch;
    record.SetName(text);
    // This one index takes the string as its text as well as its name; other indexes keep the text
    // that was read.
    if (index == kMMIIndexWithText)
        record.SetText(text);
    if (const ResultCode result = CheckMMIRecord(record))
        return result;
    return SendRecord(kMMITable, record, nullptr, sent);
}

ResultCode ProtocolSession::SendSetpoint(double value)
{
    uint8_t bytes[4];
    LittleEndian::StoreF32(bytes, ToFloat(value));
    return WriteTable(kSetpointTable, Bytes(bytes, sizeof bytes));
}

// Without remote, enable is ignored and 0 is sent. With remote set, enable chooses between 1119
// and 1118; 1119 travels as the bytes 5F 04 00 00.
ResultCode ProtocolSession::SendRemoteOnOff(bool enable, bool remote)
{
    const uint32_t value = !remote ? kRemoteOff : enable ? kRemoteOnEnabled : kRemoteOnDisabled;
    return WriteTable(kRemoteTable, Dword(value));
}

ResultCode ProtocolSession::AcknowledgeErrors()
{
    return WriteTable(kErrorAcknowledgeTable, Bytes(&kErrorAcknowledge, 1));
}

ResultCode ProtocolSession::StartSelfCommissioning()
{
    Telegram telegram = Bytes(&kSelfCommissioningStart, 1);
    return RequestWrite(kSelfCommissioningTable, telegram);
}

// The array references make sizeof give 24, 12 and 4 instead of a pointer's size. Table 153 is
// written last and only after both blocks succeeded; a failure at the second block leaves the
// first already written.
ResultCode ProtocolSession::WriteIOStimulation(const uint8_t (&block24)[24], const uint8_t (&block12)[12],
                                               const uint8_t (&value4)[4])
{
    if (const ResultCode result = WriteTable(kStimulationBlockTable, Bytes(block24, sizeof block24)))
        return result;
    if (const ResultCode result = WriteTable(kStimulationValuesTable, Bytes(block12, sizeof block12)))
        return result;
    Telegram telegram = Bytes(value4, sizeof value4);
    return RequestWrite(kStimulationFlagsTable, telegram);
}

ResultCode ProtocolSession::ScopeConfigure(Telegram& telegram)
{
    const size_t length = telegram.GetLength();
    // SetLength does not clear bytes, so stale data past the old length would otherwise be sent.
    // With length 5, bytes 5 to 7 become 0; a longer telegram is cut to 8.
    if (length < kScopeConfigurationSize)
        std::memset(telegram.Data() + length, 0, kScopeConfigurationSize - length);
    telegram.SetLength(kScopeConfigurationSize);
    return RequestWrite(kScopeTable, telegram);
}

ResultCode ProtocolSession::ScopePoll(Telegram& telegram)
{
    // A table read without request data: the same request on the wire as a plain read, and the
    // one that the simulated drive answers with samples.
    telegram.SetLength(0);
    return RequestRead(kScopeTable, telegram);
}

// Each non-empty label goes to its own slot address, and the header built from the full set
// follows last. A failed write returns at once, so no header is sent for labels that did not
// arrive.
ResultCode ProtocolSession::WriteProfinetName(const wxString& text)
{
    const Profinet::Labels labels = Profinet::SplitName(text);
    for (size_t i = 0; i < Profinet::kLabelCount; ++i)
    {
        if (labels[i].empty())
            continue;
        if (const ResultCode result = WritePage(Profinet::kPage, Profinet::kLabelSlots[i].address,
                                                Bytes(labels[i].data(), labels[i].size())))
            return result;
    }
    const Profinet::Header header = Profinet::BuildHeader(labels);
    return WritePage(Profinet::kPage, Profinet::kHeaderAddress, Bytes(header.data(), header.size()));
}
