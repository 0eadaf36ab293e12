// The document's parameter file against what it is made of: a 1,000-parameter file saved and
// loaded by the document, and the same payload deflated and inflated with zlib directly plus one
// parse of its XML text. Runs on a console application; the toolkit is never initialised.
#include "app/document/InverterDocument.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/system/Utf16Text.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/values/VariantConversion.h"
#include "support/FakeDefinitionAccess.h"
#include "support/RecordingDeviceServices.h"

#include "BestTime.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <time.h>
#include <unistd.h>

namespace
{
// One filled document is saved before the timing, and the XML text read back from that file
// becomes the payload for zlib and the parser, so both sides handle the same content. Each
// iteration then times five steps on their own: load needs the file that save has just written,
// and inflate needs the size that deflate reported. The counters come from the best time kept for
// each step, not from the benchmark library's own clock.
constexpr int kParameterCount = 1000;

// Gives each of the ids 0x20000 to 0x203E7 the same twelve properties. Most of them vary with the
// index, so the saved text is not one entry repeated a thousand times.
void Fill(InverterDocument& document)
{
    auto& objects = document.GetParameters();
    for (int i = 0; i < kParameterCount; ++i)
    {
        const int32_t id = 0x20000 + i;
        auto set = [&](const char* name, const wxVariant& value)
        { objects.CreateAndSetProperty(id, name, value, SetMode::AssignOrAdd); };
        set("value", i * 0.125);
        set("value_2", i * 0.5);
        set("unit", wxString("rpm"));
        set("prec", MakeLongVariant(i % 4));
        set("limit_lo", -1000.0);
        set("limit_hi", 1000.0);
        set("group", MakeLongVariant(i % 30));
        set("ucsel", MakeLongVariant(0));
        set("group_index", MakeLongVariant(i));
        set("def_name", wxString::Format("Parameter %d", i));
        set("pwl_rd", MakeLongVariant(i % 5));
        set("pwl_wr", MakeLongVariant(i % 5 + 1));
    }
}

// "ratio": the best save plus the best load over the best deflate plus inflate plus parse, in CPU
// time; "ratio_wall" the same in wall time. The goal is at most 2.
void ParameterFileVsZlibAndParse(benchmark::State& state)
{
    // Static, so the library is initialised on the first call and stays up until the process ends,
    // after the documents below are gone.
    static wxInitializer wx;
    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    qzx::MessageRecorder messages;
    services.accessLevel = 3;
    InverterDocument document;
    Fill(document);
    // The process id in the name keeps two benchmark processes running at once from overwriting
    // each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("drevan-bench-" + std::to_string(getpid()) + ".dv"))
            .string();
    FileKind kind;
    InitParameterFileKind(kind);
    // This untimed save has to come first, because the payload below is read from the file it
    // writes.
    if (!document.SaveParameterFile(path))
    {
        state.SkipWithError("the parameter file cannot be saved");
        return;
    }
    qzxEncodedXMLFile file(kind);
    file.Load(path);
    const wxString text = file.root.ToString();
    // FF FE is the byte order mark of little-endian UTF-16.
    const std::string payload = "\xFF\xFE" + qzx::ToUtf16LE(text);

    Best save, load, deflate, inflate, parse;
    // compressBound gives the largest size deflate can need for this input, so the output always
    // fits. Both buffers are allocated here to keep allocation out of the timed steps.
    std::string packed(compressBound(payload.size()), '\0'), unpacked(payload.size(), '\0');
    for (auto _ : state)
    {
        // A fresh document each time, so that the object count compared below can only come from
        // this load. If the save fails, the load is not tried.
        InverterDocument loaded;
        const bool ok = save.Time([&] { return document.SaveParameterFile(path); }) &&
                        load.Time([&] { return loaded.LoadParameterFile(path, kind); });
        if (!ok || loaded.GetParameters().GetCount() != document.GetParameters().GetCount())
        {
            state.SkipWithError("parameter file round trip failed");
            // Leaves the loop instead of returning, so that the file is still removed below.
            break;
        }
        // zlib reads these as buffer capacities and overwrites them with the real sizes, so they
        // must be set again in each iteration.
        uLongf packedSize = packed.size(), unpackedSize = unpacked.size();
        deflate.Time(
            [&]
            {
                return compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                                 reinterpret_cast<const Bytef*>(payload.data()), payload.size(),
                                 Z_DEFAULT_COMPRESSION) == Z_OK;
            });
        inflate.Time(
            [&]
            {
                return ::uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize,
                                    reinterpret_cast<const Bytef*>(packed.data()), packedSize) == Z_OK;
            });
        parse.Time([&] { return !XMLNode::ParseString(text).IsEmpty(); });
        benchmark::DoNotOptimize(unpacked.data());
    }
    std::remove(path.c_str());
    const auto ms = [](double seconds) { return benchmark::Counter(seconds * 1e3); };
    state.counters["payload_MB"] = payload.size() / 1e6;
    state.counters["save_ms"] = ms(save.best.cpu);
    state.counters["load_ms"] = ms(load.best.cpu);
    state.counters["deflate_ms"] = ms(deflate.best.cpu);
    state.counters["inflate_ms"] = ms(inflate.best.cpu);
    state.counters["parse_ms"] = ms(parse.best.cpu);
    // For example, save 6 ms and load 4 ms over deflate 3, inflate 1 and parse 4 ms give 10 / 8 =
    // 1.25.
    const double baseCpu = deflate.best.cpu + inflate.best.cpu + parse.best.cpu;
    const double baseWall = deflate.best.wall + inflate.best.wall + parse.best.wall;
    state.counters["ratio"] = baseCpu > 0 ? (save.best.cpu + load.best.cpu) / baseCpu : 0;
    state.counters["ratio_wall"] = baseWall > 0 ? (save.best.wall + load.best.wall) / baseWall : 0;
}
// The fixed count means each best time is picked from at most 20 tries.
BENCHMARK(ParameterFileVsZlibAndParse)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace
