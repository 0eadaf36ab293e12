/*
 * Joins two filters into one that owns both. The public constructor clones its arguments, so they
 * may go away afterwards.
 */
#include "common.wx/base/params/ParameterObjectFilterAND.h"

namespace qzx
{
ParameterObjectFilterAND::ParameterObjectFilterAND(const ParameterObjectFilter& first,
                                                   const ParameterObjectFilter& second)
    : m_first(first.Clone()), m_second(second.Clone())
{
}

// Takes ownership without cloning and lets either filter be null, which Clone relies on.
ParameterObjectFilterAND::ParameterObjectFilterAND(std::unique_ptr<ParameterObjectFilter> first,
                                                   std::unique_ptr<ParameterObjectFilter> second)
    : m_first(std::move(first)), m_second(std::move(second))
{
}

bool ParameterObjectFilterAND::Accept(const ParameterObject& object) const
{
    // Both answers are fetched before the "and", so the second filter is asked even after a
    // refusal.
    const bool first = Passes(m_first.get(), object);
    const bool second = Passes(m_second.get(), object);
    return first && second;
}

std::unique_ptr<ParameterObjectFilter> ParameterObjectFilterAND::Clone() const
{
    // Uses new because make_unique cannot reach the private constructor.
    return std::unique_ptr<ParameterObjectFilter>(
        new ParameterObjectFilterAND(CloneOf(m_first.get()), CloneOf(m_second.get())));
}
} // namespace qzx
