/*
 * Accepts only objects in a hidden group.
 */
#include "device/ParameterGroupNameFilter.h"

#include "common.wx/base/ParameterObject.h"
#include "device/DeviceRules.h"
#include "device/PropertyKeyNames.h"

bool ParameterGroupNameFilter::Accept(const qzx::ParameterObject& object) const
{
    // The fallback 9999 is not a hidden group, so an object without the property is rejected.
    return IsHiddenGroup(object.GetProperties().GetAsULong(PropertyKey::FilterGroup, 9999));
}

std::unique_ptr<qzx::ParameterObjectFilter> ParameterGroupNameFilter::Clone() const
{
    return std::make_unique<ParameterGroupNameFilter>();
}
