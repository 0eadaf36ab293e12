/*
 * Supplies the accept-all filter and static helpers that let callers treat a null filter like any
 * other.
 */
#include "common.wx/base/params/ParameterObjectFilter.h"

namespace qzx
{
ParameterObjectFilter::~ParameterObjectFilter() = default;

bool ParameterObjectFilter::Accept(const ParameterObject&) const
{
    return true;
}

std::unique_ptr<ParameterObjectFilter> ParameterObjectFilter::Clone() const
{
    // Makes a plain base filter, so a derived class must override Clone or its copies accept
    // everything.
    return std::make_unique<ParameterObjectFilter>();
}

bool ParameterObjectFilter::Passes(const ParameterObjectFilter* filter, const ParameterObject& object)
{
    return !filter || filter->Accept(object);
}

std::unique_ptr<ParameterObjectFilter> ParameterObjectFilter::CloneOf(const ParameterObjectFilter* filter)
{
    return filter ? filter->Clone() : nullptr;
}
} // namespace qzx
