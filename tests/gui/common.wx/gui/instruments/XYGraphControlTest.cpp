/*
 * Paints XY graphs of a fixed size onto an off-screen canvas and compares single pixels with
 * positions worked out by hand. The path is the same in most tests: MakeGraph builds a white
 * graph, points and settings go in, Paint draws it, and the canvas is probed. The expected
 * coordinates hold just for a 220 x 120 graph and canvas, so the two sizes must change together.
 * Curve lines are compared with a tolerance, while frame, grid and background must match exactly.
 */
#include "common.wx/gui/instruments/XYGraphControl.h"

#include "gui/DrawingCanvas.h"
#include "gui/common.wx/gui/instruments/InstrumentFixture.h"

#include <wx/dc.h>

#include <limits>

using qzx::XYGraphControl;

namespace
{
const wxColour kSentinel(255, 0, 255);
const wxColour kGrid(0xC0, 0xC0, 0xC0);

// A graph whose derived class shortens curve 0's buffer, as derived graphs may.
class ShortFirstCurveGraph : public XYGraphControl
{
public:
    using XYGraphControl::XYGraphControl;
    // Curve 0 alone is changed, through the protected curve array; SetBufferSize could not do
    // this, as it resizes other curves too.
    void SetFirstCapacity(unsigned capacity) { m_curves[0].buffer.SetCapacity(capacity); }
};

class XYGraphTest : public InstrumentFixture
{
protected:
    template <typename Graph = XYGraphControl>
    Graph* MakeGraph()
    {
        auto* graph = new Graph(Parent(), "xy", wxPoint(0, 0), wxSize(220, 120));
        graph->SetBackgroundColour(*wxWHITE);
        return graph;
    }

    // Draws once and returns the plot rectangle that Draw reports. The clipping box is read inside
    // the callback, right after Draw, so it shows the clipping that Draw leaves set on the DC.
    static wxRect Paint(XYGraphControl* graph, DrawingCanvas& canvas, wxRect* clip = nullptr)
    {
        wxRect plot;
        canvas.Draw(
            [&](wxDC& dc)
            {
                plot = graph->Draw(dc);
                if (clip)
                    dc.GetClippingBox(*clip);
            });
        return plot;
    }
};
} // namespace

TEST_F(XYGraphTest, FrameGridCurveAndMarker)
{
    XYGraphControl* graph = MakeGraph();
    graph->SetCurveColour(0, *wxRED);
    graph->AddPoint(0, -1, -1);
    graph->AddPoint(0, 0, 0);
    graph->AddPoint(0, 0.5, 0.5);
    // Valid curve indexes are 0 to 3, so 4 is refused.
    EXPECT_FALSE(graph->AddPoint(4, 0, 0));
    DrawingCanvas canvas(220, 120, kSentinel);
    wxRect clip;
    const wxRect plot = Paint(graph, canvas, &clip);

    // P = client less 5 on each side, then 1 less left and right.
    EXPECT_EQ(plot, wxRect(6, 5, 208, 110));
    // The clipping area is one pixel wider than the plot on the left and on the right: columns 5
    // to 214 against 6 to 213.
    EXPECT_EQ(clip, wxRect(5, 5, 210, 110));
    EXPECT_EQ(canvas.At(0, 60), *wxBLACK); // frame
    EXPECT_EQ(canvas.At(219, 60), *wxBLACK);
    EXPECT_EQ(canvas.At(2, 60), *wxWHITE); // background
    EXPECT_EQ(canvas.At(5, 30), kGrid);    // grid: the plot's left column
    EXPECT_EQ(canvas.At(15, 30), *wxWHITE);
    // The fourth of the vertical grid lines: 209 * 3 / 10 is 62 in integers, so it lies in column
    // 67.
    EXPECT_EQ(canvas.At(5 + 209 * 3 / 10, 30), kGrid);

    // (0, 0) maps to (6 + 104, 5 + 110 - 55 - 1); (0.5, 0.5) to (6 + 156, 115 - 82 - 1).
    EXPECT_TRUE(NearColour(canvas.At(110, 59), *wxRED, 60));
    EXPECT_TRUE(NearColour(canvas.At(162, 32), *wxRED, 60));
    // The marker: an 11-pixel cross on the newest point.
    EXPECT_TRUE(NearColour(canvas.At(157, 32), *wxRED, 60));
    // The arms reach five pixels from the centre (162, 32), which gives columns 157 to 167 and
    // rows 27 to 37.
    EXPECT_TRUE(NearColour(canvas.At(162, 27), *wxRED, 60));
    EXPECT_TRUE(NearColour(canvas.At(162, 37), *wxRED, 60));

    graph->SetShowMarker(false);
    DrawingCanvas plain(220, 120, kSentinel);
    Paint(graph, plain);
    // The curve ends at (162, 32), so without the marker nothing red is left five rows above it.
    EXPECT_FALSE(NearColour(plain.At(162, 27), *wxRED, 60));
}

TEST_F(XYGraphTest, AnInvalidColourKeepsTheCurvesColour)
{
    XYGraphControl* graph = MakeGraph();
    graph->SetShowMarker(false);
    graph->SetCurveColour(0, *wxRED);
    // A default wxColour is not valid and must leave the red in place, both in the stored curve
    // and in what is painted.
    graph->SetCurveColour(0, wxColour());
    graph->AddPoint(0, -1, -1);
    graph->AddPoint(0, 0, 0);
    DrawingCanvas canvas(220, 120, kSentinel);
    Paint(graph, canvas);
    EXPECT_EQ(graph->GetCurve(0)->colour, *wxRED);
    EXPECT_TRUE(NearColour(canvas.At(110, 59), *wxRED, 60));
}

TEST_F(XYGraphTest, CurvesAreClippedToThePlot)
{
    XYGraphControl* graph = MakeGraph();
    graph->SetGridDivisions(0);
    graph->SetShowMarker(false);
    graph->SetCurveColour(1, *wxBLUE);
    graph->SetCurveWidth(1, 3);
    graph->SetRange(1, -1, -1, 1, 1);
    graph->AddPoint(1, -1, 0);
    // With x from -1 to 1, the value 3 maps to 6 + 208 * 4 / 2 = 422, far beyond the canvas. The
    // line therefore runs to the last clipped column, 214, and must not touch the margin or the
    // frame.
    graph->AddPoint(1, 3, 0);
    DrawingCanvas canvas(220, 120, kSentinel);
    Paint(graph, canvas);
    EXPECT_TRUE(NearColour(canvas.At(100, 59), *wxBLUE, 60));
    EXPECT_TRUE(NearColour(canvas.At(214, 59), *wxBLUE, 60));
    for (int x = 215; x < 220; ++x)
        EXPECT_FALSE(NearColour(canvas.At(x, 59), *wxBLUE, 60)) << x;
    EXPECT_EQ(canvas.At(30, 30), *wxWHITE); // no grid
}

TEST_F(XYGraphTest, CurvesStopAtCurveZerosCapacity)
{
    auto* graph = MakeGraph<ShortFirstCurveGraph>();
    // Curve 0 holds no points at all, so what limits curve 1 is the capacity of curve 0 and not
    // its count. Curve 1 gets five points, of which the first two are drawn.
    graph->SetFirstCapacity(2);
    graph->SetShowMarker(false);
    graph->SetGridDivisions(0);
    for (double x : {-1.0, -0.5, 0.0, 0.5, 1.0})
        graph->AddPoint(1, x, 0);
    DrawingCanvas canvas(220, 120, kSentinel);
    Paint(graph, canvas);
    // Only -1 ... -0.5 (x 6 ... 58) is drawn.
    EXPECT_TRUE(NearColour(canvas.At(30, 59), *wxBLACK, 60));
    EXPECT_EQ(canvas.At(100, 59), *wxWHITE);
    EXPECT_EQ(canvas.At(180, 59), *wxWHITE);
}

TEST_F(XYGraphTest, SettersIgnoreBadIndexesAndSetBufferSizeEmpties)
{
    XYGraphControl* graph = MakeGraph();
    graph->SetRange(4, 0, 0, 5, 5);
    graph->SetCurveWidth(9, 3);
    EXPECT_EQ(graph->GetCurve(4), nullptr);
    EXPECT_TRUE(graph->AddPoint(2, 1, 1));
    graph->SetBufferSize(256);
    graph->AddPoint(2, 1, 1);
    // A new size drops the stored points, whereas ClearCurves below empties the buffers but keeps
    // their capacity.
    graph->SetBufferSize(100);
    EXPECT_EQ(graph->GetCurve(2)->buffer.GetCount(), 0u);
    EXPECT_EQ(graph->GetCurve(2)->buffer.GetCapacity(), 100u);
    graph->AddPoint(3, 0.5, 0.25);
    graph->ClearCurves();
    EXPECT_EQ(graph->GetCurve(3)->buffer.GetCount(), 0u);
    EXPECT_EQ(graph->GetCurve(3)->buffer.GetCapacity(), 100u);
    graph->SetXRange(0, 2, 4);
    graph->SetYRange(0, -3, 3);
    EXPECT_EQ(graph->GetCurve(0)->xMin, 2);
    EXPECT_EQ(graph->GetCurve(0)->yMax, 3);

    // Non-finite pairs are stored but add no point to the drawing.
    graph->SetRange(0, -1, -1, 1, 1);
    graph->SetGridDivisions(0);
    graph->AddPoint(0, std::numeric_limits<double>::quiet_NaN(), 0);
    graph->AddPoint(0, 0, std::numeric_limits<double>::infinity());
    DrawingCanvas canvas(220, 120, kSentinel);
    Paint(graph, canvas);
    EXPECT_EQ(canvas.At(110, 59), *wxWHITE);
}
