// The oscilloscope diagram over four full recordings, against a bare memory DC that draws the same
// reduced traces with the same pens and poly-lines: the price of grid, texts and reduction.
#include "GuiBenchRatios.h"

#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "common/ScopeRawData.h"
#include "scope/OscilloscopeDiagramPanel.h"
#include "scope/core/TraceReducer.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/panel.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr int kChannels = 4;
// At one sample per millisecond this is a recording of 393.216 s.
constexpr uint32_t kSamples = 393216;
constexpr double kInterval = 0.001; // s
constexpr uint64_t kStart = 133000000000000000ULL;

// The time the recording sees. The scene moves it on by hand before each record, so minutes of
// data are stored without waiting for them.
uint64_t g_now = kStart;
uint64_t BenchClock()
{
    return g_now;
}

wxWindow* BenchHolder()
{
    static wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "scope bench", wxPoint(0, 0), wxSize(1300, 900));
    static wxPanel* holder = new wxPanel(frame);
    return holder;
}

// A panel of 1200 x 800 over four channels of 393,216 samples, all of them in view.
struct ScopeScene
{
    // Fills the recording, fits the time base to it and draws once, so that first-time work is
    // done before a benchmark starts its loop.
    ScopeScene() : raw(kChannels, kSamples, true), display(raw), bitmap(kWidth, kHeight, 24)
    {
        raw.ResetChannelIds(-1);
        raw.SetClock(BenchClock);
        const ColourValue colours[kChannels] = {ColourValue(255, 0, 0), ColourValue(0, 0, 255),
                                                ColourValue(0, 140, 0), ColourValue(160, 0, 160)};
        for (int slot = 0; slot < kChannels; ++slot)
        {
            display.SetChannelId(uint32_t(slot), 100 + slot);
            ScopeChannelInfo info(wxString::Format("Channel %d", slot + 1), "V", 2, colours[slot]);
            info.SetPerDiv("1 V/div");
            display.SetChannelInfo(uint32_t(slot), info);
            display.SetPerDiv(1.0, uint32_t(slot));
        }
        std::vector<double> values(kChannels);
        for (uint32_t n = 0; n < kSamples; ++n)
        {
            // The clock counts 10,000,000 ticks per second, so sample 1 lies 10,000 ticks after
            // the start. Rounding keeps a product just below a whole number from losing a tick.
            g_now = kStart + uint64_t(std::llround(n * kInterval * 1e7));
            for (int slot = 0; slot < kChannels; ++slot)
                values[size_t(slot)] =
                    3.0 * std::sin(n / (2000.0 + 700 * slot)) + 0.4 * std::sin(n * 0.37 + slot);
            raw.AddRecord(values);
        }
        // Ten divisions of 39.36 s make 393.6 s, a little more than the recording, so its last
        // samples do not fall off the edge.
        display.SetTimePerDiv(kSamples * kInterval / 10.0 * 1.001);
        panel = new OscilloscopeDiagramPanel(&display, nullptr, BenchHolder(), "OscilloscopeDiagramPanel");
        // Keeps the panel's own periodic update out of the measurement.
        panel->GetUpdateTimer().Stop();
        panel->SetSize(kWidth, kHeight);
        Draw();
    }
    // The DC lives only for this call, which frees the bitmap for the bare benchmark to select.
    void Draw()
    {
        wxMemoryDC dc(bitmap);
        panel->Draw(dc);
    }
    // The traces the panel draws, reduced for its plot, in window coordinates.
    std::vector<std::vector<wxPoint>> ReducedTraces()
    {
        // Drawn first, so the layout and the converted points read below belong to a finished
        // drawing.
        Draw();
        const wxRect plot = panel->GetLayout().plot;
        std::vector<std::vector<wxPoint>> traces;
        TraceReducer reducer;
        for (int slot = 0; slot < kChannels; ++slot)
        {
            // One reducer serves all channels, so its points are copied out before the next
            // Reduce.
            reducer.Reduce(display.GetPointRow(uint32_t(slot)), int64_t(display.GetConvertedCount()),
                           plot.width, plot.height);
            traces.emplace_back();
            // Reduced points count from the plot's corner; adding plot.x and plot.y moves them to
            // window coordinates.
            for (const ScopePoint& p : reducer.GetPoints())
                traces.back().emplace_back(plot.x + p.x, plot.y + p.y);
        }
        return traces;
    }

    // Must stay declared before display, which is constructed from it.
    qz::ScopeRawData raw;
    ScopeDisplayData display;
    wxBitmap bitmap;
    // Owned by its parent window. It keeps a pointer to display, so the scene has to outlive its
    // drawings.
    OscilloscopeDiagramPanel* panel = nullptr;
};

// Shared by several benchmarks: one that changes the scene must put it back before it returns.
ScopeScene& FullScene()
{
    static ScopeScene scene;
    return scene;
}

void BM_ScopeDiagramDraw(benchmark::State& state)
{
    ScopeScene& scene = FullScene();
    for (auto _ : state)
        scene.Draw();
    state.counters["samples"] = double(scene.display.GetConvertedCount());
}
// MeasureProcessCPUTime counts the CPU time of all threads and appends "/process_time" to the run
// name, which the ratios below must include.
BENCHMARK(BM_ScopeDiagramDraw)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_ScopeReducedTracesBareDC(benchmark::State& state)
{
    ScopeScene& scene = FullScene();
    // Reduced once, outside the loop, so the yardstick pays for drawing only.
    const std::vector<std::vector<wxPoint>> traces = scene.ReducedTraces();
    const wxRect plot = scene.panel->GetLayout().plot;
    size_t points = 0;
    for (auto _ : state)
    {
        wxMemoryDC dc(scene.bitmap);
        dc.SetClippingRegion(plot);
        // Null when the DC is not backed by a graphics context; there is then no antialiasing mode
        // to set.
        if (wxGraphicsContext* context = dc.GetGraphicsContext())
            context->SetAntialiasMode(wxANTIALIAS_NONE);
        // Reset in each iteration, so the counter reports the points of one drawing and not the
        // sum over all.
        points = 0;
        for (int slot = 0; slot < kChannels; ++slot)
        {
            dc.SetPen(wxPen(ToWxColour(scene.display.GetChannelInfo(uint32_t(slot)).GetColour()), 1,
                            wxPENSTYLE_SOLID));
            // The same poly-lines as the panel's: chunks that share their end points.
            const std::vector<wxPoint>& trace = traces[size_t(slot)];
            const size_t chunk = OscilloscopeDiagramPanel::kPointsPerLine;
            // Stepping by chunk - 1 repeats the joining point. With chunks of 4, a trace of 10
            // points is drawn as 0-3, 3-6 and 6-9; at 9 no segment is left and the loop ends. A
            // trace of fewer than two points draws nothing.
            for (size_t from = 0; from + 1 < trace.size(); from += chunk - 1)
                dc.DrawLines(int(std::min(chunk, trace.size() - from)), trace.data() + from);
            points += traces[size_t(slot)].size();
        }
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_ScopeReducedTracesBareDC)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// 1 % of the recording in view.
void BM_ScopeDiagramDrawZoomed(benchmark::State& state)
{
    // A scene of its own, because the changed time base and offset would spoil FullScene for the
    // others.
    static ScopeScene scene;
    // 0.393 s per division, so ten divisions show 3.93 s, about 3,932 samples of each channel.
    scene.display.SetTimePerDiv(kSamples * kInterval / 1000.0);
    scene.display.SetXOffset(-500.0);
    // Draws once with the new view, so the work caused by the change stays out of the loop.
    scene.Draw();
    for (auto _ : state)
        scene.Draw();
}
BENCHMARK(BM_ScopeDiagramDrawZoomed)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Every drawing after a change of the time base: all samples converted again.
void BM_ScopeDiagramRedrawAfterTimeBase(benchmark::State& state)
{
    ScopeScene& scene = FullScene();
    const double fitted = scene.display.GetTimePerDiv();
    bool wide = false;
    for (auto _ : state)
    {
        // Alternates between two time bases 1 % apart, so every iteration sets a value that
        // differs from the one before.
        wide = !wide;
        scene.display.SetTimePerDiv(wide ? fitted * 1.01 : fitted);
        scene.Draw();
    }
    // Restores the shared scene and draws it, so a later benchmark neither sees the wide time base
    // nor pays for converting back.
    scene.display.SetTimePerDiv(fitted);
    scene.Draw();
}
BENCHMARK(BM_ScopeDiagramRedrawAfterTimeBase)->Unit(benchmark::kMillisecond);

// The zoomed view is measured against the full one, not the bare DC: a goal of 1.0 means that
// showing 1 % may cost no more than showing everything.
const bool kRatios =
    AddGuiBenchRatio("BM_ScopeDiagramDraw/process_time", "BM_ScopeReducedTracesBareDC/process_time", 1.5) &&
    AddGuiBenchRatio("BM_ScopeDiagramDrawZoomed/process_time", "BM_ScopeDiagramDraw/process_time", 1.0);
} // namespace
