/*
 * Spreads the fields of device records over the "value" properties of objects keyed by native id.
 * An Apply function reads its fields at fixed offsets, asks DeviceTypeSupport, the firmware
 * version or the layout number which of them exist, and hands each to a typed setter. The setter
 * wraps it in a variant, and SetValue creates the object and stores it. Results of single stores
 * are dropped on the way, so true from an Apply function means that the record was handled, not
 * that each value was stored. Analog inputs take a longer path through UpdateScaledValue, which
 * needs the slope held by the object itself.
 */
#include "device/records/DeviceValueProperties.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "device/records/DeviceNumbers.h"
#include "device/definitions/DeviceRules.h"
#include "device/records/FirmwareVersion.h"
#include "device/params/PropertyKeyNames.h"
#include "device/records/RecordTexts.h"

#include <array>

namespace
{
const wxString kValue = wxS("value");

// Device-type masks: the bit of each device-type index that has the datum.
constexpr uint32_t kTypes034 = 0x19;
// Bit n stands for index n: 0x08 is bit 3 alone, and 0x17 is binary 10111, which is indexes 0, 1,
// 2 and 4.
constexpr uint32_t kTypes3 = 0x08;
constexpr uint32_t kTypes0124 = 0x17;
constexpr uint32_t kTypes1234 = 0x1E;
constexpr uint32_t kTypes024 = 0x15;
constexpr uint32_t kTypes04 = 0x11;

// Answers the mask tests of one record; an unknown device type is reported once per record and
// then has every datum.
class DeviceTypeSupport
{
public:
    explicit DeviceTypeSupport(int index) : m_index(index) {}

    // Only indexes 0 to 4 get a real mask test. Any other index yields true, so a type that is not
    // known shows too many values rather than too few.
    bool Has(uint32_t mask)
    {
        if (m_index >= 0 && m_index <= 4)
            return IsSupportedByDeviceType(m_index, mask);
        if (!m_reported)
        {
            // The flag lives as long as this object, and each Apply function makes its own, hence
            // one report per record. The answer of the call below is dropped; it is made for the
            // report alone.
            m_reported = true;
            IsSupportedByDeviceType(m_index, mask);
        }
        return true;
    }

private:
    int m_index;
    bool m_reported = false;
};

bool Bit(uint32_t word, int bit)
{
    return ((word >> bit) & 1) != 0;
}

bool SetValue(qzx::ParameterObjectVector& vector, NativeID id, const wxVariant& value,
              qzx::ParameterObjectObserver* observer)
{
    const int32_t key = static_cast<int32_t>(id);
    // The object has to exist before its property can be set. The returned result is that of
    // SetProperty alone.
    vector.CreateObject(key, observer);
    return vector.SetProperty(key, kValue, value, SetMode::ConvertOrAdd, observer);
}

// The BCD pair of two bytes, in the given order.
wxString VersionText(uint8_t major, uint8_t minor, char separator)
{
    // AppendVersionText takes the pair from consecutive bytes, so the caller's order is laid out
    // here. Callers whose record holds the minor byte first swap the arguments.
    const uint8_t bytes[2] = {major, minor};
    wxString text;
    AppendVersionText(text, bytes, separator);
    return text;
}

wxString BCDText(uint8_t byte)
{
    wxString text;
    AppendBCDText(text, byte);
    return text;
}
} // namespace

bool SetBoolValue(qzx::ParameterObjectVector& vector, NativeID id, bool value,
                  qzx::ParameterObjectObserver* observer)
{
    return SetValue(vector, id, wxVariant(value), observer);
}

bool SetDoubleValue(qzx::ParameterObjectVector& vector, NativeID id, double value,
                    qzx::ParameterObjectObserver* observer)
{
    return SetValue(vector, id, wxVariant(value), observer);
}

bool SetStringValue(qzx::ParameterObjectVector& vector, NativeID id, const wxString& value,
                    qzx::ParameterObjectObserver* observer)
{
    return SetValue(vector, id, wxVariant(value), observer);
}

bool SetULongValue(qzx::ParameterObjectVector& vector, NativeID id, uint32_t value,
                   qzx::ParameterObjectObserver* observer)
{
    return SetValue(vector, id, MakeULongVariant(value), observer);
}

bool ApplyFloatValue(qzx::ParameterObjectVector& vector, NativeID id, double value,
                     qzx::ParameterObjectObserver* observer)
{
    SetDoubleValue(vector, id, value, observer);
    return true;
}

bool ApplyIntValue(qzx::ParameterObjectVector& vector, NativeID id, uint32_t value,
                   qzx::ParameterObjectObserver* observer)
{
    SetULongValue(vector, id, value, observer);
    return true;
}

// The low part of a status id is its bit number plus one: 0x30005 reads bit 4 and 0x3000F reads
// bit 14. Keep to this when adding a bit.
bool ApplyKind3StatusBits(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                          const StatusControlRecord& record, uint32_t firmwareVersion, int deviceTypeIndex)
{
    DeviceTypeSupport types(deviceTypeIndex);
    const uint32_t word = record.GetDword(0);
    // An invalid version passes this test too, so the fields of newer firmware are then shown
    // rather than hidden.
    const bool from370 = IsVersionAtLeast(firmwareVersion, kVersion3_70);
    SetBoolValue(vector, 0x30001, Bit(word, 0), observer);
    SetBoolValue(vector, 0x30002, Bit(word, 1), observer);
    if (types.Has(kTypes034))
    {
        SetBoolValue(vector, 0x30003, Bit(word, 2), observer);
        SetBoolValue(vector, 0x30004, Bit(word, 3), observer);
    }
    if (types.Has(kTypes3))
        SetBoolValue(vector, 0x3000F, Bit(word, 14), observer);
    if (types.Has(kTypes0124))
        SetBoolValue(vector, 0x30005, Bit(word, 4), observer);
    if (from370)
    {
        SetBoolValue(vector, 0x30007, Bit(word, 6), observer);
        if (types.Has(kTypes034))
            SetBoolValue(vector, 0x30008, Bit(word, 7), observer);
        // Bits 8 to 13 form one number from 0 to 63. A word of 0x4500 gives 5, because the mask
        // removes bit 14, which is a flag of its own.
        if (types.Has(kTypes1234))
            SetULongValue(vector, 0x30009, (word >> 8) & 0x3F, observer);
    }
    // The ids of the floats do not follow their offsets, so neither can be derived from the other.
    // All three end within the first 16 bytes, which both layouts have, so no layout test is
    // needed.
    SetDoubleValue(vector, 0x30021, record.GetFloat(8), observer);
    SetDoubleValue(vector, 0x30022, record.GetFloat(12), observer);
    SetDoubleValue(vector, 0x30023, record.GetFloat(4), observer);
    return true;
}

// The word arrives already unpacked, and the id's low part is again the bit number plus one. Bits
// 1 to 3 depend on the device type, bit 4 on the firmware, bit 0 on neither.
bool ApplyKind8StatusBits(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                          uint32_t statusWord, uint32_t firmwareVersion, int deviceTypeIndex)
{
    DeviceTypeSupport types(deviceTypeIndex);
    SetBoolValue(vector, 0x80001, Bit(statusWord, 0), observer);
    if (types.Has(kTypes034))
        SetBoolValue(vector, 0x80002, Bit(statusWord, 1), observer);
    if (types.Has(kTypes024))
        SetBoolValue(vector, 0x80003, Bit(statusWord, 2), observer);
    if (types.Has(kTypes04))
        SetBoolValue(vector, 0x80004, Bit(statusWord, 3), observer);
    if (IsVersionAtLeast(firmwareVersion, kVersion3_70))
        SetBoolValue(vector, 0x80005, Bit(statusWord, 4), observer);
    return true;
}

bool ApplyKind21Bits(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                     const Table188Record& record, int deviceTypeIndex)
{
    DeviceTypeSupport types(deviceTypeIndex);
    // An index outside 0 to 4 passes as well, so both objects are then created just as for type 3.
    if (!types.Has(kTypes3))
        return true;
    const uint32_t word = record.GetDword(0);
    SetBoolValue(vector, 0x150011, Bit(word, 16), observer);
    SetBoolValue(vector, 0x150012, Bit(word, 17), observer);
    return true;
}

bool ApplyTable85Record(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                        const OperatingDataRecord& record, int layout)
{
    SetStringValue(vector, 0x40001, FormatDuration(record.GetDword(0)), observer);
    SetStringValue(vector, 0x40002, FormatDuration(record.GetDword(4)), observer);
    SetULongValue(vector, 0x40003, record.GetDword(8), observer);
    SetDoubleValue(vector, 0x40004, record.GetFloat(12), observer);
    SetDoubleValue(vector, 0x40005, record.GetFloat(16), observer);
    // Stored as a thousandth of the record's number: 1500.0 becomes 1.5.
    SetDoubleValue(vector, 0x40006, record.GetFloat(20) / 1000.0, observer);
    // Bytes 24 to 27 belong to the 28-byte answer only. With layout 1 the object is left alone
    // instead of being given a value the drive did not send.
    if (layout != 1)
        SetDoubleValue(vector, 0x40007, record.GetFloat(24), observer);
    return true;
}

bool ApplyIdentificationRecord(qzx::ParameterObjectVector& vector, qzx::ParameterObjectObserver* observer,
                               const IdentificationRecord& record)
{
    const auto byte = [&record](size_t offset) { return record.Byte(offset); };
    // This record holds the major byte first, the reverse of the version record below.
    SetStringValue(vector, 0x50001, VersionText(byte(0), byte(1), '.'), observer);
    SetStringValue(vector, 0x50002, VersionText(byte(2), byte(3), '.'), observer);
    SetStringValue(vector, 0x50003, VersionText(byte(4), byte(5), '.'), observer);
    SetStringValue(vector, 0x50004, BCDText(byte(6)), observer);
    SetStringValue(vector, 0x50005, VersionText(byte(7), byte(8), 0), observer);
    SetStringValue(vector, 0x50006, FormatDeviceTypeText(record), observer);
    SetStringValue(vector, 0x5000B, FormatIdentificationText(record), observer);
    // A pointer from Data() goes past the bounds assert of At, so the offset itself must leave
    // room for the word: it takes bytes 29 and 30, and byte 31 is decoded separately.
    SetULongValue(vector, 0x50008, DecodeBCDWord(record.Data() + 29), observer);
    SetULongValue(vector, 0x50009, DecodeBCDByte(byte(31)), observer);
    return true;
}

bool ApplyVersionRecord(qzx::ParameterObjectVector& vector, const VersionRecord& record,
                        qzx::ParameterObjectObserver* observer)
{
    // The major number is in the higher byte, as in the little-endian word that GetVersionWord
    // reads here: bytes 0x70, 0x03 are version 3.70.
    SetStringValue(vector, 0xC0001, VersionText(record.Byte(1), record.Byte(0), '.'), observer);
    wxString second = VersionText(record.Byte(25), record.Byte(24), '.');
    // Only the first character is exchanged. An empty text fails this test, so second[0] is not
    // touched unless it exists.
    if (second.StartsWith(wxS("X")))
        second[0] = 'C';
    SetStringValue(vector, 0xC0002, second, observer);
    SetStringValue(vector, 0xC0003, VersionText(record.Byte(9), record.Byte(8), '.'), observer);
    return true;
}

bool ApplyTable115Record(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                         const Table115Record& record, int layout, int deviceTypeIndex)
{
    DeviceTypeSupport types(deviceTypeIndex);
    // UpdateScaledValue may also write the dependent objects 0x90005 and 0x90006; the plain floats
    // below are stored as they come.
    UpdateScaledValue(vector, observer, 0x90001, record.GetFloat(0));
    if (types.Has(kTypes034))
    {
        UpdateScaledValue(vector, observer, 0x90002, record.GetFloat(4));
        SetDoubleValue(vector, 0x90003, record.GetFloat(8), observer);
    }
    if (layout != 1)
        SetDoubleValue(vector, 0x90004, record.GetFloat(12), observer);
    return true;
}

bool ApplyTable84Record(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                        const Table84Record& record)
{
    // Float n of the record is at 4 * (n - 1), so 0xA0003 is at 8. The stores run from the highest
    // id down, and the observer is told in that order.
    SetDoubleValue(vector, 0xA0003, record.GetFloat(8), observer);
    SetDoubleValue(vector, 0xA0002, record.GetFloat(4), observer);
    SetDoubleValue(vector, 0xA0001, record.GetFloat(0), observer);
    return true;
}

bool ApplyErrorHistoryEntry(NativeID id, qzx::ParameterObjectVector& vector, const ErrorHistoryEntry& record,
                            qzx::ParameterObjectObserver* observer)
{
    // Tested before CreateObject, so an id of another kind leaves the vector untouched.
    if (NativeIDKind(id) != IDKind::kErrorHistory)
        return false;
    const int32_t key = static_cast<int32_t>(id);
    vector.CreateObject(key, observer);
    const auto set = [&](const wxString& name, const wxVariant& value)
    { vector.SetProperty(key, name, value, SetMode::ConvertOrAdd, observer); };
    set(kValue, MakeULongVariant(record.GetDword(0)));
    set(PropertyKey::kTimeStamp, MakeULongVariant(record.GetDword(4)));
    set(PropertyKey::kZusatzdaten, MakeULongVariant(record.GetDword(8)));
    // The order here is the order of the floats in the record, from byte 12 on: kFSoll is at 16,
    // and kInnentemp at 44 ends exactly at the record's 48 bytes. Inserting or moving a name would
    // put later measurements under the wrong property.
    static const std::array<const char*, 9> measurements = {
        PropertyKey::kIgbtTemp, PropertyKey::kFSoll, PropertyKey::kFMechFilter,
        PropertyKey::kUZk,      PropertyKey::kUNetz, PropertyKey::kIMotor,
        PropertyKey::kUMotor,   PropertyKey::kPZk,   PropertyKey::kInnentemp};
    for (size_t i = 0; i < measurements.size(); ++i)
        set(measurements[i], wxVariant(double(record.GetFloat(12 + 4 * i))));
    return true;
}

bool ApplyErrorCounters(qzx::ParameterObjectVector& vector, const ErrorCounterRecord& record,
                        qzx::ParameterObjectObserver* observer)
{
    const wxString count = PropertyKey::kCount;
    for (uint32_t i = 0; i < 63; ++i)
    {
        // Ids count from 1 but "value" from 0, and the counters start behind the unused first
        // word. The last pass, i = 62, fills object 0x13003F from offset 126, the final word of
        // the 128 bytes.
        const int32_t key = static_cast<int32_t>(0x130001 + i);
        vector.CreateObject(key, observer);
        vector.SetProperty(key, kValue, MakeULongVariant(i), SetMode::ConvertOrAdd, observer);
        vector.SetProperty(key, count, MakeULongVariant(record.GetWord(2 + 2 * i)), SetMode::ConvertOrAdd,
                           observer);
    }
    return true;
}

bool UpdateScaledValue(qzx::ParameterObjectVector& vector, qzx::ParameterObjectObserver* observer,
                       NativeID id, double raw)
{
    const int32_t key = static_cast<int32_t>(id);
    vector.CreateObject(key, observer);
    // Stored before the slope is looked for, so the raw reading is kept even for an object that
    // cannot be scaled.
    vector.SetProperty(key, PropertyKey::kUnscaledValue, wxVariant(raw), SetMode::AssignOrAdd, observer);
    const wxString slope = PropertyKey::kPhysSlop;
    // Without this test the default slope of 0.0 would turn any reading into a "value" of 0.
    if (!vector.HasProperty(key, slope))
        return false;
    SetDoubleValue(vector, id, vector.GetDouble(key, slope, 0.0) * raw, observer);
    NativeID dependent;
    // Only these two ids have a dependent object. For another id the false below is no failure:
    // its scaled value has been stored by then.
    if (id == 0x90001)
        dependent = 0x90005;
    else if (id == 0x90002)
        dependent = 0x90006;
    else
        return false;
    const int32_t dependentKey = static_cast<int32_t>(dependent);
    // Created first so that its definition's slope, intercept and limit count from the first value.
    vector.CreateObject(dependentKey, observer);
    // Computed from the raw reading, not from the scaled value, with the dependent object's own
    // slope and intercept. Slope 2, intercept -1 and raw 0.25 give -0.5.
    double value = vector.GetDouble(dependentKey, slope, 0.0) * raw +
                   vector.GetDouble(dependentKey, PropertyKey::kPhysYIntercept, 0.0);
    // A positive limit only switches on the cut at zero; the value is not raised to the limit.
    // With a limit of 4, -0.5 becomes 0 but 3 stays 3.
    if (vector.GetDouble(dependentKey, PropertyKey::kLimitLo, 0.0) > 0.0 && value < 0.0)
        value = 0.0;
    SetDoubleValue(vector, dependent, value, observer);
    return true;
}
