#include "common.wx/gui/widgets/SpinButton.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(SpinButton, wxSpinButton);

SpinButton::SpinButton(wxWindow* parent, wxWindowID id, const wxSize& size, long style, const wxString& name)
    : wxSpinButton(parent, id, wxDefaultPosition, size, style, name)
{
}

void SpinButton::OnEraseBackground(wxEraseEvent& event)
{
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(SpinButton, wxSpinButton)
    EVT_ERASE_BACKGROUND(SpinButton::OnEraseBackground)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
