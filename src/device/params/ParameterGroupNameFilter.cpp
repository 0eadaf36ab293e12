/*
 * Reads the filter group of an object and leaves the decision to IsHiddenGroup.
 */
#include "device/params/ParameterGroupNameFilter.h"

#include "common.wx/base/params/ParameterObject.h"
#include "device/definitions/DeviceRules.h"
#include "device/params/PropertyKeyNames.h"

bool ParameterGroupNameFilter::Accept(const qzx::ParameterObject& object) const
{
    // An object without a filter group is tested as 9999, outside the 0 to 63 that ucsel and group
    // can form.
    return IsHiddenGroup(object.GetProperties().GetAsULong(PropertyKey::kFilterGroup, 9999));
}

std::unique_ptr<qzx::ParameterObjectFilter> ParameterGroupNameFilter::Clone() const
{
    return std::make_unique<ParameterGroupNameFilter>();
}
