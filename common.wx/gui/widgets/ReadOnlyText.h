#pragma once
#include <wx/textctrl.h>

namespace qzx
{
// A read-only text that shows a value (a drive state, a status): it never takes the keyboard focus,
// neither from a key, from a click nor when its window is activated, and so never shows a caret.
class ReadOnlyText : public wxTextCtrl
{
public:
    ReadOnlyText(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                 const wxString& name = "text");

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};
} // namespace qzx
