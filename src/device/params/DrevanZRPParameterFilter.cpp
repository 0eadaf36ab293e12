/*
 * Decides by the kind encoded in the object's id alone, so no property is read and a clone has no
 * state to copy.
 */
#include "device/params/DrevanZRPParameterFilter.h"

#include "common.wx/base/params/ParameterObject.h"
#include "device/records/NativeID.h"

bool DrevanZRPParameterFilter::Accept(const qzx::ParameterObject& object) const
{
    return NativeIDKind(static_cast<NativeID>(object.GetId())) == IDKind::kParameter;
}

std::unique_ptr<qzx::ParameterObjectFilter> DrevanZRPParameterFilter::Clone() const
{
    return std::make_unique<DrevanZRPParameterFilter>();
}
