// Device records: a protocol session connected to a scripted drive that answers from the input,
// then the session's reads by kind in the order the input gives, and the texts and numbers taken
// from the records. Input:
//   byte 0: the number of reads n (at most 16), then n times: kind, index (two bytes, low first);
//   then the answers in the order the calls come: a table call takes a result selector byte
//   (0 gives 0), a length byte (at most the 250 bytes the link object hands on) and the data; a
//   page read takes as many bytes as it reads. An input that runs out answers 0 with no data.
#include "device/records/FirmwareVersion.h"
#include "device/records/NativeID.h"
#include "device/records/ProfinetName.h"
#include "device/records/RecordTexts.h"
#include "device/records/StatusBits.h"
#include "device/protocol/Telegram.h"
#include "support/FuzzEnvironment.h"
#include "support/ScriptedSession.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
using testsupport::LinkBytes;
using testsupport::ScriptedDrive;

// The selector byte is reduced modulo the eight entries: 3 gives result 9, 10 gives 7. Entry 0
// must stay 0, because an exhausted input reads as zero bytes and is meant to answer with result
// 0.
constexpr unsigned char kResults[] = {0, 1, 7, 9, 30, 31, 40, 49};
// Cases 0 to 16 of RunRead plus its default, which only the remainder 17 reaches. A new case needs
// a higher count, or the default is no longer run; a changed count also gives stored inputs other
// kinds.
constexpr size_t kKinds = 18;

// Reads the input from the front.
class InputCursor
{
public:
    InputCursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // Past the end it gives 0 without advancing, so m_pos never exceeds m_size.
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t Word()
    {
        // The low byte is read in its own statement because the operands of | have no fixed order
        // of evaluation. The bytes 34 12 give 0x1234.
        const uint8_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    uint32_t Dword()
    {
        const uint16_t low = Word();
        // Widened before the shift: a uint16_t would be promoted to int, and a high word from
        // 0x8000 up would overflow it.
        return low | uint32_t(Word()) << 16;
    }
    LinkBytes Bytes(size_t n)
    {
        // The subtraction cannot wrap, since m_pos stays within m_size. A short tail is returned
        // as it is, and at the end the result is empty.
        n = std::min(n, m_size - m_pos);
        LinkBytes bytes(m_data + m_pos, m_data + m_pos + n);
        m_pos += n;
        return bytes;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

struct Read
{
    uint8_t kind;
    uint16_t index;
};

// The callers ignore whether the read succeeded, so these accessors also have to cope with a
// record that a failed or short answer left behind.
void UseRecordTexts(const ParameterRecord& record)
{
    record.GetName();
    record.GetText();
    record.GetUnit();
    char text[ParameterRecord::kTextSize + 1];
    record.CopyText(text);
    record.GetIndex();
    record.GetGroup();
    record.GetFloat(ParameterRecord::kValue);
    record.GetUInt(ParameterRecord::kValue2);
    MMIRecordNativeID(record);
    CheckMMIRecord(record);
}

// Return values are dropped on purpose, as failing answers are part of the input. The session's
// calls take their bytes from the same cursor through the drive's callbacks.
void RunRead(ProtocolSession& session, const Read& read, InputCursor& input)
{
    const uint16_t index = read.index;
    switch (read.kind % kKinds)
    {
    case 0:
    {
        uint32_t value = 0;
        session.ReadTableDword(index, value);
        session.ReadTableByte(index, value);
        double number = 0;
        session.ReadTableFloat(index, number);
        break;
    }
    case 1:
    {
        ParameterRecord record;
        session.ReadParameterRecord(index, record);
        UseRecordTexts(record);
        break;
    }
    case 2:
    {
        MMIRecord record;
        session.ReadMMIRecord(index, record);
        UseRecordTexts(record);
        // The raw read goes into the record already used above, not into a fresh one.
        session.ReadMMIRecordRaw(index, record);
        UseRecordTexts(record);
        break;
    }
    case 3:
    {
        StatusControlRecord record;
        session.ReadKind3Record(record);
        break;
    }
    case 4:
    {
        OperatingDataRecord record;
        session.ReadKind4Record(record);
        break;
    }
    case 5:
    {
        IdentificationRecord record;
        session.ReadIdentification(record);
        FormatDeviceTypeText(record);
        FormatIdentificationText(record);
        break;
    }
    case 6:
    {
        uint32_t status = 0;
        session.ReadKind8Status(status);
        break;
    }
    case 7:
    {
        Table115Record record;
        session.ReadKind9Record(record);
        break;
    }
    case 8:
    {
        Table84Record record;
        session.ReadKind10Record(record);
        break;
    }
    case 9:
    {
        ErrorHistoryEntry record;
        // Only the low byte counts here: index 0x0102 asks for entry 2.
        session.ReadErrorHistoryEntry(static_cast<uint8_t>(index), record);
        break;
    }
    case 10:
    {
        VersionRecord record;
        session.ReadVersionRecord(record);
        VersionOfRecord(record);
        break;
    }
    case 11:
    {
        std::array<uint16_t, 64> words;
        session.ReadPage1Words(words);
        break;
    }
    case 12:
    {
        Table188Record record;
        session.ReadKind21Record(record);
        break;
    }
    case 13:
    {
        ProfinetNameBuffer name;
        session.ReadProfinetName(name);
        Profinet::NameText(name);
        break;
    }
    case 14:
    {
        int type = 0;
        session.ReadTable179(type);
        break;
    }
    case 15:
    {
        Telegram telegram;
        // The factor repeats the index in both halves of the address: 0x1234 gives 0x12341234,
        // with 0x34 as the page. The largest index gives 0xFFFFFFFF, so nothing overflows.
        session.ReadPage(static_cast<uint8_t>(index), index * 0x10001u, telegram);
        // These positions do not depend on how much data the read delivered.
        telegram.GetFloat(index % 64, 0.0f);
        telegram.GetDword(index % 64);
        telegram.GetWord(index % 128);
        break;
    }
    case 16:
    {
        Telegram telegram;
        const uint8_t request[3] = {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), 5};
        telegram.Assign(request, sizeof request);
        session.RequestRead(index, telegram);
        break;
    }
    default:
    {
        // Takes four bytes directly from the input, so the answers to later reads start after
        // them.
        const uint32_t raw = input.Dword();
        // The 16-bit index cannot disturb the kind above it: 5 gives 0x80005.
        const NativeID id = 0x80000u | index;
        GetStatusBit(raw, session.GetFirmwareVersion(), id);
        MapScopeChannelID(id, session.GetFirmwareVersion());
        break;
    }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputCursor input(data, size);
    // Gives 0 to 16 reads; a first byte of 17 wraps to none, 20 to 3.
    std::vector<Read> reads(input.Byte() % 17);
    // All reads are taken before the session connects, because from then on the answers consume
    // the same cursor.
    for (Read& read : reads)
    {
        read.kind = input.Byte();
        read.index = input.Word();
    }

    auto drive = std::make_shared<ScriptedDrive>();
    // The callbacks hold the cursor by reference, so it is declared before the drive and the
    // session and outlives both.
    drive->onTable = [&input](const testsupport::LinkCall&) -> std::optional<ScriptedDrive::Answer>
    {
        ScriptedDrive::Answer answer;
        answer.result = kResults[input.Byte() % std::size(kResults)];
        // Data follows even a nonzero result. The bytes 03 02 AA BB answer result 9 with AA BB.
        answer.data = input.Bytes(std::min<size_t>(input.Byte(), Telegram::kDataSize));
        return answer;
    };
    drive->onPageRead = [&input](uint8_t, uint32_t, LinkBytes& bytes)
    {
        // The buffer keeps its size; when the input runs short only its front is overwritten.
        const LinkBytes given = input.Bytes(bytes.size());
        std::copy(given.begin(), given.end(), bytes.begin());
    };

    testsupport::ScriptedSession session(drive);
    // The outcome is not checked, so the texts and reads below also run after a refused
    // connection.
    session.Connect(3, 38400, nullptr);
    session.GetIdentityText();
    session.GetDeviceTypeText();
    FormatIdentificationText(session.GetIdentificationRecord());
    for (const Read& read : reads)
        RunRead(session, read, input);
    session.Close();
    return 0;
}
