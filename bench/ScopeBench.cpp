#include "app/core/FileKind.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "support/TestEnvironment.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cmath>
#include <cstring>
#include <vector>

// A full recording as the oscilloscope windows ask for it: 4 channels x 393,216 samples, 2 ms apart.
namespace
{
constexpr uint32_t kChannels = 4;
constexpr uint32_t kSamples = 393216;
constexpr uint64_t kT0 = 133000000000000000ULL;
constexpr uint64_t kPeriod = 20000; // 2 ms in file-time units

uint64_t g_clock = kT0;
uint64_t BenchClock()
{
    return g_clock += kPeriod;
}

// The store's words for n samples: a sine, a ramp, a square wave and noise-like values.
const std::vector<uint64_t>& Words()
{
    static const std::vector<uint64_t> words = []
    {
        std::vector<uint64_t> w(size_t(kSamples) * (kChannels + 1));
        for (uint32_t n = 0; n < kSamples; ++n)
        {
            uint64_t* record = w.data() + size_t(n) * (kChannels + 1);
            const double values[kChannels] = {std::sin(n * 0.001) * 3000.0, n * 0.01,
                                              (n / 500) % 2 ? 12.5 : -3.0, std::fmod(n * 7.31, 17.0) - 8.0};
            record[0] = kT0 + n * kPeriod;
            std::memcpy(record + 1, values, sizeof values);
        }
        return w;
    }();
    return words;
}

struct Recording
{
    qz::ScopeRawData raw;
    ScopeDisplayData display;

    explicit Recording(bool online) : raw(kChannels, kSamples, online), display(raw)
    {
        raw.ResetChannelIds(-1);
        for (uint32_t slot = 0; slot < kChannels; ++slot)
            display.SetChannelId(slot, int32_t(0x90001 + slot));
        raw.SetClock(BenchClock);
        display.SetSize(1200, 600);
    }
    // Fills the store directly with the first n samples.
    void Fill(uint32_t n)
    {
        display.ClearData();
        std::memcpy(raw.GetStore().GetData(), Words().data(), size_t(n) * (kChannels + 1) * 8);
        raw.GetStore().SetWrittenCount(n);
        g_clock = kT0 + n * kPeriod;
    }
    void AddOnePoll()
    {
        std::vector<double> values{1.0, 2.0, 3.0, 4.0};
        raw.AddRecord(values);
    }
};

void ScopeFullConversion(benchmark::State& state)
{
    Recording rec(false);
    rec.Fill(kSamples);
    rec.display.SetAutoscale(state.range(0) != 0);
    for (auto _ : state)
    {
        rec.display.ResetConversion();
        benchmark::DoNotOptimize(rec.display.Update());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(ScopeFullConversion)->Arg(0)->Arg(1)->ArgName("autoscale")->Unit(benchmark::kMillisecond);

// One poll's record arrives in the receive ring and is converted, the store nearly full.
void ScopeIncrementalUpdate(benchmark::State& state)
{
    Recording rec(true);
    const uint32_t start = kSamples - 100000;
    rec.Fill(start);
    rec.display.Update();
    for (auto _ : state)
    {
        if (rec.raw.GetStoredCount() >= kSamples)
        {
            state.PauseTiming();
            rec.Fill(start);
            rec.display.Update();
            state.ResumeTiming();
        }
        rec.AddOnePoll();
        benchmark::DoNotOptimize(rec.display.Update());
    }
}
BENCHMARK(ScopeIncrementalUpdate);

// Rolling mode with a full store: each poll's record pushes the oldest one out, so the store and
// the point rows move and every x is recomputed.
void ScopeRollingUpdate(benchmark::State& state)
{
    Recording rec(true);
    rec.display.SetRolling(true);
    rec.display.SetWindow(1e9);
    rec.Fill(kSamples);
    rec.display.Update();
    for (auto _ : state)
    {
        rec.AddOnePoll();
        benchmark::DoNotOptimize(rec.display.Update());
    }
}
BENCHMARK(ScopeRollingUpdate)->Unit(benchmark::kMillisecond);

void ScopeCsvExport(benchmark::State& state)
{
    Recording rec(false);
    rec.Fill(kSamples);
    for (auto _ : state)
        benchmark::DoNotOptimize(rec.display.ExportCsv(";", "\""));
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(ScopeCsvExport)->Unit(benchmark::kMillisecond);

wxString ScopeXml(const ScopeDisplayData& display)
{
    XMLNode root = XMLNode::CreateRoot("Device");
    WriteScopeFile(display, root);
    return root.ToString();
}

// The XML form alone: elements and the sample words, written to text and read back.
void ScopeXmlWrite(benchmark::State& state)
{
    Recording rec(false);
    rec.Fill(kSamples);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScopeXml(rec.display));
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(ScopeXmlWrite)->Unit(benchmark::kMillisecond);

void ScopeXmlRead(benchmark::State& state)
{
    Recording rec(false);
    rec.Fill(kSamples);
    const wxString xml = ScopeXml(rec.display);
    qz::ScopeRawData raw;
    ScopeDisplayData loaded(raw);
    for (auto _ : state)
    {
        if (!ReadScopeFile(loaded, XMLNode::ParseString(xml, "Device")))
            state.SkipWithError("scope XML not read");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(ScopeXmlRead)->Unit(benchmark::kMillisecond);

FileKind ScopeKind()
{
    FileKind header;
    InitScopeFileKind(header);
    return header;
}

// The scope file on disk: the XML inside an encoded file of the scope kind.
bool SaveScopeFile(const ScopeDisplayData& display, const wxString& path)
{
    qzxEncodedXMLFile file(ScopeKind());
    WriteScopeFile(display, file.root);
    return file.Save(path).code == 0;
}

// A full recording and a temporary folder for its file.
struct ScopeFileCase
{
    Recording rec{false};
    std::string folder = testsupport::MakeTempDir("drevan-bench");
    wxString path = folder + "/recording.invscope";

    ScopeFileCase()
    {
        static wxInitializer wx;
        rec.Fill(kSamples);
    }
    ~ScopeFileCase() { testsupport::RemoveTree(folder); }
};

void ScopeFileSave(benchmark::State& state)
{
    ScopeFileCase c;
    for (auto _ : state)
    {
        if (!SaveScopeFile(c.rec.display, c.path))
            state.SkipWithError("scope file not saved");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(ScopeFileSave)->Unit(benchmark::kMillisecond);

void ScopeFileLoad(benchmark::State& state)
{
    ScopeFileCase c;
    SaveScopeFile(c.rec.display, c.path);
    qz::ScopeRawData raw;
    ScopeDisplayData loaded(raw);
    for (auto _ : state)
    {
        qzxEncodedXMLFile file(ScopeKind());
        if (file.Load(c.path).code != 0 || !ReadScopeFile(loaded, file.root))
            state.SkipWithError("scope file not loaded");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(ScopeFileLoad)->Unit(benchmark::kMillisecond);
} // namespace
