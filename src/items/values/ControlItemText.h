#pragma once
// A label in its own font: a fixed (translatable) text, or one property of a device value that
// follows the document's notifications and keeps its anchored point while it changes length.
#include "items/ControlItem.h"

namespace qzx
{
class TransparentStaticText;
}

class ControlItemText : public ControlItem
{
public:
    // Notification id of the bound value.
    static constexpr int ID_VALUE = 6046;

    ControlItemText(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                    wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                    const wxString& name);

    bool AcceptsFocus() const override { return false; }
    bool NeedsValues() override { return false; }
    void Layout(double scale, int x0, int y0) override;

    // Shows the bound property's current text; nothing for a fixed text. (Not wxWindow::Update,
    // which repaints.)
    void UpdateValue();
    qzx::TransparentStaticText* GetStaticText() const { return m_staticText; }
    uint32_t GetBoundID() const { return m_boundId; }
    const wxString& GetBoundProperty() const { return m_property; }

private:
    void Build(const wxString& text);
    void FitToText();
    void OnValue(wxCommandEvent& event);

    qzx::TransparentStaticText* m_staticText = nullptr;
    int m_initialPointSize = 0;
    uint32_t m_boundId = 0;
    wxString m_property = "value";
    double m_currentScale = 1.0;
};
