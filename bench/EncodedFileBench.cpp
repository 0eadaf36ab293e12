#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/system/Utf16Text.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// A parameter list of 5,000 objects as the parameter files hold it.
wxString ParameterListText()
{
    wxString text =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Device type=\"Parameter\">\n<parameterlist>\n";
    for (int i = 0; i < 5000; ++i)
    {
        text += wxString::Format("<parameter id=\"#%08x\">\n<property-map>\n", 0x20000 + i);
        text += wxString::Format("<property key=\"value\" type=\"double\" value=\"%g\"/>\n", i * 0.125);
        text += wxString::Format("<property key=\"value_2\" type=\"double\" value=\"%g\"/>\n", i * 0.5);
        text += wxString::Format("<property key=\"value_def\" type=\"double\" value=\"%d\"/>\n", i % 100);
        text +=
            wxString::Format("<property key=\"label\" type=\"string\" value=\"P%d.%02d Parameter %d\"/>\n",
                             i / 100, i % 100, i);
        text += "<property key=\"unit\" type=\"string\" value=\"rpm\"/>\n";
        text += wxString::Format("<property key=\"prec\" type=\"long\" value=\"%d\"/>\n", i % 4);
        text += "<property key=\"limit_lo\" type=\"double\" value=\"-1000\"/>\n";
        text += "<property key=\"limit_hi\" type=\"double\" value=\"1000\"/>\n";
        text += wxString::Format("<property key=\"pwl_rd\" type=\"long\" value=\"%d\"/>\n", i % 5);
        text += wxString::Format("<property key=\"pwl_wr\" type=\"long\" value=\"%d\"/>\n", i % 5 + 1);
        text += "</property-map>\n</parameter>\n";
    }
    return text + "</parameterlist>\n</Device>\n";
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Writes and reads an encoded parameter file, then compresses and uncompresses the same UTF-16
// payload with zlib directly; "ratio" is our time over zlib's.
void EncodedParameterFileVsZlib(benchmark::State& state)
{
    static wxInitializer wx;
    const wxString text = ParameterListText();
    const std::string payload = "\xFF\xFE" + qzx::ToUtf16LE(text);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("drevan-bench-" + std::to_string(getpid()) + ".bin"))
            .string();
    qzxEncodedFileHeader header;
    header.kindTag = "PARA";

    double ours = 0, zlib = 0;
    std::string packed(compressBound(payload.size()), '\0'), unpacked(payload.size(), '\0');
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        wxString back;
        if (WriteEncodedFile(header, path, text).code != 0 || ReadEncodedFile(header, path, back).code != 0 ||
            back.length() != text.length())
        {
            state.SkipWithError("encoded file round trip failed");
            break;
        }
        auto middle = std::chrono::steady_clock::now();
        uLongf packedSize = packed.size(), unpackedSize = unpacked.size();
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(payload.data()), payload.size(), Z_DEFAULT_COMPRESSION);
        uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize,
                   reinterpret_cast<const Bytef*>(packed.data()), packedSize);
        benchmark::DoNotOptimize(unpacked.data());
        auto end = std::chrono::steady_clock::now();
        ours += Seconds(middle - start);
        zlib += Seconds(end - middle);
    }
    std::remove(path.c_str());
    state.counters["payload_MB"] = payload.size() / 1e6;
    state.counters["ours_ms"] = benchmark::Counter(ours * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["zlib_ms"] = benchmark::Counter(zlib * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = zlib > 0 ? ours / zlib : 0;
}
BENCHMARK(EncodedParameterFileVsZlib)->Unit(benchmark::kMillisecond);
} // namespace
