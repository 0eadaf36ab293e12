/*
 * Supplies the text-with-unit control with a validator for unsigned 32-bit numbers, bounded by the
 * control's own properties.
 */
#include "common.wx/gui/controls/UInt32WithUnitCtrl.h"

#include <limits>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(UInt32WithUnitCtrl, TextWithUnitCtrl);

UInt32WithUnitCtrl::UInt32WithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                                       const wxString& unit, const PropertyMap& properties,
                                       const wxSize& size, long style, const wxString& name)
    : TextWithUnitCtrl(parent, id, label, unit, properties, size, style, name)
{
}

TextValidator& UInt32WithUnitCtrl::GetEditValidator()
{
    // Set again on each call, so changed properties count from the next call on; without them the
    // range is 0 to 4294967295.
    m_validator.SetRange(m_properties.GetAsULong("minvalue", 0),
                         m_properties.GetAsULong("maxvalue", std::numeric_limits<uint32_t>::max()));
    return m_validator;
}
} // namespace qzx
