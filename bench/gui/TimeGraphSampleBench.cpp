// One sample of the time graph item (four appends, the mean window moved, four means computed and
// written to the document) on four full curves of 10,000 points, against four plain ring buffers
// that append the same values and sum their y for the means.
#include "GuiBenchRatios.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/values/PropertyMap.h"
#include "items/ControlItemFactory.h"
#include "items/graphs/ControlItemTimeGraph.h"
#include "items/graphs/XYGraphWithMeanValue.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// Equals the 5,000 s window divided by the 0.5 s sampling rate set in the scene. The three belong
// together: the scene's constructor keeps sampling until a curve holds this many points.
constexpr unsigned kPoints = 10000;
constexpr unsigned kCurves = ControlItemTimeGraph::kCurveCount;
// The first of a run of ids: curve k reads its value from kValueId + k and writes its mean to
// kMeanId + k, so the second curve uses 0x60002 and 0xD0032.
constexpr uint32_t kValueId = 0x60001;
constexpr uint32_t kMeanId = 0xD0031;
constexpr uint32_t kControlId = 0xD0020;
constexpr uint32_t kWindowId = 0xD0021;

wxFrame* BenchFrame()
{
    // Created on the first call and then shared, never deleted here, so the item's parent window
    // stays valid for the whole run.
    static wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "time graph bench", wxPoint(0, 0), wxSize(800, 300));
    return frame;
}

// A window of 5,000 s sampled every 0.5 s: 10,000 points, all of them in the mean window.
struct TimeGraphScene
{
    TimeGraphScene() : document(std::make_unique<InverterDocument>())
    {
        auto& parameters = document->GetParameters();
        const auto set = [&](uint32_t id, const char* key, const wxVariant& value)
        { parameters.CreateAndSetProperty(static_cast<int32_t>(id), key, value, SetMode::AssignOrAdd); };
        set(kControlId, "value", wxVariant(true));
        set(kWindowId, "value", wxVariant(5000.0));
        // The item gets its parameters as text, with ids in hexadecimal: the control id becomes
        // "0xD0020".
        PropertyMap properties;
        properties.SetString("idControl", wxString::Format("0x%X", kControlId));
        properties.SetString("idTime", wxString::Format("0x%X", kWindowId));
        properties.SetString("samplingRate", "0.5");
        for (unsigned k = 0; k < kCurves; ++k)
        {
            set(kValueId + k, "value", wxVariant(10.0 * k + 1));
            set(kValueId + k, "scale_lo", wxVariant(-100.0));
            set(kValueId + k, "scale_hi", wxVariant(100.0));
            set(kMeanId + k, "value", wxVariant(0.0));
            // The keys count from one while k counts from zero: k = 0 gives "id1" = "0x60001" and
            // "idmean1" = "0xD0031".
            properties.SetString(wxString::Format("id%u", k + 1), wxString::Format("0x%X", kValueId + k));
            properties.SetString(wxString::Format("idmean%u", k + 1), wxString::Format("0x%X", kMeanId + k));
        }
        document->SetReady();
        // The cast gives null when the factory returns nothing or another type. The fill loop is
        // then skipped and the benchmark reports an error.
        item = dynamic_cast<ControlItemTimeGraph*>(CreateControlItem("TimeGraph", properties, document.get(),
                                                                     BenchFrame(), wxID_ANY, wxPoint(0, 0),
                                                                     wxSize(700, 160), 0, "ControlItem"));
        // Fills the curves before any timing, so the measured samples work on full curves and not
        // on growing ones.
        while (item && item->GetGraph()->GetCurve(kCurves - 1)->buffer.GetCount() < kPoints)
            Sample();
    }
    // As the document tells the item that the sample's values are in.
    void Sample()
    {
        // ProcessEvent runs the handlers before it returns, unlike a queued event, so the timed
        // loop contains the item's work.
        wxCommandEvent ready(wxEVT_COMMAND_ENTER, ControlItemTimeGraph::kSampleEventId);
        item->GetEventHandler()->ProcessEvent(ready);
    }
    std::unique_ptr<InverterDocument> document;
    ControlItemTimeGraph* item = nullptr;
};

void BM_TimeGraphSample(benchmark::State& state)
{
    // Static because the library may call this function several times while it looks for an
    // iteration count; the 10,000 filling samples are then taken once, outside the timed loop.
    static TimeGraphScene scene;
    if (!scene.item || !scene.item->IsOk() || scene.item->IsPaused())
    {
        state.SkipWithError("time graph item not sampling");
        return;
    }
    for (auto _ : state)
        scene.Sample();
    state.counters["points"] = scene.item->GetGraph()->GetCurve(0)->buffer.GetCount();
    state.counters["capacity"] = scene.item->GetGraph()->GetCurve(0)->buffer.GetCapacity();
}
BENCHMARK(BM_TimeGraphSample)->Unit(benchmark::kMicrosecond);

// A ring of (x, y) pairs that drops its oldest pair when full.
struct PlainRing
{
    std::vector<double> x = std::vector<double>(kPoints);
    std::vector<double> y = std::vector<double>(kPoints);
    unsigned start = 0;
    unsigned count = 0;

    void Append(double newX, double newY)
    {
        // While the ring fills, start is 0 and the slot is count. When full, the slot equals
        // start, the oldest pair: with start = 9999 it is (9999 + 10000) % 10000 = 9999, and start
        // then wraps to 0.
        const unsigned slot = (start + count) % kPoints;
        x[slot] = newX;
        y[slot] = newY;
        if (count < kPoints)
            ++count;
        else
            start = (start + 1) % kPoints;
    }
    double Mean() const
    {
        double sum = 0.0;
        // Walks the slots in storage order, which a sum allows. Before the ring is full the pairs
        // lie in slots 0 to count - 1, so no unused slot is read.
        for (unsigned i = 0; i < count; ++i)
            sum += y[i];
        return count ? sum / count : 0.0;
    }
};

void BM_PlainRingSample(benchmark::State& state)
{
    std::vector<PlainRing> rings(kCurves);
    const auto origin = std::chrono::steady_clock::now();
    // Time since the start as a fraction of 5,000 s.
    const auto elapsed = [&]
    { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count() / 5000.0; };
    for (unsigned i = 0; i < kPoints; ++i)
        for (unsigned k = 0; k < kCurves; ++k)
            rings[k].Append(elapsed(), 10.0 * k + 1);
    double means[kCurves] = {};
    for (auto _ : state)
    {
        // Read once per sample, so the four curves share one x.
        const double x = elapsed();
        for (unsigned k = 0; k < kCurves; ++k)
            rings[k].Append(x, 10.0 * k + 1);
        for (unsigned k = 0; k < kCurves; ++k)
            means[k] = rings[k].Mean();
        // Keeps the compiler from dropping the sums, whose results are not used otherwise.
        benchmark::DoNotOptimize(means);
    }
}
BENCHMARK(BM_PlainRingSample)->Unit(benchmark::kMicrosecond);

// The initialiser makes the call at program start; both names must match the registered
// benchmarks.
const bool kRatios = AddGuiBenchRatio("BM_TimeGraphSample", "BM_PlainRingSample", 2.0);
} // namespace
