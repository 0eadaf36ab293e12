/*
 * Routes two events of the toolkit's spin button: Return and the keypad's Enter go to
 * MoveFocusOnKey and are not skipped, while other keys and the background erase are skipped on to
 * the base handling.
 */
#include "common.wx/gui/widgets/SpinButton.h"

#include "common.wx/gui/controls/ValueFieldInput.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(SpinButton, wxSpinButton);

SpinButton::SpinButton(wxWindow* parent, wxWindowID id, const wxSize& size, long style, const wxString& name)
    : wxSpinButton(parent, id, wxDefaultPosition, size, style, name)
{
}

void SpinButton::OnEraseBackground(wxEraseEvent& event)
{
    // Without Skip the event would count as handled here.
    event.Skip();
}

void SpinButton::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        MoveFocusOnKey(this, event);
    else
        event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(SpinButton, wxSpinButton)
    EVT_ERASE_BACKGROUND(SpinButton::OnEraseBackground)
    EVT_KEY_DOWN(SpinButton::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
