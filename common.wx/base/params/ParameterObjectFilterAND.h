#pragma once
#include "common.wx/base/params/ParameterObjectFilter.h"

#include <memory>

namespace qzx
{
// Accepts an object when both sub-filters accept it (a null sub-filter accepts); both are asked.
// Holds clones of the filters it is given.
class ParameterObjectFilterAND : public ParameterObjectFilter
{
public:
    ParameterObjectFilterAND(const ParameterObjectFilter& first, const ParameterObjectFilter& second);

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    ParameterObjectFilterAND(std::unique_ptr<ParameterObjectFilter> first,
                             std::unique_ptr<ParameterObjectFilter> second);

    std::unique_ptr<ParameterObjectFilter> m_first;
    std::unique_ptr<ParameterObjectFilter> m_second;
};
} // namespace qzx
