// The document's group lists: parameter and MMI ids of a group in display order, actual values,
// oscilloscope signals, group numbers, names and the group choice tables.
#include "app/document/InverterDocument.h"

#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/base/formats/ValueTable.h"
#include "device/records/NativeID.h"

#include <algorithm>
#include <array>

namespace
{
qzx::ResText GroupAllName("Document", "Group.All", "All Parameters");
qzx::ResText GroupDataSetDiffName("Document", "Group.DataSetsDifferent", "Data Sets Different");
qzx::ResText GroupCompareDiffName("Document", "Group.ValuesDifferent", "Values Different");
qzx::ResText GroupDefaultName("Document", "Group.Default", "group $1");
qzx::ResText AllGroupsName("Document", "Group.AllGroups", "All Groups");
qzx::ResText NumberedGroupName("Document", "Group.Numbered", "$1 : group $2");

constexpr uint32_t kKindParameter = 2;
constexpr uint32_t kKindActualValue = 6;
constexpr uint32_t kKindIntegerValue = 7;
constexpr uint32_t kKindMMI = 14;
constexpr uint32_t kKindCustom = 17;
constexpr uint32_t kHiddenGroup = 31;
constexpr uint32_t kOptionUnitGroupA = 33;
constexpr uint32_t kOptionUnitGroupB = 34;
constexpr int32_t kOptionUnitSelectionId = 0x20170;
// Below this level only the MMI groups 0 and 1 are shown.
constexpr int kAllMMIGroupsLevel = 4;
constexpr uint32_t kHighestBasicMMIGroup = 1;

// Property names of the group lists, made once rather than for every object.
const wxString kFilterGroupKey = wxS("filter_group");
const wxString kGroupKey = wxS("group");
const wxString kGroupIndexKey = wxS("group_index");
const wxString kIndexKey = wxS("index");
const wxString kNoDataSetKey = wxS("no_data_set");

// Offered by the oscilloscope after the actual values, when the document holds them.
constexpr std::array<NativeID, 16> kScopeSignalIds = {0x90001, 0x90002, 0x90005, 0x90006, 0x90003, 0x30001,
                                                      0x30002, 0x30003, 0x30004, 0x3000F, 0x30005, 0x80001,
                                                      0x80002, 0x80003, 0x80004, 0x80005};

// The key has 64 bits because a group number of up to 0xFFFFFFFF is multiplied by 1000, which
// would overflow 32 bits.
struct KeyedId
{
    int64_t key;
    NativeID id;
};

// The ids by ascending key; equal keys keep their order.
NativeIDList SortByKey(std::vector<KeyedId>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const KeyedId& a, const KeyedId& b) { return a.key < b.key; });
    NativeIDList ids;
    ids.reserve(entries.size());
    for (const KeyedId& entry : entries)
        ids.push_back(entry.id);
    return ids;
}

// Members of the option-unit groups listed for the selection (long "value" of 0x20170).
bool IsOptionUnitListed(int32_t selection, int32_t groupIndex)
{
    // Indices up to 99 are common to both option units, and so is the -1 of an object without
    // "group_index". Above that the selection decides: index 150 is listed for selection 1 but not
    // for 2. Another selection, such as the -1 of a missing object, lists everything.
    if (groupIndex <= 99)
        return true;
    switch (selection)
    {
    case 1:
        return groupIndex >= 100 && groupIndex <= 199;
    case 2:
        return groupIndex >= 200 && groupIndex <= 255;
    default:
        return true;
    }
}

// Ascending as unsigned numbers, each once.
std::vector<int32_t> SortedUnsigned(std::vector<uint32_t> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return std::vector<int32_t>(numbers.begin(), numbers.end());
}

// Whether the parameter belongs to the group: a real group by its "filter_group", the pseudo
// groups by the values that differ.
bool IsGroupMember(const InverterDocument& document, NativeID nativeId, int32_t group, uint32_t filterGroup)
{
    if (group == InverterDocument::kGroupAll || static_cast<uint32_t>(group) == filterGroup)
        return true;
    const bool noDataSet = document.GetBool(nativeId, kNoDataSetKey, false);
    switch (group)
    {
    case InverterDocument::kGroupDataSetDiff:
        // An object marked "no_data_set" has no second value to compare and is not a member,
        // whatever its "value_2" holds.
        return !noDataSet && !document.ArePropertiesEqual(nativeId, "value", "value_2");
    case InverterDocument::kGroupCompareDiff:
        // Without a "compare_value" there is nothing to differ from. Otherwise one differing data
        // set is enough, and the second is looked at just when the document has data sets and the
        // object takes part in them.
        if (!document.HasProperty(nativeId, "compare_value"))
            return false;
        return !document.ArePropertiesEqual(nativeId, "value", "compare_value") ||
               (document.HasDataSets() && !noDataSet &&
                !document.ArePropertiesEqual(nativeId, "value_2", "compare_value_2"));
    default:
        return false;
    }
}

// Shows the internal error for a key mode other than the two known; then key 0 sorts everything.
bool CheckKeyMode(const InverterDocument& document, int keyMode, int line)
{
    if (keyMode == InverterDocument::kKeyByGroup || keyMode == InverterDocument::kKeyByIndex)
        return true;
    ShowErrorMessage(document.GetDocumentWindow(),
                     qzx::SoftwareErrorTexts::FormatDefaultCase(keyMode, "inverterDocument", line));
    return false;
}

// The sort key of a known key mode: group x 1000 + "group_index", or "index".
int64_t SortKey(const InverterDocument& document, NativeID nativeId, uint32_t group, int keyMode)
{
    if (keyMode == InverterDocument::kKeyByIndex)
        return document.GetLong(nativeId, kIndexKey, -1);
    // Group 12 with index 34 gives 12034. A missing index counts as -1 and gives 11999, ahead of
    // the group's index 0. Groups stay apart as long as the indices remain below 999; index 999 of
    // group 11 would tie with that 11999.
    return static_cast<int64_t>(group) * 1000 + document.GetLong(nativeId, kGroupIndexKey, -1);
}
} // namespace

// An object must pass the tests for kind, read access and membership, and unless showAll is set
// also those for hidden groups and option units. The survivors are sorted at the end, so the order
// of the vector matters just for equal keys.
NativeIDList InverterDocument::CollectGroupParameterIds(int32_t group, bool showAll, int keyMode) const
{
    const bool knownKeyMode = CheckKeyMode(*this, keyMode, __LINE__);
    // Read once for the whole loop; -1 for a missing selection lists all option units.
    const int32_t optionSelection = m_parameters.GetLong(kOptionUnitSelectionId, "value", -1);
    std::vector<KeyedId> entries;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        const auto nativeId = static_cast<NativeID>(id);
        const uint32_t kind = NativeIDKind(nativeId);
        // Objects of kind 17 appear under their own group or a pseudo group, but not under
        // kGroupAll.
        if (kind != kKindParameter && !(kind == kKindCustom && group != kGroupAll))
            continue;
        const uint32_t filterGroup = m_parameters.GetULong(id, kFilterGroupKey, 0);
        if (!CanRead(nativeId) || !IsGroupMember(*this, nativeId, group, filterGroup))
            continue;
        if (!showAll)
        {
            // Hiding goes by "group", whereas membership goes by "filter_group"; an object can
            // thus belong to a visible filter group and still be hidden.
            if (m_parameters.GetULong(id, kGroupKey, 0) == kHiddenGroup)
                continue;
            if ((filterGroup == kOptionUnitGroupA || filterGroup == kOptionUnitGroupB) &&
                !IsOptionUnitListed(optionSelection, m_parameters.GetLong(id, kGroupIndexKey, -1)))
                continue;
        }
        entries.push_back({knownKeyMode ? SortKey(*this, nativeId, filterGroup, keyMode) : 0, nativeId});
    }
    return SortByKey(entries);
}

// Here "group" serves both for membership and as the group part of the sort key, not
// "filter_group" as with parameters.
NativeIDList InverterDocument::CollectMMIIds(int32_t group, int keyMode) const
{
    const bool knownKeyMode = CheckKeyMode(*this, keyMode, __LINE__);
    const bool basicGroupsOnly = GetAccessLevel() < kAllMMIGroupsLevel;
    std::vector<KeyedId> entries;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        const auto nativeId = static_cast<NativeID>(id);
        if (NativeIDKind(nativeId) != kKindMMI || !CanRead(nativeId))
            continue;
        const uint32_t mmiGroup = m_parameters.GetULong(id, kGroupKey, 0);
        if (group != kGroupAll && mmiGroup != static_cast<uint32_t>(group))
            continue;
        // Applies to a group asked for by number as well: below level 4, group 2 gives an empty
        // list.
        if (basicGroupsOnly && mmiGroup > kHighestBasicMMIGroup)
            continue;
        entries.push_back({knownKeyMode ? SortKey(*this, nativeId, mmiGroup, keyMode) : 0, nativeId});
    }
    return SortByKey(entries);
}

NativeIDList InverterDocument::GetActualValueIds() const
{
    std::vector<KeyedId> entries;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        const auto nativeId = static_cast<NativeID>(id);
        const uint32_t kind = NativeIDKind(nativeId);
        // Objects of kind 7 need a "group_index" to be listed. Those of kind 6 are listed without
        // one and then sort first, with key -1.
        const bool listed = kind == kKindActualValue ||
                            (kind == kKindIntegerValue && m_parameters.HasProperty(id, "group_index"));
        if (listed && CanRead(nativeId))
            entries.push_back({m_parameters.GetLong(id, "group_index", -1), nativeId});
    }
    return SortByKey(entries);
}

NativeIDList InverterDocument::GetScopeSignals() const
{
    NativeIDList ids = GetActualValueIds();
    for (NativeID id : kScopeSignalIds)
        if (HasObject(id))
            ids.push_back(id);
    return ids;
}

// Gathers the numbers that BuildGroupValueTable offers. Hidden parameters count with showAll,
// while objects of kind 17 count without it, so neither result need contain the other.
std::vector<int32_t> InverterDocument::CollectGroupNumbers(bool showAll) const
{
    std::vector<uint32_t> numbers;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        const auto nativeId = static_cast<NativeID>(id);
        const uint32_t kind = NativeIDKind(nativeId);
        if (kind == kKindParameter)
        {
            if (!CanRead(nativeId) ||
                (!showAll && m_parameters.GetLong(id, "group", -1) == static_cast<int32_t>(kHiddenGroup)))
                continue;
        }
        else if (kind != kKindCustom || showAll)
            continue;
        // A parameter without "filter_group" adds -1 to the result, which SortedUnsigned places
        // last.
        numbers.push_back(static_cast<uint32_t>(m_parameters.GetLong(id, "filter_group", -1)));
    }
    return SortedUnsigned(std::move(numbers));
}

std::vector<int32_t> InverterDocument::CollectMMIGroupNumbers() const
{
    const bool basicGroupsOnly = GetAccessLevel() < kAllMMIGroupsLevel;
    std::vector<uint32_t> numbers;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        const auto nativeId = static_cast<NativeID>(id);
        if (NativeIDKind(nativeId) != kKindMMI || !CanRead(nativeId))
            continue;
        // Cast before the level test, so a missing "group" becomes 0xFFFFFFFF: it is dropped below
        // level 4 and ends the list as -1 above that.
        const auto mmiGroup = static_cast<uint32_t>(m_parameters.GetLong(id, "group", -1));
        if (basicGroupsOnly && mmiGroup > kHighestBasicMMIGroup)
            continue;
        numbers.push_back(mmiGroup);
    }
    return SortedUnsigned(std::move(numbers));
}

wxString InverterDocument::GetGroupName(int32_t group) const
{
    switch (group)
    {
    case kGroupAll:
        return GroupAllName.GetText();
    case kGroupDataSetDiff:
        return GroupDataSetDiffName.GetText();
    case kGroupCompareDiff:
        return GroupCompareDiffName.GetText();
    default:
        break;
    }
    // The group number itself serves as the text id. If no text is found, group 12 is called
    // "group 12" by the default wording.
    const wxString name = m_parameters.GetText(static_cast<uint32_t>(group));
    if (!name.empty())
        return name;
    return GroupDefaultName.Format1(wxString::Format("%d", static_cast<int>(group)));
}

// Lists all parameters first, then the numbered groups in ascending order, then the pseudo groups
// for differing values. The entry for data sets is offered with showAll even if the document has
// none; the one for compare values needs existing compare values and showAll unset.
wxString InverterDocument::BuildGroupValueTable(bool showAll) const
{
    ValueTable table;
    table.Add(kGroupAll, GetGroupName(kGroupAll));
    for (int32_t group : CollectGroupNumbers(showAll))
    {
        const wxString name = GetGroupName(group);
        // With showAll the number is put in front, padded to two places: group 5 reads " 5 : " and
        // then its name.
        table.Add(group, showAll ? wxString::Format("%2d : %s", static_cast<int>(group), name) : name);
    }
    if (showAll || HasDataSets())
        table.Add(kGroupDataSetDiff, GetGroupName(kGroupDataSetDiff));
    if (!showAll && HasCompareValues())
        table.Add(kGroupCompareDiff, GetGroupName(kGroupCompareDiff));
    return table.ToString();
}

wxString InverterDocument::BuildGroupNumberValueTable() const
{
    ValueTable table;
    table.Add(kGroupAll, AllGroupsName.GetText());
    // The number appears twice, padded in front so that the entries line up and plain in the name:
    // group 5 gives " 5 : group 5" with the default wording.
    for (int32_t group : CollectMMIGroupNumbers())
        table.Add(group, NumberedGroupName.Format2(wxString::Format("%2d", static_cast<int>(group)),
                                                   wxString::Format("%d", static_cast<int>(group))));
    return table.ToString();
}
