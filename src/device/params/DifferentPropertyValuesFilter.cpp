/*
 * Selects objects whose two named properties differ, by negating the object's own comparison with
 * the stored tolerances.
 */
#include "device/params/DifferentPropertyValuesFilter.h"

#include "common.wx/base/params/ParameterObject.h"

DifferentPropertyValuesFilter::DifferentPropertyValuesFilter(const wxString& nameA, const wxString& nameB,
                                                             double relative, double absolute)
    : m_nameA(nameA), m_nameB(nameB), m_relative(relative), m_absolute(absolute)
{
}

bool DifferentPropertyValuesFilter::Accept(const qzx::ParameterObject& object) const
{
    // With relative 0.01, absolute 0.5 and B = 100 the tolerance is 1.5: A = 101 is rejected, A =
    // 102 accepted.
    return !object.ArePropertiesEqual(m_nameA, m_nameB, m_relative, m_absolute);
}

std::unique_ptr<qzx::ParameterObjectFilter> DifferentPropertyValuesFilter::Clone() const
{
    return std::make_unique<DifferentPropertyValuesFilter>(m_nameA, m_nameB, m_relative, m_absolute);
}
