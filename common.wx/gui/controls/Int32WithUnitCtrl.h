#pragma once
#include "common.wx/gui/validators/TextValidatorInt.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"

#include <cstdint>

namespace qzx
{
// A signed 32-bit number, in decimal or ("display int as hex") in hexadecimal with at least "prec"
// digits and an "h"; limits "minvalue" and "maxvalue". The value lives in the label.
class Int32WithUnitCtrl : public TextWithUnitCtrl
{
public:
    static constexpr int kWindowId = 6047;

    Int32WithUnitCtrl() = default;
    Int32WithUnitCtrl(wxWindow* parent, const wxString& label, const wxString& unit,
                      const PropertyMap& properties, const wxString& name = "qzxInt32WithUnitCtrl");

    void SetValue(int32_t value);
    // The label read back (hexadecimal labels too); 0 for a label that is no number.
    int32_t GetValue() const;

    TextValidator& GetEditValidator() override;

private:
    TextValidatorInt m_validator;

    wxDECLARE_DYNAMIC_CLASS(Int32WithUnitCtrl);
};
} // namespace qzx
