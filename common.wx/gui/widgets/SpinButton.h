#pragma once
#include <wx/spinbutt.h>

class wxEraseEvent;
class wxKeyEvent;

namespace qzx
{
// The library's spin button: range 0 to 100 until the caller sets another; the background is
// erased as the GUI library does it. Return and the keypad's Enter move the focus on, as they do
// from a value field: the toolkit's spin button takes them to step its value (down, from its
// empty entry).
class SpinButton : public wxSpinButton
{
public:
    SpinButton() = default;
    SpinButton(wxWindow* parent, wxWindowID id, const wxSize& size, long style, const wxString& name);

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(SpinButton);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
