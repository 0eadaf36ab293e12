/*
 * Keeps a 32-bit number as the label's text: SetValue formats it, GetValue parses it back, and the
 * properties choose the format and the limits of an edit.
 */
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/controls/ValueChangeTests.h"

#include <limits>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(Int32WithUnitCtrl, TextWithUnitCtrl);

Int32WithUnitCtrl::Int32WithUnitCtrl(wxWindow* parent, const wxString& label, const wxString& unit,
                                     const PropertyMap& properties, const wxString& name)
    : TextWithUnitCtrl(parent, kWindowId, label, unit, properties, wxDefaultSize, wxTE_PROCESS_ENTER, name)
{
}

// The limits are not applied here; they reach only the edit's validator.
void Int32WithUnitCtrl::SetValue(int32_t value)
{
    // Hexadecimal takes the value widened with its sign, so -1 is passed on as 0xFFFFFFFFFFFFFFFF.
    // Without "prec" the digit count passed is -1.
    if (m_properties.GetAsBool("display int as hex", false))
        SetLabel(FormatHex64(static_cast<uint64_t>(static_cast<int64_t>(value)),
                             m_properties.GetAsLong("prec", -1), wxEmptyString, "h"));
    else
        SetLabel(wxString::Format("%d", value));
}

int32_t Int32WithUnitCtrl::GetValue() const
{
    return ParseInt32Label(GetLabel());
}

TextValidator& Int32WithUnitCtrl::GetEditValidator()
{
    // Read again at each call, so changed properties count from the next request on; a missing
    // limit becomes the end of the int32_t range.
    m_validator.SetRange(m_properties.GetAsLong("minvalue", std::numeric_limits<int32_t>::min()),
                         m_properties.GetAsLong("maxvalue", std::numeric_limits<int32_t>::max()));
    return m_validator;
}
} // namespace qzx
