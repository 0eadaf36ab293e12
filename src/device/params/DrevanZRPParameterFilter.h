/*
 * Declares a filter without state, used through the ParameterObjectFilter interface and duplicated
 * with Clone.
 */
#pragma once
#include "common.wx/base/params/ParameterObjectFilter.h"

// Accepts parameters (kind 2).
class DrevanZRPParameterFilter : public qzx::ParameterObjectFilter
{
public:
    bool Accept(const qzx::ParameterObject& object) const override;
    std::unique_ptr<qzx::ParameterObjectFilter> Clone() const override;
};
