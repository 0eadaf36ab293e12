/*
 * Answers questions about a parameter-object vector, either by walking it in index order or by
 * looking up single ids. The walks test the kind held in the id and, where needed, the properties;
 * those that gather ids pass them through UniqueIDAppender, whereas MergeIDsByGroupOrder replaces
 * its output list. Value texts run through one shared table lookup, which AnnotateStatusTexts also
 * uses before it writes its result back into the vector.
 */
#include "device/params/ParameterObjectQueries.h"

#include "common/DoubleToInteger.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/formats/ValueTable.h"
#include "device/params/PropertyKeyNames.h"
#include "device/params/UniqueIDAppender.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
const wxString kValue = wxS("value");
const wxString kLabel = wxS("label");

NativeID IdOf(const qzx::ParameterObject& object)
{
    return static_cast<NativeID>(object.GetId());
}

bool IsOfKind(NativeID id, uint32_t kind)
{
    return NativeIDKind(id) == kind;
}

// Shared by the two public text functions, which differ only in the property that holds the table.
wxString FormatTableText(NativeID id, const qzx::ParameterObjectVector& vector, const wxString& tableKey,
                         const wxString& defaultText)
{
    const qzx::ParameterObject* object = vector.FindObject(static_cast<int32_t>(id));
    if (!object || !object->GetProperties().Has(tableKey))
        return defaultText;
    const PropertyMap& properties = object->GetProperties();
    const ValueTable table(properties.GetAsString(tableKey));
    // Table keys are integers: a value of 2.7 looks up 2, and an object without a value looks up
    // 0.
    const int32_t key = ClampToInt32(properties.GetAsDouble(kValue, 0.0));
    // The dereference relies on FindText returning the address of the default when the key has no
    // entry. The text is copied into the result before the local table is destroyed.
    return *table.FindText(key, &defaultText);
}
} // namespace

bool HasObjectOfKind(const qzx::ParameterObjectVector& vector, uint32_t kind)
{
    // Stops at the first match; an empty vector falls through to false.
    for (size_t i = 0; i < vector.GetCount(); ++i)
        if (IsOfKind(static_cast<NativeID>(vector.GetIdAt(i)), kind))
            return true;
    return false;
}

wxArrayString BuildReadableLabelList(const qzx::ParameterObjectVector& vector)
{
    constexpr int32_t kHiddenReadLevel = 5;
    wxArrayString labels;
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const qzx::ParameterObject& object = *vector.GetAt(i);
        const NativeID id = IdOf(object);
        if (IsOfKind(id, IDKind::kErrorHistory) || IsOfKind(id, 15) || IsOfKind(id, IDKind::kPage1Words))
            continue;
        // An object without a label still adds an empty string, so the list has one entry for each
        // object that passes the tests.
        if (vector.GetLong(object.GetId(), PropertyKey::kPwlRd, 0) < kHiddenReadLevel)
            labels.Add(vector.GetString(object.GetId(), kLabel, wxString()));
    }
    return labels;
}

bool HasModifiedObjectOfKind(const qzx::ParameterObjectVector& vector, uint32_t kind)
{
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const qzx::ParameterObject& object = *vector.GetAt(i);
        // The kind is tested first, so the modified marks are looked at only for objects of the
        // wanted kind.
        if (IsOfKind(IdOf(object), kind) && object.GetProperties().AnyModified())
            return true;
    }
    return false;
}

void CollectKind13NativeIDs(const qzx::ParameterObjectVector& vector, NativeIDList& list)
{
    // The appender works on the caller's list and is what keeps an id from being added twice.
    UniqueIDAppender appender(list);
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const NativeID id = static_cast<NativeID>(vector.GetIdAt(i));
        if (IsOfKind(id, IDKind::kProgramSide))
            appender.Add(id);
    }
}

void CollectWritableIDs(const qzx::ParameterObjectVector& vector, NativeIDList& list, uint8_t level,
                        uint32_t kind, int mode)
{
    // The keys are plain character pointers; converting them once here avoids building new strings
    // for each object.
    const wxString writeLevel = PropertyKey::kPwlWr;
    const wxString value2 = PropertyKey::kValue2;
    UniqueIDAppender appender(list);
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const qzx::ParameterObject& object = *vector.GetAt(i);
        const NativeID id = IdOf(object);
        if (kind != kAnyKind && !IsOfKind(id, kind))
            continue;
        const PropertyMap& properties = object.GetProperties();
        // Level 3 keeps objects with a write level up to 3. An object without one counts as 255
        // and is kept only when the caller passes level 255.
        if (properties.GetAsLong(writeLevel, 255) > int32_t(level))
            continue;
        // A mode that equals neither constant, such as kAll, passes both tests, so modified marks
        // then play no part.
        if (mode == WritableSelection::kAnyModified && !properties.AnyModified())
            continue;
        if (mode == WritableSelection::kValueModified && !properties.IsModified(kValue) &&
            !properties.IsModified(value2))
            continue;
        appender.Add(id);
    }
}

// Gives the sort key for MergeIDsByGroupOrder.
uint32_t GroupOrderKey(const qzx::ParameterObjectVector& vector, NativeID id)
{
    const qzx::ParameterObject* object = vector.FindObject(static_cast<int32_t>(id));
    if (!object)
        return 0;
    const PropertyMap& properties = object->GetProperties();
    const wxString filterGroup = PropertyKey::kFilterGroup;
    const wxString groupIndex = PropertyKey::kGroupIndex;
    // 0 is also the key of group 0 with index 0, so unknown or incomplete objects sort level with
    // it, at the front.
    if (!properties.Has(filterGroup) || !properties.Has(groupIndex))
        return 0;
    // Group 12 with index 7 gives 12007. Groups stay apart only while the index is below 1000;
    // index 1000 of group 12 would equal index 0 of group 13.
    return properties.GetAsULong(filterGroup, 0) * 1000u + properties.GetAsULong(groupIndex, 0);
}

void MergeIDsByGroupOrder(const qzx::ParameterObjectVector& vector, NativeIDList& out, const NativeIDList& in)
{
    // Each key is computed once and kept beside its id, so the sort does no lookups in the vector.
    // Repeated ids are kept.
    std::vector<std::pair<uint32_t, NativeID>> keyed;
    keyed.reserve(in.size());
    for (const NativeID id : in)
        keyed.emplace_back(GroupOrderKey(vector, id), id);
    // Stable: ids of equal keys keep their input order, as insertion after the last equal key does.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The input has been read completely by now, so both arguments may refer to the same list.
    out.clear();
    out.reserve(keyed.size());
    for (const auto& entry : keyed)
        out.push_back(entry.second);
}

wxString FormatValueTableText(NativeID id, const qzx::ParameterObjectVector& vector,
                              const wxString& defaultText)
{
    return FormatTableText(id, vector, PropertyKey::kValueTable, defaultText);
}

wxString GetEtherCatDataType(NativeID id, const qzx::ParameterObjectVector& vector,
                             const wxString& defaultText)
{
    return FormatTableText(id, vector, PropertyKey::kEthercatDataTypes, defaultText);
}

void AnnotateStatusTexts(qzx::ParameterObjectVector& vector, qzx::ParameterObjectObserver* observer)
{
    NativeIDList selectors;
    AddFixedParameterIDs(selectors);
    std::vector<std::pair<wxString, wxString>> named; // name and value text of each selector
    // The selectors are read once, before the loop over the inputs. One that is missing from the
    // vector gets an empty value text and so matches no input below.
    for (const NativeID id : selectors)
        named.emplace_back(vector.GetString(static_cast<int32_t>(id), PropertyKey::kDefName, wxString()),
                           FormatValueTableText(id, vector, wxString()));

    NativeIDList inputs;
    AddStatusIDs(inputs);
    for (const NativeID id : inputs)
    {
        const int32_t key = static_cast<int32_t>(id);
        if (!vector.HasObject(key))
            continue;
        const wxString label = vector.GetString(key, kLabel, wxString());
        // An input without a label is left untouched, including any infotext it already has.
        if (label.empty())
            continue;
        wxString info;
        for (const auto& [name, text] : named)
        {
            if (name.empty() || text.empty() || text != label)
                continue;
            // Selectors named A and B that both show the label of this input give "A, B", in the
            // order of the selector list.
            if (!info.empty())
                info += wxS(", ");
            info += name;
        }
        // Written even when no selector matched, so that names from an earlier run give way to an
        // empty text.
        vector.SetProperty(key, PropertyKey::kInfotext, wxVariant(info), SetMode::AssignOrAdd, observer);
    }
}
