/*
 * Wraps a native check box in a control that forwards value, enabling, focus and tooltip to it.
 * Focus given to the outer control is handed inward by OnSetFocus; the inner box's focus events
 * come back through OnInnerFocus, which records the state that OnPaint draws from. A
 * default-constructed object has no inner box yet, so the forwarding methods test m_checkBox
 * first.
 */
#include "common.wx/gui/widgets/CheckBox.h"

#include "common.wx/gui/windows/DrawFunctions.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(CheckBox, wxControl);

CheckBox::CheckBox(wxWindow* parent, wxWindowID id, const wxString& label)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator,
           "qzxCheckBox");
    m_noLabel = label.empty();
    m_checkBox =
        new wxCheckBox(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    m_checkBox->Bind(wxEVT_KILL_FOCUS, &CheckBox::OnInnerFocus, this);
    m_checkBox->Bind(wxEVT_SET_FOCUS, &CheckBox::OnInnerFocus, this);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_checkBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

bool CheckBox::GetValue() const
{
    return m_checkBox && m_checkBox->GetValue();
}

void CheckBox::SetValue(bool value)
{
    if (m_checkBox)
        m_checkBox->SetValue(value);
}

bool CheckBox::Enable(bool enable)
{
    if (m_checkBox)
        m_checkBox->Enable(enable);
    Refresh();
    return true;
}

bool CheckBox::AcceptsFocus() const
{
    return m_checkBox && m_checkBox->AcceptsFocus();
}

wxSize CheckBox::DoGetBestSize() const
{
    if (!m_checkBox)
        return wxControl::DoGetBestSize();
    // The sizer's 3-pixel border lies on both sides, hence 6 in each direction: an inner box of 80
    // by 17 gives 86 by 23.
    return m_checkBox->GetSize() + wxSize(6, 6);
}

// Takes ownership of the tip. Only its text moves on to the inner box, which gets a tooltip object
// of its own, so the one passed in is deleted here.
void CheckBox::DoSetToolTip(wxToolTip* tip)
{
    if (!m_checkBox)
    {
        wxControl::DoSetToolTip(tip);
        return;
    }
    if (tip)
    {
        m_checkBox->SetToolTip(tip->GetTip());
        delete tip;
    }
    else
    {
        m_checkBox->UnsetToolTip();
    }
}

void CheckBox::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create its wxPaintDC even when it draws nothing; on Windows the area
    // would otherwise stay invalid and be painted again and again.
    wxPaintDC dc(this);
    if (DrawsFocusRectangle())
        DrawFocusRectangle(GetClientRect(), dc);
}

void CheckBox::OnSetFocus(wxFocusEvent&)
{
    if (m_checkBox)
        m_checkBox->SetFocus();
}

void CheckBox::OnInnerFocus(wxFocusEvent& event)
{
    // Set before Refresh, so that the repaint sees the new state.
    m_hasFocus = event.GetEventType() == wxEVT_SET_FOCUS;
    if (m_noLabel)
        Refresh();
    // The native check box needs its focus events as well.
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(CheckBox, wxControl)
    EVT_PAINT(CheckBox::OnPaint)
    EVT_SET_FOCUS(CheckBox::OnSetFocus)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
