#pragma once
#include "common.wx/base/params/ParameterObjectFilter.h"

// Accepts the objects listed under a hidden filter group (31 or 63): the group-name parameters.
class ParameterGroupNameFilter : public qzx::ParameterObjectFilter
{
public:
    bool Accept(const qzx::ParameterObject& object) const override;
    std::unique_ptr<qzx::ParameterObjectFilter> Clone() const override;
};
