#pragma once
#include <memory>

namespace qzx
{
class ParameterObject;

// Selects parameter objects. The base accepts every object; a null filter pointer, wherever a
// filter is optional, accepts every object too.
class ParameterObjectFilter
{
public:
    virtual ~ParameterObjectFilter();

    virtual bool Accept(const ParameterObject& object) const;
    // A new filter of the same kind and settings.
    virtual std::unique_ptr<ParameterObjectFilter> Clone() const;

    // True when filter is null or accepts the object.
    static bool Passes(const ParameterObjectFilter* filter, const ParameterObject& object);
    // Null for null, else filter->Clone().
    static std::unique_ptr<ParameterObjectFilter> CloneOf(const ParameterObjectFilter* filter);
};
} // namespace qzx
