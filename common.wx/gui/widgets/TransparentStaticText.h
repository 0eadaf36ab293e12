#pragma once
#include <wx/generic/stattextg.h>

#include <optional>

class wxEraseEvent;
class wxPaintEvent;
class wxSysColourChangedEvent;

namespace qzx
{
// A static text that paints only its label, on no background, so that it can stand on a
// gradient or a picture. Generic, so that it gets paint events. Clicks and pointer moves go through
// it to what lies beneath.
class TransparentStaticText : public wxGenericStaticText
{
public:
    TransparentStaticText() = default;
    TransparentStaticText(wxWindow* parent, const wxString& label, const wxString& name);

    bool HasTransparentBackground() override { return true; }
    // Sets the label, then has the parent repaint, with its background, what the control covers.
    void SetLabel(const wxString& label) override;
    // The theme's attributes, asked once: every paint context asks for them.
    wxVisualAttributes GetDefaultAttributes() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    mutable std::optional<wxVisualAttributes> m_defaultAttributes;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TransparentStaticText);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
