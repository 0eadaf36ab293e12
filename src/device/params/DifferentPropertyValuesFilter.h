#pragma once
#include "common.wx/base/params/ParameterObjectFilter.h"

#include <wx/string.h>

// Accepts the objects whose two named properties differ: other names and other types, or doubles
// further apart than absolute + relative x |B|, or other values.
class DifferentPropertyValuesFilter : public qzx::ParameterObjectFilter
{
public:
    DifferentPropertyValuesFilter(const wxString& nameA, const wxString& nameB, double relative,
                                  double absolute);

    bool Accept(const qzx::ParameterObject& object) const override;
    std::unique_ptr<qzx::ParameterObjectFilter> Clone() const override;

private:
    wxString m_nameA;
    wxString m_nameB;
    double m_relative;
    double m_absolute;
};
