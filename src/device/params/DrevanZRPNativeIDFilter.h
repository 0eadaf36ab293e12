#pragma once
#include "common.wx/base/params/ParameterObjectFilter.h"
#include "device/records/NativeIDList.h"

#include <unordered_set>

// Accepts the objects whose ids are in its list.
class DrevanZRPNativeIDFilter : public qzx::ParameterObjectFilter
{
public:
    // The ids are taken one by one without duplicates.
    explicit DrevanZRPNativeIDFilter(const NativeIDList& ids);

    bool Accept(const qzx::ParameterObject& object) const override;
    std::unique_ptr<qzx::ParameterObjectFilter> Clone() const override;

    const NativeIDList& GetIds() const { return m_ids; }

private:
    NativeIDList m_ids;
    std::unordered_set<NativeID> m_lookup; // the ids of the list, for Accept
};
