/*
 * Shows a double as formatted label text while m_value keeps the number whole, so that an edit
 * works on all its digits. GetValueText gives the start text, GetEditValidator the checks for
 * typing, and SetValueText takes the entered text back, passing it to SetValue only when it parses
 * and differs beyond the tolerances. Limits, precision and tolerances are read from the property
 * map at each call, so a changed map counts from the next call on.
 */
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/controls/EditorMaps.h"
#include "common.wx/base/controls/ValueChangeTests.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(DoubleWithUnitCtrl, TextWithUnitCtrl);

DoubleWithUnitCtrl::DoubleWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                                       const wxString& unit, const PropertyMap& properties,
                                       const wxSize& size, long style, const wxString& name)
    : TextWithUnitCtrl(parent, id, label, unit, properties, size, style, name)
{
}

void DoubleWithUnitCtrl::SetValue(double value)
{
    // Without "prec" the precision is -1, the same value GetValueText passes in every case.
    SetLabel(FormatDouble(value, m_properties.GetAsLong("prec", -1), -1, wxEmptyString, wxEmptyString));
    m_value = value;
}

double DoubleWithUnitCtrl::RelTolerance() const
{
    return m_properties.GetAsDouble("epsilon_rel", DBL_EPSILON);
}

double DoubleWithUnitCtrl::AbsTolerance() const
{
    // DBL_MIN is the smallest positive normal double, about 2.2e-308, not the most negative one:
    // the default absolute tolerance is practically zero.
    return m_properties.GetAsDouble("epsilon_abs", DBL_MIN);
}

TextValidator& DoubleWithUnitCtrl::GetEditValidator()
{
    // A missing limit leaves its side open; the lowest double is -DBL_MAX.
    m_validator.SetRange(m_properties.GetAsDouble("minvalue", -DBL_MAX),
                         m_properties.GetAsDouble("maxvalue", DBL_MAX));
    m_validator.SetTolerance(RelTolerance(), AbsTolerance());
    return m_validator;
}

wxString DoubleWithUnitCtrl::GetEditHelpText()
{
    return JoinHelpText(m_properties.GetAsString("helptext"),
                        FormatDoubleLimits(m_properties.GetAsDouble("minvalue", -DBL_MAX),
                                           m_properties.GetAsDouble("maxvalue", DBL_MAX),
                                           m_properties.GetAsLong("prec", -1), GetUnitDisplayText()));
}

wxString DoubleWithUnitCtrl::GetValueText()
{
    // NaN stands for "no value yet", as before the first SetValue; the edit then starts empty.
    if (std::isnan(m_value))
        return wxString();
    // Precision -1 instead of "prec": starting from the rounded text, a plain confirmation could
    // store the rounded number.
    return FormatDouble(m_value, -1, -1, wxEmptyString, wxEmptyString);
}

bool DoubleWithUnitCtrl::SetValueText(const wxString& text)
{
    double entered = 0;
    // The parse comes first because it fills the number compared here. Text that does not parse
    // and a number within the tolerances both return false and leave value and label as they were.
    if (!ParseDoubleCommit(text, entered) ||
        !IsDoubleCommitChange(m_value, entered, RelTolerance(), AbsTolerance()))
        return false;
    SetValue(entered);
    return true;
}
} // namespace qzx
