#pragma once
#include "common.wx/gui/instruments/XYCurve.h"

#include <wx/colour.h>
#include <wx/window.h>

class wxDC;
class wxPaintEvent;
class wxEraseEvent;
class wxSizeEvent;

namespace qzx
{
// A framed plot of up to four curves, each a sliding window of its latest pairs. None of the
// setters repaints; a curve index of kCurveCount or more is ignored.
class XYGraphControl : public wxWindow
{
public:
    static constexpr unsigned kCurveCount = 4;
    // Pixels between the window's edge and the plot rectangle.
    static constexpr int kPlotMargin = 5;

    XYGraphControl() = default;
    XYGraphControl(wxWindow* parent, const wxString& label, const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0,
                   const wxString& name = wxS("XYGraphControl"));

    virtual void SetShowMarker(bool show);
    // Empties the buffers and frees their storage; capacities stay.
    virtual void ClearCurves();
    // Empties every buffer and gives it the capacity.
    virtual void SetBufferSize(unsigned size);
    virtual void SetBorderColour(const wxColour& colour);
    virtual void SetGridColour(const wxColour& colour);
    virtual void SetGridDivisions(unsigned divisions);
    virtual void SetRange(unsigned curve, double xMin, double yMin, double xMax, double yMax);
    virtual void SetXRange(unsigned curve, double xMin, double xMax);
    virtual void SetYRange(unsigned curve, double yMin, double yMax);
    virtual void SetCurveColour(unsigned curve, const wxColour& colour);
    virtual void SetCurveWidth(unsigned curve, int width);
    // True when the pair was stored.
    virtual bool AddPoint(unsigned curve, double x, double y);
    // Frame, grid and curves; returns the rectangle the curves are mapped into. The context stays
    // clipped to the plot area. Derived graphs call it first and draw their additions.
    virtual wxRect Draw(wxDC& dc);

    // Null for an index of kCurveCount or more.
    const XYCurve* GetCurve(unsigned curve) const { return curve < kCurveCount ? &m_curves[curve] : nullptr; }
    XYCurve* GetCurve(unsigned curve) { return curve < kCurveCount ? &m_curves[curve] : nullptr; }
    bool IsShowingMarker() const { return m_showMarker; }
    unsigned GetGridDivisions() const { return m_gridDivisions; }

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return m_transparent; }

protected:
    XYCurve m_curves[kCurveCount];

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    bool m_transparent = false;
    wxColour m_borderColour = *wxBLACK;
    wxColour m_gridColour = wxColour(0xC0, 0xC0, 0xC0);
    unsigned m_gridDivisions = 10;
    bool m_showMarker = true;

    wxDECLARE_DYNAMIC_CLASS(XYGraphControl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
