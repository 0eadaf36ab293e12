// Record converters: parameter, MMI and device value records from the input spread over the
// properties of the program's parameter-object vector (over the shipped definitions), parameter and
// MMI records built back from them, and the queries and report texts that read those properties.
// A record built from a vector must give the same record again (see SameRecord) when applied to a
// new vector and built once more. Input: byte 0 the device type index, bytes 1-2 the firmware
// version word (BCD), then records, each a kind byte and the record's bytes.
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "device/records/DeviceValueProperties.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/FirmwareVersion.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/records/ParameterRecordProperties.h"
#include "support/FuzzEnvironment.h"
#include "support/VectorQueries.h"

#include <cmath>
#include <cstring>

namespace
{
// Takes n bytes from the input into the record's bytes (zero where the input ends).
class RecordInput
{
public:
    RecordInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    void Fill(uint8_t* bytes, size_t n)
    {
        const size_t take = std::min(n, m_size - std::min(m_pos, m_size));
        std::memcpy(bytes, m_data + m_pos, take);
        std::memset(bytes + take, 0, n - take);
        m_pos += take;
    }
    template <class Record>
    Record Take()
    {
        Record record;
        Fill(record.Data(), Record::kSize);
        return record;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The same record, the four number fields compared as floats where their bytes differ: the sign of
// a zero may change on the way (the vector keeps a property whose new value is equal), and a NaN
// may become another NaN.
bool SameRecord(const ParameterRecord& a, const ParameterRecord& b)
{
    if (std::memcmp(a.Data(), b.Data(), ParameterRecord::kLowerLimit) != 0)
        return false;
    for (size_t offset = ParameterRecord::kLowerLimit; offset < ParameterRecord::kSize; offset += 4)
    {
        const float x = a.GetFloat(offset);
        const float y = b.GetFloat(offset);
        if (a.GetUInt(offset) != b.GetUInt(offset) && x != y && !(std::isnan(x) && std::isnan(y)))
            return false;
    }
    return true;
}

// Built, applied to a new vector and built again: the same record.
template <class Apply, class Build>
void CheckRoundTrip(const ParameterRecord& built, uint32_t id, Apply apply, Build build)
{
    DrevanParameterObjectVector fresh;
    apply(fresh, built);
    ParameterRecord again;
    if (!build(again, fresh, id) || !SameRecord(again, built))
    {
        const auto hex = [](const ParameterRecord& record)
        {
            wxString text;
            for (size_t i = 0; i < ParameterRecord::kSize; ++i)
                text += wxString::Format(wxS("%02x "), record.Data()[i]);
            return text;
        };
        fuzzsupport::Fail(
            wxString::Format(wxS("record 0x%x built from a vector builds differently the second "
                                 "time:\n%s\n%s"),
                             id, hex(built), hex(again)));
    }
}

void ApplyRecord(uint8_t kind, RecordInput& input, DrevanParameterObjectVector& vector, uint32_t firmware,
                 int deviceType, qzx::ParameterObjectObserver* observer)
{
    switch (kind % 13)
    {
    case 0:
    {
        const ParameterRecord record = input.Take<ParameterRecord>();
        ApplyParameterRecord(vector, record, observer);
        ParameterRecord built;
        const uint32_t id = ParameterIndexToNativeID(record.GetIndex());
        if (BuildParameterRecord(built, vector, id))
            CheckRoundTrip(
                built, id, [](auto& v, const auto& r) { ApplyParameterRecord(v, r, nullptr); },
                BuildParameterRecord);
        break;
    }
    case 1:
    {
        const MMIRecord record = input.Take<MMIRecord>();
        ApplyMMIRecord(vector, record, observer);
        MMIRecord built;
        const uint32_t id = MMIRecordNativeID(record);
        if (BuildMMIRecord(built, vector, id))
            CheckRoundTrip(
                built, id, [](auto& v, const auto& r) { ApplyMMIRecord(v, r, nullptr); }, BuildMMIRecord);
        break;
    }
    case 2:
        ApplyKind3StatusBits(observer, vector, input.Take<StatusControlRecord>(), firmware, deviceType);
        break;
    case 3:
    {
        uint8_t word[4];
        input.Fill(word, sizeof word);
        ApplyKind8StatusBits(observer, vector, LittleEndian::LoadU32(word), firmware, deviceType);
        break;
    }
    case 4:
        ApplyKind21Bits(observer, vector, input.Take<Table188Record>(), deviceType);
        break;
    case 5:
        ApplyTable85Record(observer, vector, input.Take<OperatingDataRecord>(), 1 + input.Byte() % 2);
        break;
    case 6:
        ApplyIdentificationRecord(vector, observer, input.Take<IdentificationRecord>());
        break;
    case 7:
        ApplyVersionRecord(vector, input.Take<VersionRecord>(), observer);
        break;
    case 8:
        ApplyTable115Record(observer, vector, input.Take<Table115Record>(), 1 + input.Byte() % 2, deviceType);
        break;
    case 9:
        ApplyTable84Record(observer, vector, input.Take<Table84Record>());
        break;
    case 10:
    {
        const NativeID id = MakeNativeID(IDKind::kErrorHistory, input.Byte() % 24);
        ApplyErrorHistoryEntry(id, vector, input.Take<ErrorHistoryEntry>(), observer);
        break;
    }
    case 11:
        ApplyErrorCounters(vector, input.Take<ErrorCounterRecord>(), observer);
        break;
    default:
    {
        const uint32_t index = input.Byte();
        uint8_t bytes[4];
        input.Fill(bytes, sizeof bytes);
        ApplyFloatValue(vector, MakeNativeID(IDKind::kTableFloat, index), LittleEndian::LoadF32(bytes),
                        observer);
        ApplyIntValue(vector, MakeNativeID(IDKind::kTableInteger, index), LittleEndian::LoadU32(bytes),
                      observer);
        UpdateScaledValue(vector, observer, MakeNativeID(IDKind::kStatusControl, index),
                          LittleEndian::LoadF32(bytes));
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    EnsureParameterDefinitionsLoaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RecordInput input(data, size);
    const int deviceType = input.Byte() % 8;
    const uint8_t low = input.Byte();
    const uint32_t firmware = VersionFromBCDWord(static_cast<uint16_t>(low | input.Byte() << 8));

    DrevanParameterObjectVector vector;
    qzx::ModifiedOrCreatedCollector collector;
    for (int records = 0; records < 32 && !input.AtEnd(); ++records)
        ApplyRecord(input.Byte(), input, vector, firmware, deviceType, &collector);
    fuzzsupport::RunVectorQueries(vector, &collector);
    return 0;
}
