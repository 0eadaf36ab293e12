#pragma once
#include "common.wx/base/instruments/BarGraphLayout.h"

#include <wx/colour.h>
#include <wx/window.h>

class wxDC;
class wxPaintEvent;
class wxEraseEvent;
class wxSizeEvent;

namespace qzx
{
// One integer value as a vertical bar growing from the bottom, with a one-line text riding on
// top of the bar. Each setter takes a repaint flag; an unchanged value does nothing.
class BarGraphControl : public wxWindow
{
public:
    BarGraphControl() = default;
    BarGraphControl(wxWindow* parent, const wxString& text, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const wxString& name = wxS("BarGraphControl"));

    virtual void SetText(const wxString& text, bool repaint);
    virtual void SetRange(int range, bool repaint);
    virtual void SetValue(int value, bool repaint);
    virtual void SetTextAlignment(int alignment, bool repaint);
    virtual void SetBorderHeight(int height, bool repaint);
    virtual void SetCenterGapHeight(int height, bool repaint);
    virtual void SetTextBorderWidth(int width, bool repaint);
    virtual void SetBarBorderWidth(int width, bool repaint);
    virtual void SetBarColour(const wxColour& colour, bool repaint);
    virtual void SetTextColour(const wxColour& colour, bool repaint);
    // The drawing of the paint handler.
    virtual void Paint();

    // Bar and text on any context of the window's size.
    void DrawOn(wxDC& dc);
    // The layout for the current client size and the label's extent in the context's font.
    const BarGraphLayout& UpdateLayout(wxDC& dc);

    int GetRange() const { return m_settings.range; }
    int GetValue() const { return m_settings.value; }
    bool IsTransparent() const { return m_transparent; }
    bool IsLayoutValid() const { return m_layoutValid; }

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return m_transparent; }

private:
    // Stores a changed setting; false when it was equal.
    template <typename T>
    bool Change(T& member, const T& value, bool repaint);
    void Invalidate(bool repaint);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    bool m_transparent = false;
    BarGraphSettings m_settings;
    wxColour m_textColour = *wxBLACK;
    wxColour m_barColour = *wxBLUE;
    bool m_layoutValid = false;
    BarGraphLayout m_layout;
    int m_layoutTextWidth = -1;
    int m_layoutTextHeight = -1;

    wxDECLARE_DYNAMIC_CLASS(BarGraphControl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
