#pragma once
#include "common.wx/base/params/ParameterObjectFilter.h"
#include "device/records/FirmwareVersion.h"
#include "device/records/NativeIDList.h"

#include <cstdint>

// Accepts the actual values (kind 6, and kind 7 with a "group_index") that exist for a firmware
// version: objects without a version window always, every one for an invalid version, else those
// with "min_version_number" <= version <= "max_version_number".
class DrevanActualValuesFilter : public qzx::ParameterObjectFilter
{
public:
    explicit DrevanActualValuesFilter(uint32_t version) : m_version(version) {}

    bool Accept(const qzx::ParameterObject& object) const override;
    std::unique_ptr<qzx::ParameterObjectFilter> Clone() const override;

private:
    uint32_t m_version;
};

// Appends, without duplicates, the ids of the definitions of the actual values that exist for the
// firmware version.
void CollectActualValueDefinitions(NativeIDList& ids, uint32_t version);
