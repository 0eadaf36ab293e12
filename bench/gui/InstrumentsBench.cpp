// The hand-drawn instruments against the plain wxDC calls that draw the same lines.
#include "GuiBenchRatios.h"

#include "common.wx/base/instruments/DialGeometry.h"
#include "common.wx/base/instruments/DialScale.h"
#include "common.wx/base/instruments/XYPointMapping.h"
#include "common.wx/gui/instruments/CircularMeter.h"
#include "common.wx/gui/instruments/XYGraphControl.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>
#include <vector>

namespace
{
// Points per curve and also the graph's buffer size, so reading back At(0) to At(9999) covers just
// what was added.
constexpr unsigned kPoints = 10000;
constexpr int kMeterSize = 400;

// Built on the first call, which comes from inside a benchmark: a wxFrame needs wx to be running,
// and static initialisers run before main has started it.
wxFrame* BenchFrame()
{
    static wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1100, 700));
    return frame;
}

// Indexed by curve number in the graph and in the plain drawing alike, so both use the same four
// colours.
const wxColour kCurveColours[] = {*wxRED, *wxBLUE, wxColour(0, 140, 0), wxColour(160, 0, 160)};

// A 1000 x 600 graph of four curves of 10,000 points, and the same points mapped once.
struct XYScene
{
    // The order matters: the curves are filled first, one drawing then yields the plot rectangle,
    // and only with that rectangle can the points be mapped to pixels for the yardstick.
    XYScene() : bitmap(1000, 600, 24)
    {
        graph = new qzx::XYGraphControl(BenchFrame(), "xy", wxPoint(0, 0), wxSize(1000, 600));
        graph->SetBackgroundColour(*wxWHITE);
        graph->SetBufferSize(kPoints);
        for (unsigned c = 0; c < 4; ++c)
        {
            graph->SetCurveColour(c, kCurveColours[c]);
            // The two sines added below reach at most 1 + 0.3 = 1.3, so every curve stays inside
            // -1.5 ... 1.5. The last x is 9999, hence kPoints - 1.
            graph->SetRange(c, 0, -1.5, kPoints - 1, 1.5);
            for (unsigned i = 0; i < kPoints; ++i)
                graph->AddPoint(c, i, std::sin(i / (300.0 + 50 * c)) + 0.3 * std::sin(i * 0.37 + c));
        }
        wxRect plot;
        {
            // The inner block ends the DC's life early. A bitmap can be selected into only one
            // memory DC at a time, and the benchmarks select this one again.
            wxMemoryDC dc(bitmap);
            plot = graph->Draw(dc);
        }
        const qzx::PlotArea area{plot.x, plot.y, plot.width, plot.height};
        for (unsigned c = 0; c < 4; ++c)
        {
            const qzx::XYCurve& curve = *graph->GetCurve(c);
            const qzx::XYRange range{curve.xMin, curve.xMax, curve.yMin, curve.yMax};
            for (unsigned i = 0; i < kPoints; ++i)
            {
                // A buffer entry is a pair: x at index 0, y at index 1.
                const double* pair = curve.buffer.At(i);
                int x = 0, y = 0;
                qzx::MapXYPoint(pair[0], pair[1], range, area, x, y);
                points[c].emplace_back(x, y);
            }
        }
    }
    // A child of the bench frame, which owns it as wx parents do; the scene therefore does not
    // delete it.
    qzx::XYGraphControl* graph;
    wxBitmap bitmap;
    // One list per curve in the bitmap's pixel coordinates, ready for DrawLines without further
    // arithmetic.
    std::vector<wxPoint> points[4];
};

// Both graph benchmarks share this scene. It is built before their timed loops begin, so filling
// and mapping 40,000 points is not measured.
XYScene& GetXYScene()
{
    static XYScene scene;
    return scene;
}

void BM_XYGraphDraw(benchmark::State& state)
{
    XYScene& scene = GetXYScene();
    for (auto _ : state)
    {
        // The DC is made inside the loop here and in the yardstick, so its cost is on both sides
        // of the ratio.
        wxMemoryDC dc(scene.bitmap);
        benchmark::DoNotOptimize(scene.graph->Draw(dc));
    }
}
BENCHMARK(BM_XYGraphDraw)->Unit(benchmark::kMillisecond);

// The yardstick draws the stored points with one DrawLines call per curve; mapping and everything
// else the graph draws are left out.
void BM_XYGraphDrawLines(benchmark::State& state)
{
    XYScene& scene = GetXYScene();
    for (auto _ : state)
    {
        wxMemoryDC dc(scene.bitmap);
        for (unsigned c = 0; c < 4; ++c)
        {
            dc.SetPen(wxPen(kCurveColours[c], 1));
            dc.DrawLines(static_cast<int>(scene.points[c].size()), scene.points[c].data());
        }
    }
}
BENCHMARK(BM_XYGraphDrawLines)->Unit(benchmark::kMillisecond);

// A 400 px meter of -80 ... 120 with its pointer at 37, in either style.
qzx::CircularMeter* MakeMeter(long gaugeStyle)
{
    // The properties go in before the constructor, which takes them all at once. The caller must
    // Destroy the meter when done.
    PropertyMap properties;
    properties.SetDouble("limit_lo", -80);
    properties.SetDouble("limit_hi", 120);
    properties.SetString("unit", "rpm");
    properties.SetString("label", "Motor speed");
    properties.SetLong("gauge style", gaugeStyle);
    properties.SetDouble("value", 37);
    return new qzx::CircularMeter(properties, BenchFrame(), wxPoint(0, 0), wxSize(kMeterSize, kMeterSize));
}

// The library may call a benchmark several times while it looks for a suitable iteration count.
// Each call makes its own meter, so without the Destroy at the end they would pile up on the
// frame.
void PaintMeter(benchmark::State& state, long gaugeStyle)
{
    qzx::CircularMeter* meter = MakeMeter(gaugeStyle);
    wxBitmap bitmap(kMeterSize, kMeterSize, 24);
    for (auto _ : state)
    {
        wxMemoryDC dc(bitmap);
        meter->DrawOn(dc);
    }
    meter->Destroy();
}

void BM_MeterPaintCircular(benchmark::State& state)
{
    PaintMeter(state, 0);
}
BENCHMARK(BM_MeterPaintCircular)->Unit(benchmark::kMicrosecond);

void BM_MeterPaintRectangular(benchmark::State& state)
{
    PaintMeter(state, 1);
}
BENCHMARK(BM_MeterPaintRectangular)->Unit(benchmark::kMicrosecond);

// The same meter's face, markers and pointer with plain wxDC calls.
void BM_MeterPlainDrawing(benchmark::State& state)
{
    // This meter is never drawn. It only supplies the scale's start, end, increment and marker
    // factors, so the plain drawing uses the meter's own values.
    qzx::CircularMeter* meter = MakeMeter(0);
    const PropertyMap& p = meter->GetProperties();
    const double radius = kMeterSize / 2;
    qzx::DialScaleSettings settings;
    settings.start = p.GetAsDouble("start value", 0);
    settings.end = p.GetAsDouble("end value", 0);
    // The scale sweeps 270 degrees, from -135 to 135, handed over in radians.
    settings.startAngle = -135 * qzx::kDegreesToRadians;
    settings.endAngle = 135 * qzx::kDegreesToRadians;
    settings.increment = p.GetAsDouble("marker increment", 0);
    settings.radius = radius;
    // With a radius of 200 the markers start 180 pixels from the centre and are 6, 8 or 12 pixels
    // long.
    settings.scaleRadius = 0.9 * radius;
    settings.thinLength = 0.03 * radius;
    settings.mediumLength = 0.04 * radius;
    settings.thickLength = 0.06 * radius;
    settings.thickFactor = p.GetAsULong("thick marker factor", 10);
    settings.mediumFactor = p.GetAsULong("medium marker factor", 5);
    settings.thinFactor = p.GetAsULong("thin marker factor", 1);
    // End points and pen width are worked out before the timed loop, which then holds nothing but
    // DC calls.
    struct Marker
    {
        wxPoint outer, inner;
        int width;
    };
    std::vector<Marker> markers;
    for (const qzx::DialScalePosition& position : qzx::ComputeDialScale(settings))
    {
        const qzx::DialPoint outer = qzx::PolarToPoint(settings.scaleRadius, position.angle, radius, radius);
        // Markers grow inwards from the scale radius: a thick one runs from 180 to 180 - 12 = 168
        // pixels.
        const qzx::DialPoint inner =
            qzx::PolarToPoint(settings.scaleRadius - position.length, position.angle, radius, radius);
        markers.push_back({wxPoint(outer.x, outer.y), wxPoint(inner.x, inner.y),
                           qzx::MarkerPenWidth(position.kind, kMeterSize / 2)});
    }
    // The 37 has to match the "value" set in MakeMeter, or the two pointers would differ.
    const double angle =
        qzx::MapValueToAngle(37, settings.start, settings.end, settings.startAngle, settings.endAngle);
    const qzx::DialPoint tip = qzx::PolarToPoint(0.85 * radius, angle, radius, radius);
    wxBitmap bitmap(kMeterSize, kMeterSize, 24);
    for (auto _ : state)
    {
        wxMemoryDC dc(bitmap);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        // The white filled face covers the markers and pointer left by the previous iteration.
        dc.DrawEllipse(0, 0, kMeterSize, kMeterSize);
        for (const Marker& marker : markers)
        {
            dc.SetPen(wxPen(*wxBLACK, marker.width));
            dc.DrawLine(marker.outer, marker.inner);
        }
        dc.SetPen(wxPen(*wxBLACK, 5));
        dc.DrawLine(kMeterSize / 2, kMeterSize / 2, tip.x, tip.y);
    }
    meter->Destroy();
    state.counters["markers"] = static_cast<double>(markers.size());
}
BENCHMARK(BM_MeterPlainDrawing)->Unit(benchmark::kMicrosecond);

// Initialised before main, so the list is complete when main reads it. AddGuiBenchRatio returns
// true, so the && chain reaches every call. The names must equal the benchmarks' run names; main
// silently skips a ratio whose name it cannot find.
const bool kRatios = AddGuiBenchRatio("BM_XYGraphDraw", "BM_XYGraphDrawLines", 1.5) &&
                     AddGuiBenchRatio("BM_MeterPaintCircular", "BM_MeterPlainDrawing", 10.0) &&
                     AddGuiBenchRatio("BM_MeterPaintRectangular", "BM_MeterPlainDrawing", 10.0);
} // namespace
