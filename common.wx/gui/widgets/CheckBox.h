#pragma once
#include <wx/control.h>

class wxCheckBox;
class wxFocusEvent;
class wxPaintEvent;
class wxToolTip;

namespace qzx
{
// A check box inside a borderless control with a 3-pixel margin; without a label the control
// draws a focus rectangle of its own while the check box has the focus. The check box carries
// the caller's window id, so its clicks reach the parent with that id. Space or a click ticks it;
// Return and the keypad's Enter never do (CheckBoxKeys).
class CheckBox : public wxControl
{
public:
    CheckBox() = default;
    CheckBox(wxWindow* parent, wxWindowID id, const wxString& label);

    bool GetValue() const;
    void SetValue(bool value);
    wxCheckBox* GetInnerCheckBox() const { return m_checkBox; }
    // True while the check box has the focus and the control draws its focus rectangle.
    bool DrawsFocusRectangle() const { return m_noLabel && m_hasFocus; }

    // Enables or disables only the inner check box; always true.
    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override;

protected:
    wxSize DoGetBestSize() const override;
    void DoSetToolTip(wxToolTip* tip) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnInnerFocus(wxFocusEvent& event);

    wxCheckBox* m_checkBox = nullptr;
    bool m_hasFocus = false;
    bool m_noLabel = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CheckBox);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
