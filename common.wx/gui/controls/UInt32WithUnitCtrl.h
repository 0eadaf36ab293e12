#pragma once
#include "common.wx/gui/validators/TextValidatorUnsignedInt.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"

namespace qzx
{
// An unsigned 32-bit text with the limits "minvalue" and "maxvalue"; the value lives in the label.
class UInt32WithUnitCtrl : public TextWithUnitCtrl
{
public:
    UInt32WithUnitCtrl() = default;
    UInt32WithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& unit,
                       const PropertyMap& properties, const wxSize& size = wxDefaultSize, long style = 0,
                       const wxString& name = "qzxUInt32WithUnitCtrl");

    TextValidator& GetEditValidator() override;

private:
    TextValidatorUnsignedInt m_validator;

    wxDECLARE_DYNAMIC_CLASS(UInt32WithUnitCtrl);
};
} // namespace qzx
