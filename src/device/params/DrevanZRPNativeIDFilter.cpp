/*
 * Keeps an id list twice: in first-seen order for GetIds and Clone, and as a hash set so that
 * Accept needs a single lookup.
 */
#include "device/params/DrevanZRPNativeIDFilter.h"

#include "common.wx/base/params/ParameterObject.h"

DrevanZRPNativeIDFilter::DrevanZRPNativeIDFilter(const NativeIDList& ids)
{
    // The second member is false for an id already present, so 5, 7, 5 gives the list 5, 7.
    for (const NativeID id : ids)
        if (m_lookup.insert(id).second)
            m_ids.push_back(id);
}

bool DrevanZRPNativeIDFilter::Accept(const qzx::ParameterObject& object) const
{
    return m_lookup.count(static_cast<NativeID>(object.GetId())) != 0;
}

std::unique_ptr<qzx::ParameterObjectFilter> DrevanZRPNativeIDFilter::Clone() const
{
    return std::make_unique<DrevanZRPNativeIDFilter>(m_ids);
}
