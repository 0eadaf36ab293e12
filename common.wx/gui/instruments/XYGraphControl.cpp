/*
 * Plots curves of stored value pairs in a frame with an optional grid. Callers add pairs and set
 * ranges and colours, then ask for a repaint, and OnPaint hands its context to Draw. Draw paints
 * background, frame and grid, sets the clipping, and has one PolygonEvaluator turn the buffers
 * into pixel points, curve after curve. The erase handler is empty because Draw fills the client
 * area itself.
 */
#include "common.wx/gui/instruments/XYGraphControl.h"

#include "common.wx/base/instruments/XYPointMapping.h"
#include "common.wx/gui/windows/DrawFunctions.h"

#include "common/DoubleValuePairProcessor.h"

#include <wx/dcclient.h>

#include <vector>

namespace qzx
{
namespace
{
// Maps the pairs of one curve into the plot rectangle, at most as many as it has room for.
class PolygonEvaluator : public qz::DoubleValuePairProcessor
{
public:
    PolygonEvaluator(unsigned capacity, const wxRect& plot)
        : m_points(capacity), m_plot{plot.x, plot.y, plot.width, plot.height}
    {
    }

    // Has to run before each curve's pass: the count restarts while the point storage is reused.
    // Only a pointer to the curve is kept, so the curve must outlive the pass.
    void Reset(const XYCurve& curve)
    {
        m_curve = &curve;
        m_range = XYRange{curve.xMin, curve.xMax, curve.yMin, curve.yMax};
        m_count = 0;
    }

    bool Process(unsigned index, unsigned, const double* pair) override
    {
        if (m_points.empty() || !m_curve)
            return false;
        // Pairs beyond the storage are passed over without failing the pass: with room for 100
        // points, index 100 is the first to be dropped.
        if (index >= m_points.size())
            return true;
        int x = 0, y = 0;
        // A rejected pair takes up no slot, so the line joins its neighbours directly: five pairs
        // with one rejected give four points.
        if (MapXYPoint(pair[0], pair[1], m_range, m_plot, x, y))
            m_points[m_count++] = wxPoint(x, y);
        return true;
    }

    unsigned GetCount() const { return m_count; }
    wxPoint* GetPoints() { return m_points.data(); }

private:
    std::vector<wxPoint> m_points;
    PlotArea m_plot;
    const XYCurve* m_curve = nullptr;
    XYRange m_range;
    unsigned m_count = 0;
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(XYGraphControl, wxWindow);

wxBEGIN_EVENT_TABLE(XYGraphControl, wxWindow)
    EVT_PAINT(XYGraphControl::OnPaint)
    EVT_ERASE_BACKGROUND(XYGraphControl::OnEraseBackground) EVT_SIZE(XYGraphControl::OnSize)
wxEND_EVENT_TABLE()

XYGraphControl::XYGraphControl(wxWindow* parent, const wxString& label, const wxPoint& position,
                               const wxSize& size, long style, const wxString& name)
{
    // Without a parent no native window is created, and the members keep their defaults.
    if (!parent)
        return;
    m_transparent = (style & wxTRANSPARENT_WINDOW) != 0;
    // Tells wxWidgets that the paint handler draws the background, which matches the empty erase
    // handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, style, name);
    SetLabel(label);
}

void XYGraphControl::SetShowMarker(bool show)
{
    m_showMarker = show;
}

void XYGraphControl::ClearCurves()
{
    for (XYCurve& curve : m_curves)
        curve.buffer.Clear();
}

void XYGraphControl::SetBufferSize(unsigned size)
{
    for (XYCurve& curve : m_curves)
        curve.buffer.SetCapacity(size);
}

void XYGraphControl::SetBorderColour(const wxColour& colour)
{
    m_borderColour = colour;
}

void XYGraphControl::SetGridColour(const wxColour& colour)
{
    m_gridColour = colour;
}

void XYGraphControl::SetGridDivisions(unsigned divisions)
{
    m_gridDivisions = divisions;
}

// Takes two corners, the low x and y before the high ones, which differs from the order of the
// fields in XYCurve.
void XYGraphControl::SetRange(unsigned curve, double xMin, double yMin, double xMax, double yMax)
{
    if (curve >= kCurveCount)
        return;
    m_curves[curve].xMin = xMin;
    m_curves[curve].yMin = yMin;
    m_curves[curve].xMax = xMax;
    m_curves[curve].yMax = yMax;
}

void XYGraphControl::SetXRange(unsigned curve, double xMin, double xMax)
{
    if (curve >= kCurveCount)
        return;
    m_curves[curve].xMin = xMin;
    m_curves[curve].xMax = xMax;
}

void XYGraphControl::SetYRange(unsigned curve, double yMin, double yMax)
{
    if (curve >= kCurveCount)
        return;
    m_curves[curve].yMin = yMin;
    m_curves[curve].yMax = yMax;
}

void XYGraphControl::SetCurveColour(unsigned curve, const wxColour& colour)
{
    // An invalid colour would hide the curve: the curve keeps its colour.
    if (curve < kCurveCount && colour.IsOk() && m_curves[curve].colour != colour)
        m_curves[curve].colour = colour;
}

void XYGraphControl::SetCurveWidth(unsigned curve, int width)
{
    if (curve < kCurveCount)
        m_curves[curve].width = width;
}

bool XYGraphControl::AddPoint(unsigned curve, double x, double y)
{
    // The index is tested first, so a bad one yields false without touching a buffer. Showing the
    // new pair is left to the caller's next refresh.
    return curve < kCurveCount && m_curves[curve].buffer.Append(x, y);
}

wxRect XYGraphControl::Draw(wxDC& dc)
{
    dc.SetFont(GetFont());
    dc.SetPen(wxPen(m_borderColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(MakeBrush(GetBackgroundColour()));
    const wxRect client(GetClientSize());
    dc.DrawRectangle(client);

    wxRect plot = client;
    DeflateRect(plot, kPlotMargin, kPlotMargin, kPlotMargin, kPlotMargin);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Zero divisions mean no grid.
    if (m_gridDivisions != 0)
    {
        dc.SetPen(wxPen(m_gridColour, 1, wxPENSTYLE_SOLID));
        DrawGridLines(plot, dc, static_cast<int>(m_gridDivisions), static_cast<int>(m_gridDivisions));
    }

    // The clipping stays in force for derived graphs.
    dc.SetClippingRegion(plot);
    // Shrinks the plot only after the clipping is set, so curves are mapped into a slightly
    // smaller rectangle than the one they are clipped to.
    DeflateRect(plot, 1, 0, 1, 0);

    // One evaluator serves all the curves and takes its room from the first; SetBufferSize asks
    // for the same capacity for each of them.
    PolygonEvaluator evaluator(m_curves[0].buffer.GetCapacity(), plot);
    for (const XYCurve& curve : m_curves)
    {
        evaluator.Reset(curve);
        if (!curve.buffer.ForEach(evaluator) || evaluator.GetCount() == 0)
            continue;
        dc.SetPen(MakePen(curve.colour, curve.width, wxPENSTYLE_SOLID));
        // A polyline needs at least two points, so a single one is drawn as a dot.
        if (evaluator.GetCount() >= 2)
            dc.DrawLines(static_cast<int>(evaluator.GetCount()), evaluator.GetPoints());
        else
            dc.DrawPoint(evaluator.GetPoints()[0]);
        // Marks the last point that could be mapped, which need not be the last pair in the
        // buffer.
        if (m_showMarker)
            DrawCrossMarker(evaluator.GetPoints()[evaluator.GetCount() - 1], dc);
    }
    return plot;
}

void XYGraphControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void XYGraphControl::OnEraseBackground(wxEraseEvent&) {}

void XYGraphControl::OnSize(wxSizeEvent& event)
{
    // The curves are scaled to the window, so a new size invalidates the whole picture and not
    // just the uncovered strip.
    Refresh(true);
    event.Skip();
}
} // namespace qzx
