#include "params/ParameterGridDocumentAccess.h"

#include "app/InverterDocument.h"
#include "device/records/NativeID.h"

#include <algorithm>
#include <utility>

namespace ParameterGridDocumentAccess
{
namespace
{
constexpr uint32_t kKindParameter = 2;
constexpr uint32_t kKindMMI = 14;
constexpr int kHiddenGroup = 31;

// Ids of one kind passing the filter, stably ordered by the key of the mode.
template <class Filter>
std::vector<uint32_t> Collect(const InverterDocument& document, uint32_t kind, const wxString& groupKey,
                              int keyMode, Filter filter)
{
    std::vector<std::pair<long, uint32_t>> keyed;
    const DrevanParameterObjectVector& vector = document.GetParameters();
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(vector.GetIdAt(i));
        if (NativeIDKind(id) != kind || !document.CanRead(id) || !filter(id))
            continue;
        const long key = keyMode == 1 ? document.GetLong(id, "index", -1)
                                      : long(document.GetULong(id, groupKey, 0)) * 1000 +
                                            document.GetLong(id, "group_index", -1);
        keyed.emplace_back(key, id);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint32_t> ids;
    ids.reserve(keyed.size());
    for (const auto& entry : keyed)
        ids.push_back(entry.second);
    return ids;
}
} // namespace

std::vector<uint32_t> CollectGroupParameterIds(const InverterDocument& document, int group, bool showAll,
                                               int keyMode)
{
    return Collect(document, kKindParameter, "filter_group", keyMode,
                   [&](uint32_t id)
                   {
                       if (!showAll && document.GetLong(id, "group", -1) == kHiddenGroup)
                           return false;
                       return group == -1 || document.GetULong(id, "filter_group", 0) == uint32_t(group);
                   });
}

std::vector<uint32_t> CollectMMIIds(const InverterDocument& document, int group, int keyMode)
{
    return Collect(document, kKindMMI, "group", keyMode,
                   [&](uint32_t id)
                   { return group == -1 || document.GetULong(id, "group", 0) == uint32_t(group); });
}

wxString GetGroupName(const InverterDocument& document, int group)
{
    const wxString text = group >= 0 ? document.GetParameters().GetText(uint32_t(group)) : wxString();
    return text.empty() ? wxString::Format("%d", group) : text;
}

bool HasDataSets(const InverterDocument& document)
{
    return document.HasDataSets();
}

bool HasCompareValues(const InverterDocument& document)
{
    return document.HasCompareValues();
}

bool ArePropertiesEqual(const InverterDocument& document, uint32_t nativeId, const wxString& first,
                        const wxString& second)
{
    return document.ArePropertiesEqual(nativeId, first, second);
}

int SetValue(InverterDocument& document, uint32_t nativeId, const wxString& key, const wxVariant& value,
             bool send, wxEvtHandler*, int)
{
    const wxVariant before = document.GetVariant(nativeId, key, wxVariant());
    if (!document.GetParameters().SetProperty(static_cast<int32_t>(nativeId), key, value,
                                              SetMode::ConvertExisting))
        return 1;
    if (document.GetVariant(nativeId, key, wxVariant()) != before)
    {
        document.GetParameters().MarkPropertyModified(static_cast<int32_t>(nativeId), key);
        document.Modify(true);
        document.NotifyListeners(nativeId);
    }
    if (send && document.IsOnline() && !document.HasComThread())
        return 4;
    return 0;
}
} // namespace ParameterGridDocumentAccess
