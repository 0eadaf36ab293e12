#pragma once
#include "common.wx/gui/validators/TextValidatorDouble.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"

#include <limits>

namespace qzx
{
// A double with a display precision ("prec"), limits ("minvalue", "maxvalue") and a tolerant change
// test ("epsilon_rel", "epsilon_abs"). The label shows the value rounded; GetValue gives it whole.
class DoubleWithUnitCtrl : public TextWithUnitCtrl
{
public:
    DoubleWithUnitCtrl() = default;
    DoubleWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& unit,
                       const PropertyMap& properties, const wxSize& size = wxDefaultSize, long style = 0,
                       const wxString& name = "qzxDoubleWithUnitCtrl");

    void SetValue(double value);
    double GetValue() const { return m_value; }

    TextValidator& GetEditValidator() override;
    wxString GetEditHelpText() override;
    wxString GetValueText() override;
    bool SetValueText(const wxString& text) override;

private:
    double RelTolerance() const;
    double AbsTolerance() const;

    double m_value = std::numeric_limits<double>::quiet_NaN();
    TextValidatorDouble m_validator;

    wxDECLARE_DYNAMIC_CLASS(DoubleWithUnitCtrl);
};
} // namespace qzx
