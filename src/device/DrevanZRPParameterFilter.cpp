/*
 * Accepts objects whose ID is of the parameter kind; it has no state, so Clone simply makes a new
 * filter.
 */
#include "device/DrevanZRPParameterFilter.h"

#include "common.wx/base/ParameterObject.h"
#include "device/NativeID.h"

bool DrevanZRPParameterFilter::Accept(const qzx::ParameterObject& object) const
{
    return NativeIDKind(static_cast<NativeID>(object.GetId())) == IDKind::Parameter;
}

std::unique_ptr<qzx::ParameterObjectFilter> DrevanZRPParameterFilter::Clone() const
{
    return std::make_unique<DrevanZRPParameterFilter>();
}
