/*
 * Moves parameter and MMI records into the properties of objects in a DrevanParameterObjectVector
 * and builds records back from them. The Apply functions derive the object id from the record's
 * index, set the properties through a PropertySetter and derive the definition texts last, when
 * the fields are in place. The Build functions go the other way and report a wrong kind or a
 * missing object with a defined empty record. The Ensure functions feed an empty record through
 * the Apply functions to create an object. The unit text decides how a parameter's value bytes are
 * read: "ipv4" means an unsigned integer, anything else a float.
 */
#include "device/records/ParameterRecordProperties.h"

#include "common/DoubleToInteger.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/definitions/DefinitionTexts.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/NativeID.h"
#include "device/params/PropertyKeyNames.h"

#include <utility>
#include <vector>

namespace
{
// Kind 2 with index 0x101, so the record with index 257.
constexpr NativeID kDeviceLanguageParameter = 0x20101;
const wxString kUnit = wxS("unit");
const wxString kValue = wxS("value");
const wxString kIPv4Unit = wxS("ipv4");

// Sets the properties of one object with ConvertOrAdd and tells the observer.
class PropertySetter
{
public:
    // Holds a reference to the vector, so a setter must not outlive it. The object should exist
    // before the first Set, which is why the callers create it first.
    PropertySetter(DrevanParameterObjectVector& vector, NativeID id, qzx::ParameterObjectObserver* observer)
        : m_vector(vector), m_id(static_cast<int32_t>(id)), m_observer(observer)
    {
    }

    void Set(const wxString& name, const wxVariant& value)
    {
        m_vector.SetProperty(m_id, name, value, SetMode::ConvertOrAdd, m_observer);
    }
    void SetULong(const wxString& name, uint32_t value) { Set(name, MakeULongVariant(value)); }
    void SetLong(const wxString& name, int32_t value) { Set(name, MakeLongVariant(value)); }
    void SetDouble(const wxString& name, double value) { Set(name, wxVariant(value)); }

private:
    DrevanParameterObjectVector& m_vector;
    int32_t m_id;
    qzx::ParameterObjectObserver* m_observer;
};

// The fields that parameter and MMI records share, in the order they are set.
void ApplyRecordFields(PropertySetter& setter, const ParameterRecord& record, const wxString& unit,
                       const wxString& name)
{
    setter.Set(kUnit, wxVariant(unit));
    setter.SetULong(PropertyKey::kGroup, record.GetGroup());
    setter.SetULong(PropertyKey::kIndex, record.GetIndex());
    setter.SetLong(PropertyKey::kGroupIndex, record.GetGroupIndex());
    // Stored as the number 0 or 1, which BuildRecordFields reads back through bit 0.
    setter.SetULong(PropertyKey::kUcsel, record.GetUcsel() ? 1 : 0);
    setter.SetLong(PropertyKey::kPwlRd, record.GetReadLevel());
    setter.SetLong(PropertyKey::kPwlWr, record.GetWriteLevel());
    setter.SetLong(PropertyKey::kStatus, record.GetStatus());
    setter.Set(PropertyKey::kDefName, wxVariant(name));
    setter.Set(PropertyKey::kUsrName, wxVariant(record.GetText()));
}

// Word, levels, group index and texts from the object; the value fields are left alone.
void BuildRecordFields(ParameterRecord& record, const DrevanParameterObjectVector& vector, int32_t id)
{
    // Each number is cut to the width of its bit field, so a property outside the range wraps:
    // index 1025 is stored as 1. Limits such as kRecordIndexLimit have to be checked before.
    record.SetIndex(static_cast<uint16_t>(vector.GetULong(id, PropertyKey::kIndex, 0) & 0x3FF));
    record.SetGroup(static_cast<uint16_t>(vector.GetULong(id, PropertyKey::kGroup, 0) & 0x1F));
    record.SetUcsel((vector.GetULong(id, PropertyKey::kUcsel, 0) & 1) != 0);
    // This field has a whole byte of its own, so the cast keeps the low 8 bits.
    record.SetGroupIndex(static_cast<uint8_t>(vector.GetULong(id, PropertyKey::kGroupIndex, 0)));
    record.SetReadLevel(vector.GetUChar(id, PropertyKey::kPwlRd));
    record.SetWriteLevel(vector.GetUChar(id, PropertyKey::kPwlWr));
    record.SetStatus(vector.GetUChar(id, PropertyKey::kStatus));
    record.SetUnit(vector.GetString(id, kUnit, wxString()));
    record.SetName(vector.GetString(id, PropertyKey::kDefName, wxString()));
    record.SetText(vector.GetString(id, PropertyKey::kUsrName, wxString()));
}

// A value field of a parameter from the property: the address itself for an IPv4 parameter,
// else a float.
void StoreParameterValue(ParameterRecord& record, size_t offset, const DrevanParameterObjectVector& vector,
                         int32_t id, const wxString& name, bool ipv4)
{
    // The property is a double, which holds every 32-bit address exactly; a float has 24
    // significant bits and would lose the low ones.
    if (ipv4)
        record.SetUInt(offset, ClampToUInt32(vector.GetDouble(id, name, 0.0) + 0.5));
    else
        record.SetFloat(offset, vector.GetFloat(id, name, 0.0f));
}
using ApplyRecordFunction = bool (*)(DrevanParameterObjectVector&, const ParameterRecord&,
                                     qzx::ParameterObjectObserver*);

// Applies the empty record with the index when the vector lacks the object of the id (0: none).
bool EnsureObject(DrevanParameterObjectVector& vector, NativeID id, ParameterRecord record, uint32_t index,
                  bool markModified, ApplyRecordFunction apply)
{
    // The index functions return id 0 for an index of 1024 or more, so such an index ends here
    // before the mask below could turn it into a lower one.
    if (id == 0 || vector.HasObject(static_cast<int32_t>(id)))
        return false;
    // The apply function finds its object by the record's index, so the index must be set first.
    // The record is a copy, and the caller's stays as it was.
    record.SetIndex(static_cast<uint16_t>(index & 0x3FF));
    apply(vector, record, nullptr);
    // Comes after the apply call, because the properties to be marked exist only then.
    if (markModified)
        vector.MarkModified(static_cast<int32_t>(id));
    return true;
}
} // namespace

bool ApplyParameterRecord(DrevanParameterObjectVector& vector, const ParameterRecord& record,
                          qzx::ParameterObjectObserver* observer)
{
    const NativeID id = ParameterIndexToNativeID(record.GetIndex());
    const int32_t key = static_cast<int32_t>(id);
    // The object must exist before the fields are set and before "no_data_set" is read from it
    // below.
    vector.CreateObject(key, observer);
    const wxString unit = record.GetUnit();
    const wxString name = record.GetName();
    const bool ipv4 = unit == kIPv4Unit;

    PropertySetter setter(vector, id, observer);
    ApplyRecordFields(setter, record, unit, name);
    const double value = ipv4 ? double(record.GetUInt(ParameterRecord::kValue))
                              : double(record.GetFloat(ParameterRecord::kValue));
    setter.SetDouble(kValue, value);
    // The limit fields of an "ipv4" record are ignored; the limits become the full range of 32
    // bits.
    setter.SetDouble(PropertyKey::kLimitLo,
                     ipv4 ? 0.0 : double(record.GetFloat(ParameterRecord::kLowerLimit)));
    setter.SetDouble(PropertyKey::kLimitHi,
                     ipv4 ? 4294967295.0 : double(record.GetFloat(ParameterRecord::kUpperLimit)));
    // A parameter without data sets has one value, so "value_2" follows "value" and the record's
    // own second field is not used. The flag comes from the object, as the record has no bit for
    // it.
    if (vector.GetBool(key, PropertyKey::kNoDataSet, false))
        setter.SetDouble(PropertyKey::kValue2, value);
    else
        setter.SetDouble(PropertyKey::kValue2, ipv4 ? double(record.GetUInt(ParameterRecord::kValue2))
                                                    : double(record.GetFloat(ParameterRecord::kValue2)));

    // For this one parameter the name field carries the language text. The comparison avoids
    // deriving the texts of all objects again on each read that brings the same name.
    if (id == kDeviceLanguageParameter && name != vector.GetNameText())
    {
        // The new text must be in the vector before the texts of all objects are derived from it.
        vector.SetNameText(name);
        ApplyDefinitionTextsToAll(vector);
    }
    ApplyDefinitionTexts(vector, id);
    return true;
}

// Takes a snapshot of the four number properties, applies the whole record and then puts the
// snapshot back. A new object has nothing to keep and takes its number from the record.
bool ApplyWrittenParameterRecord(DrevanParameterObjectVector& vector, const ParameterRecord& record)
{
    const NativeID id = ParameterIndexToNativeID(record.GetIndex());
    const int32_t key = static_cast<int32_t>(id);
    // Must be asked before ApplyParameterRecord, which creates the object.
    const bool existed = vector.HasObject(key);
    std::vector<std::pair<wxString, wxVariant>> kept;
    std::vector<wxString> absent;
    for (const char* name :
         {PropertyKey::kIndex, PropertyKey::kGroup, PropertyKey::kUcsel, PropertyKey::kGroupIndex})
    {
        // For an existing object each of the four names goes into exactly one of the two lists. An
        // object with "group" but no "ucsel" gets its group back and loses the "ucsel" of 0 that
        // applying the record adds.
        if (vector.HasProperty(key, name))
            kept.emplace_back(name, vector.GetVariant(key, name, wxVariant()));
        else if (existed)
            absent.emplace_back(name);
    }
    ApplyParameterRecord(vector, record, nullptr);
    // Both lists are empty only for an object that did not exist before, so the record's own
    // number stays.
    if (kept.empty() && absent.empty())
        return true;
    for (const auto& [name, value] : kept)
        vector.SetProperty(key, name, value, SetMode::AssignOrAdd);
    for (const wxString& name : absent)
        vector.RemoveProperty(key, name);
    // ApplyParameterRecord derived the texts while the record's number was in place, so they are
    // derived once more with the restored one.
    ApplyDefinitionTexts(vector, id);
    return true;
}

bool ApplyWrittenParameterValues(DrevanParameterObjectVector& vector, const ParameterRecord& record,
                                 bool withLevels)
{
    const NativeID id = ParameterIndexToNativeID(record.GetIndex());
    const int32_t key = static_cast<int32_t>(id);
    // Tested before any property is set, so a missing object is neither created nor partly filled.
    if (!vector.HasObject(key))
        return false;
    // The fields are read as the record was written: by the unit it carries.
    const bool ipv4 = record.GetUnit() == kIPv4Unit;
    const double value = ipv4 ? double(record.GetUInt(ParameterRecord::kValue))
                              : double(record.GetFloat(ParameterRecord::kValue));
    PropertySetter setter(vector, id, nullptr);
    setter.SetDouble(kValue, value);
    // Follows the same rule as ApplyParameterRecord, so a write answer and a read answer leave the
    // same pair of values.
    if (vector.GetBool(key, PropertyKey::kNoDataSet, false))
        setter.SetDouble(PropertyKey::kValue2, value);
    else
        setter.SetDouble(PropertyKey::kValue2, ipv4 ? double(record.GetUInt(ParameterRecord::kValue2))
                                                    : double(record.GetFloat(ParameterRecord::kValue2)));
    if (withLevels)
    {
        // Only the two access levels are taken; the status in the same byte is left as the object
        // has it.
        setter.SetLong(PropertyKey::kPwlRd, record.GetReadLevel());
        setter.SetLong(PropertyKey::kPwlWr, record.GetWriteLevel());
    }
    // A group-31 parameter's value selects the group it names.
    ApplyDefinitionTexts(vector, id);
    return true;
}

bool ApplyMMIRecord(DrevanParameterObjectVector& vector, const MMIRecord& record,
                    qzx::ParameterObjectObserver* observer)
{
    // The id comes from the MMI mapping, so an MMI item and a parameter with the same index are
    // separate objects.
    const NativeID id = MMIRecordNativeID(record);
    vector.CreateObject(static_cast<int32_t>(id), observer);
    PropertySetter setter(vector, id, observer);
    ApplyRecordFields(setter, record, record.GetUnit(), record.GetName());
    // The four numbers are set as unsigned integers whatever the unit says. The field at offset
    // 52, which is data set 2 in a parameter, is the default value here.
    setter.SetULong(PropertyKey::kMmiLimitLo, record.GetUInt(ParameterRecord::kLowerLimit));
    setter.SetULong(PropertyKey::kMmiLimitHi, record.GetUInt(ParameterRecord::kUpperLimit));
    setter.SetULong(PropertyKey::kMmiValueDef, record.GetUInt(ParameterRecord::kValue2));
    setter.SetULong(PropertyKey::kMmiValue, record.GetUInt(ParameterRecord::kValue));
    ApplyDefinitionTexts(vector, id);
    return true;
}

bool BuildParameterRecord(ParameterRecord& record, const DrevanParameterObjectVector& vector, uint32_t id)
{
    // Cleared before the test, so a caller that gets false holds zeros and no remains of an
    // earlier record.
    record.Clear();
    const int32_t key = static_cast<int32_t>(id);
    // Only kind 2 passes; a second-data-set id of kind 16 has to go through NormaliseNativeID
    // first.
    if (NativeIDKind(id) != IDKind::kParameter || !vector.HasObject(key))
        return false;
    BuildRecordFields(record, vector, key);
    // The limits are stored as floats for "ipv4" parameters too, and ApplyParameterRecord ignores
    // them there.
    record.SetFloat(ParameterRecord::kLowerLimit, vector.GetFloat(key, PropertyKey::kLimitLo, 0.0f));
    record.SetFloat(ParameterRecord::kUpperLimit, vector.GetFloat(key, PropertyKey::kLimitHi, 0.0f));
    const bool ipv4 = vector.GetString(key, kUnit, wxString()) == kIPv4Unit;
    StoreParameterValue(record, ParameterRecord::kValue, vector, key, kValue, ipv4);
    // Copies the 32 bits just stored, so it fits a float and an address alike. The value must
    // therefore be stored before this step.
    if (vector.GetBool(key, PropertyKey::kNoDataSet, false))
        record.SetUInt(ParameterRecord::kValue2, record.GetUInt(ParameterRecord::kValue));
    else
        StoreParameterValue(record, ParameterRecord::kValue2, vector, key, PropertyKey::kValue2, ipv4);
    return true;
}

bool BuildMMIRecord(MMIRecord& record, const DrevanParameterObjectVector& vector, uint32_t id)
{
    // The caller gets this empty record on false. On success BuildRecordFields replaces the whole
    // first word and with it the mark.
    record.SetInvalid();
    const int32_t key = static_cast<int32_t>(id);
    if (NativeIDKind(id) != IDKind::kMMI || !vector.HasObject(key))
        return false;
    BuildRecordFields(record, vector, key);
    record.SetUInt(ParameterRecord::kLowerLimit, vector.GetULong(key, PropertyKey::kMmiLimitLo, 0));
    record.SetUInt(ParameterRecord::kUpperLimit, vector.GetULong(key, PropertyKey::kMmiLimitHi, 0));
    record.SetUInt(ParameterRecord::kValue2, vector.GetULong(key, PropertyKey::kMmiValueDef, 0));
    record.SetUInt(ParameterRecord::kValue, vector.GetULong(key, PropertyKey::kMmiValue, 0));
    return true;
}

bool EnsureParameterObject(DrevanParameterObjectVector& vector, uint32_t index, bool markModified)
{
    // With zero bytes the unit is empty, so the values are read as floats and the new object
    // starts with 0.0 as value and limits.
    ParameterRecord empty;
    empty.Clear();
    return EnsureObject(vector, ParameterIndexToNativeID(index), empty, index, markModified,
                        ApplyParameterRecord);
}

bool EnsureMMIObject(DrevanParameterObjectVector& vector, uint32_t index, bool markModified)
{
    MMIRecord empty;
    // The object starts from the empty MMI record: index 5 turns the word 0xFFFF into 0xFC05, so
    // the new object gets group 31 and ucsel 1.
    empty.SetInvalid();
    return EnsureObject(vector, MMIIndexToNativeID(index), empty, index, markModified, ApplyMMIRecord);
}
