/*
 * Picks the definitions of actual values that fit a firmware version and adds their ids to a list.
 * Accept checks the kind first and the version window second; CollectActualValueDefinitions runs
 * it over the loaded definitions.
 */
#include "device/params/DrevanActualValuesFilter.h"

#include "common.wx/base/params/ParameterObject.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/definitions/DefinitionAccess.h"
#include "device/params/PropertyKeyNames.h"
#include "device/params/UniqueIDAppender.h"

bool DrevanActualValuesFilter::Accept(const qzx::ParameterObject& object) const
{
    const PropertyMap& properties = object.GetProperties();
    const uint32_t kind = NativeIDKind(static_cast<NativeID>(object.GetId()));
    if (kind == IDKind::kTableInteger)
    {
        // An integer table entry counts as an actual value only with a group; a float entry needs
        // none.
        if (!properties.Has(PropertyKey::kGroupIndex))
            return false;
    }
    else if (kind != IDKind::kTableFloat)
        return false;
    const wxString minKey = PropertyKey::kMinVersionNumber;
    const wxString maxKey = PropertyKey::kMaxVersionNumber;
    if (!properties.Has(minKey) && !properties.Has(maxKey))
        return true;
    if (m_version == kInvalidVersion)
        return true;
    // One bound may be missing and is then open: with only a minimum of 500, version 499 is
    // rejected and 500 accepted.
    const uint32_t minimum = properties.GetAsULong(minKey, 0);
    const uint32_t maximum = properties.GetAsULong(maxKey, 0xFFFFFFFE);
    return minimum <= m_version && m_version <= maximum;
}

std::unique_ptr<qzx::ParameterObjectFilter> DrevanActualValuesFilter::Clone() const
{
    return std::make_unique<DrevanActualValuesFilter>(m_version);
}

void CollectActualValueDefinitions(NativeIDList& ids, uint32_t version)
{
    const DrevanActualValuesFilter filter(version);
    qzx::ParameterIdList accepted;
    DefinitionAccess::Get().GetDefinitions().GetIds(accepted, &filter);
    // Ids already in the caller's list stay, and the appender keeps them from being added again.
    UniqueIDAppender appender(ids);
    for (const int32_t id : accepted)
        appender.Add(static_cast<NativeID>(id));
}
