#pragma once
#include <wx/spinbutt.h>

class wxEraseEvent;

namespace qzx
{
// The library's spin button: range 0 to 100 until the caller sets another; the background is
// erased as the GUI library does it.
class SpinButton : public wxSpinButton
{
public:
    SpinButton() = default;
    SpinButton(wxWindow* parent, wxWindowID id, const wxSize& size, long style, const wxString& name);

private:
    void OnEraseBackground(wxEraseEvent& event);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(SpinButton);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
