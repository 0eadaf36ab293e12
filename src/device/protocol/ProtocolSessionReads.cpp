// The session's reads of device data, by native-id kind.
#include "device/records/FirmwareVersion.h"
#include "device/records/NativeID.h"
#include "device/records/ProfinetName.h"
#include "device/protocol/ProtocolSession.h"

#include "device/protocol/Crc16.h"

#include <cstring>

namespace
{
constexpr uint16_t kIdentificationTable = 2;
constexpr uint16_t kStatusControlTable = 66;
constexpr uint16_t kTable84 = 84;
constexpr uint16_t kOperatingDataTable = 85;
constexpr uint16_t kVersionTable = 89;
constexpr uint16_t kStatusWordTableOld = 114;
constexpr uint16_t kTable115 = 115;
constexpr uint16_t kErrorHistoryTable = 116;
constexpr uint16_t kDeviceTypeTable = 179;
constexpr uint16_t kStatusWordTable = 187;
constexpr uint16_t kTable188 = 188;
constexpr uint8_t kRecordRequest = 5;
constexpr uint8_t kPage1 = 1;
constexpr uint32_t kPage1Address = 0x1007300;
constexpr size_t kPage1Chunk = 64;

Telegram IndexRequest(uint32_t index)
{
    // Low byte first, then the request byte: index 0x0123 is sent as 23 01 05. Bits above the
    // lower 16 are not sent.
    const uint8_t request[3] = {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8),
                                kRecordRequest};
    Telegram telegram;
    telegram.Assign(request, sizeof request);
    return telegram;
}

// Applies a successful read to the output.
template <class Apply>
ResultCode WhenRead(ResultCode result, Apply apply)
{
    // The read has already run as the first argument. Output is touched only on success, so
    // callers may pass a buffer that a failed read leaves unset.
    if (result == Result::kOk)
        apply();
    return result;
}

// The record's first bytes from the answer, the rest of a short layout zero (floats 0.0).
template <size_t N>
void TakeLayout(DeviceRecord<N>& record, const Telegram& answer, size_t bytes, int layout)
{
    // Callers have checked that the answer holds this many bytes and that they do not exceed N.
    std::memcpy(record.Data(), answer.Data(), bytes);
    std::memset(record.Data() + bytes, 0, N - bytes);
    record.SetLayout(layout);
}

// Reads a two-layout record: an answer of exactly the short length gives layout 1, one of the long
// length or more layout 2.
template <size_t N>
ResultCode ReadTwoLayouts(ProtocolSession& session, uint16_t table, DeviceRecord<N>& record,
                          size_t shortLength)
{
    // A length between the short and the long one fits neither layout and gives kShortAnswer. With
    // a short length of 16, for instance, 17 bytes are refused unless the whole record is that
    // long. The record changes only on success.
    Telegram answer;
    if (const ResultCode result = session.ReadTable(table, answer))
        return result;
    if (answer.GetLength() == shortLength)
        TakeLayout(record, answer, shortLength, 1);
    else if (answer.GetLength() >= N)
        TakeLayout(record, answer, N, 2);
    else
        return Result::kShortAnswer;
    return Result::kOk;
}
} // namespace

ResultCode ProtocolSession::ReadTableInto(uint16_t table, size_t n, uint8_t* output)
{
    Telegram telegram;
    if (const ResultCode result = ReadTable(table, telegram))
        return result;
    // A longer answer is accepted and its extra bytes are ignored.
    return telegram.CopyOut(n, output);
}

ResultCode ProtocolSession::ReadTableDword(uint16_t table, uint32_t& value)
{
    uint8_t bytes[4];
    return WhenRead(ReadTableInto(table, sizeof bytes, bytes), [&] { value = LittleEndian::LoadU32(bytes); });
}

ResultCode ProtocolSession::ReadTableFloat(uint16_t table, double& value)
{
    uint8_t bytes[4];
    // The four-byte float is widened, so a drive value of 0.1 arrives as about 0.10000000149.
    return WhenRead(ReadTableInto(table, sizeof bytes, bytes), [&] { value = LittleEndian::LoadF32(bytes); });
}

ResultCode ProtocolSession::ReadTableByte(uint16_t table, uint32_t& value)
{
    uint8_t byte;
    return WhenRead(ReadTableInto(table, 1, &byte), [&] { value = byte; });
}

ResultCode ProtocolSession::ReadRecordByIndex(uint16_t table, uint32_t index, ParameterRecord& record)
{
    Telegram telegram = IndexRequest(index);
    if (const ResultCode result = RequestRead(table, telegram))
        return result;
    // Copied to a local buffer first, so a short answer leaves the caller's record as it was.
    uint8_t bytes[ParameterRecord::kSize];
    if (const ResultCode result = telegram.CopyOut(sizeof bytes, bytes))
        return result;
    record = ParameterRecord::FromBytes(bytes);
    return Result::kOk;
}

ResultCode ProtocolSession::ReadParameterRecord(uint16_t index, ParameterRecord& record)
{
    const ResultCode result = ReadRecordByIndex(kParameterTable, index, record);
    // A short answer keeps the record's old content, while other failures empty it so that no
    // stale values are taken for the drive's.
    if (result != Result::kOk && result != Result::kShortAnswer)
        record.Clear();
    return result;
}

ResultCode ProtocolSession::ReadMMIRecordRaw(uint32_t index, MMIRecord& record)
{
    const ResultCode result = ReadRecordByIndex(kMMITable, index, record);
    if (result == Result::kOk || result == Result::kShortAnswer)
        return result;
    // A failure other than a short answer marks the record invalid, so its old content cannot pass
    // for a valid one.
    record.SetInvalid();
    // This one drive error becomes kMMIInvalid, which ReadIdentityText counts as an answer; other
    // errors pass through unchanged.
    return result == Result::kDriveErrorUnmapped ? Result::kMMIInvalid : result;
}

ResultCode ProtocolSession::ReadMMIRecord(uint32_t index, MMIRecord& record)
{
    // The index is checked before anything is sent and the record after it arrives.
    // ReadIdentityText uses the raw read and so goes without both checks.
    if (const ResultCode result = CheckMMIIndex(index))
        return result;
    if (const ResultCode result = ReadMMIRecordRaw(index, record))
        return result;
    return CheckMMIRecord(record);
}

ResultCode ProtocolSession::ReadKind3Record(StatusControlRecord& record)
{
    return ReadTwoLayouts(*this, kStatusControlTable, record, 16);
}

ResultCode ProtocolSession::ReadKind4Record(OperatingDataRecord& record)
{
    return ReadTwoLayouts(*this, kOperatingDataTable, record, 24);
}

ResultCode ProtocolSession::ReadKind9Record(Table115Record& record)
{
    return ReadTwoLayouts(*this, kTable115, record, 12);
}

ResultCode ProtocolSession::ReadIdentification(IdentificationRecord& record)
{
    return ReadTableInto(kIdentificationTable, record.kSize, record.Data());
}

ResultCode ProtocolSession::ReadVersionRecord(VersionRecord& record)
{
    const ResultCode result = ReadTableInto(kVersionTable, record.kSize, record.Data());
    // Set only with new bytes, so a failed read leaves content and layout matching each other.
    if (result == Result::kOk)
        record.SetLayout(1);
    return result;
}

ResultCode ProtocolSession::ReadKind10Record(Table84Record& record)
{
    return ReadTableInto(kTable84, record.kSize, record.Data());
}

ResultCode ProtocolSession::ReadKind21Record(Table188Record& record)
{
    return ReadTableInto(kTable188, record.kSize, record.Data());
}

ResultCode ProtocolSession::ReadKind8Status(uint32_t& statusWord)
{
    // Relies on the version record read at connect. From 3.70 on the drive delivers the status
    // word ready-made; for older firmware it is put together below.
    if (IsVersionAtLeast(GetFirmwareVersion(), kVersion3_70))
        return ReadTableDword(kStatusWordTable, statusWord);
    Telegram telegram;
    if (const ResultCode result = ReadTable(kStatusWordTableOld, telegram))
        return result;
    statusWord = 0;
    // Each nonzero byte sets the bit of its position: 01 00 02 00 gives bits 0 and 2, so 5.
    // Missing bytes count as zero, and an empty answer gives 0 with kOk.
    for (size_t i = 0; i < 4 && i < telegram.GetLength(); ++i)
        if (telegram.Data()[i] != 0)
            statusWord |= 1u << i;
    return Result::kOk;
}

ResultCode ProtocolSession::ReadErrorHistoryEntry(uint8_t entry, ErrorHistoryEntry& record)
{
    Telegram telegram;
    telegram.Assign(&entry, 1);
    if (const ResultCode result = RequestRead(kErrorHistoryTable, telegram))
    {
        // A failed request empties the entry, whereas a short answer leaves it unchanged.
        record.Clear();
        return result;
    }
    return telegram.CopyOut(record.kSize, record.Data());
}

ResultCode ProtocolSession::ReadPageBytes(uint8_t page, uint32_t address, size_t n, Telegram& telegram)
{
    telegram.Clear();
    // ReadPage takes the byte count from the telegram, so the length must be set before the call.
    // Callers then use all n bytes after a successful read.
    telegram.SetLength(n);
    return ReadPage(page, address, telegram);
}

ResultCode ProtocolSession::ReadPage1Words(std::array<uint16_t, 64>& words)
{
    // When the second read fails, the first 32 words are already filled and the rest stay zero.
    words.fill(0);
    for (size_t chunk = 0; chunk < 2; ++chunk)
    {
        Telegram telegram;
        // Two reads of 64 bytes, at 0x1007300 and 0x1007340.
        if (const ResultCode result =
                ReadPageBytes(kPage1, kPage1Address + chunk * kPage1Chunk, kPage1Chunk, telegram))
            return result;
        // The second chunk starts at word 1 * 64 / 2 = 32 and fills words 32 to 63.
        for (size_t i = 0; i < kPage1Chunk / 2; ++i)
            words[chunk * kPage1Chunk / 2 + i] = telegram.GetWord(i);
    }
    return Result::kOk;
}

ResultCode ProtocolSession::ReadTable179(int& deviceTypeIndex)
{
    // Unlike most reads here, a failure does not keep the old value but leaves 0.
    deviceTypeIndex = 0;
    Telegram telegram;
    if (const ResultCode result = ReadTable(kDeviceTypeTable, telegram))
        return result;
    // One byte is enough; anything after it is ignored.
    if (telegram.GetLength() == 0)
        return Result::kShortAnswer;
    deviceTypeIndex = telegram.Data()[0];
    return Result::kOk;
}

// Reads a header with a length and a CRC for each label, then the labels from their own addresses,
// and joins them with dots. Damaged content yields the default name with kOk; only a failed page
// read returns an error, and when that happens at a label, the labels joined before it remain in
// the buffer.
ResultCode ProtocolSession::ReadProfinetName(ProfinetNameBuffer& name)
{
    Telegram telegram;
    if (const ResultCode result =
            ReadPageBytes(Profinet::kPage, Profinet::kHeaderAddress, Profinet::kHeaderSize, telegram))
        return result;
    Profinet::Header header;
    // Copied out because the same telegram receives the labels below.
    std::memcpy(header.data(), telegram.Data(), header.size());

    // Older firmware gets no CRC comparison: there a label passes when its CRC field is not the
    // absent mark.
    const bool checkCrc = IsVersionAtLeast(GetFirmwareVersion(), kVersion3_88);
    name.Clear();
    size_t position = 0;
    for (size_t label = 0; label < Profinet::kLabelCount; ++label)
    {
        const uint16_t length = Profinet::LabelLength(header, label);
        const uint16_t crc = Profinet::LabelCrc(header, label);
        // The absent mark ends the name only from the second label on; the first label always goes
        // on to the length check.
        if (label > 0 && length == Profinet::kAbsent)
            break;
        // A length beyond the label's room means a damaged header.
        if (length > Profinet::kLabelSlots[label].maxLength)
        {
            Profinet::SetDefaultName(name);
            return Result::kOk;
        }
        const size_t n = length & 0xFF;
        // An empty label adds neither text nor a dot, and the labels after it are still read.
        if (n == 0)
            continue;
        if (const ResultCode result =
                ReadPageBytes(Profinet::kPage, Profinet::kLabelSlots[label].address, n, telegram))
            return result;
        const bool valid = checkCrc ? CheckCrc16(n, telegram.Data(), crc) : crc != Profinet::kAbsent;
        // The dot is counted with the label it precedes: "ab" takes 2 bytes and "cd" after it 3,
        // together "ab.cd". The limit below keeps one byte back for the terminating zero.
        const size_t needed = n + (label > 0 ? 1 : 0);
        if (!valid || position + needed > ProfinetNameBuffer::kSize - 1)
        {
            // One bad label discards the labels joined so far, so no partly valid name is
            // returned.
            Profinet::SetDefaultName(name);
            return Result::kOk;
        }
        if (label > 0)
            name.Data()[position++] = '.';
        std::memcpy(name.Data() + position, telegram.Data(), n);
        position += n;
    }
    return Result::kOk;
}
