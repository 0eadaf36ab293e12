#pragma once
#include <wx/colour.h>
#include <wx/window.h>

class wxDC;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxEraseEvent;

// A hand-drawn button (window id 6001): the upper third and the lower two thirds each filled
// with a vertical gradient, a simple border in the background colour and a centred bold label.
// Pressed, both parts are flat and the label moves by one pixel. A release inside the button
// posts a button-click event with its id.
class wxGradientButton : public wxWindow
{
public:
    static constexpr int kWindowId = 6001;

    wxGradientButton();
    wxGradientButton(wxWindow* parent, const wxString& label, const wxSize& size);

    wxString GetLabel() const override { return m_label; }
    void SetLabel(const wxString& label) override { m_label = label; }
    void SetUpperStartColour(const wxColour& colour) { m_upperStart = colour; }
    void SetUpperEndColour(const wxColour& colour) { m_upperEnd = colour; }
    void SetLowerStartColour(const wxColour& colour) { m_lowerStart = colour; }
    void SetLowerEndColour(const wxColour& colour) { m_lowerEnd = colour; }
    void SetPressedUpperColour(const wxColour& colour) { m_pressedUpper = colour; }
    void SetPressedLowerColour(const wxColour& colour) { m_pressedLower = colour; }

    // True while the left button went down on it and is not yet released.
    bool IsPressed() const { return HasCapture(); }
    // Draws the button as its paint handler does, pressed or not, into a context of its client size.
    void Render(wxDC& dc, bool pressed) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void SetDefaultColours();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxString m_label;
    wxColour m_upperStart;
    wxColour m_upperEnd;
    wxColour m_lowerStart;
    wxColour m_lowerEnd;
    wxColour m_pressedUpper;
    wxColour m_pressedLower;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxGradientButton);
    wxDECLARE_EVENT_TABLE();
};
