/*
 * Compares saving and loading a parameter list through WriteEncodedFile and ReadEncodedFile with
 * compressing and uncompressing the same text in zlib alone. The text is built once before the
 * loop. Each repetition then runs save, load, compress and uncompress in that order, because load
 * needs the file that save wrote and uncompress needs the bytes that compress left in the shared
 * buffer. One Best per step keeps its smallest times, and the counters are worked out from these
 * after the loop, apart from the time the framework reports per iteration.
 */
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/system/Utf16Text.h"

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
// A parameter list of 5,000 objects as the parameter files hold it.
wxString ParameterListText()
{
    wxString text =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Device type=\"Parameter\">\n<parameterlist>\n";
    // The values vary with i so that the text does not merely repeat one block. For i = 250 the id
    // is #000200fa, value 31.25, value_2 125, value_def 50, label "P2.50 Parameter 250", prec 2,
    // pwl_rd 0 and pwl_wr 1.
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

// Writes and reads an encoded parameter file, then compresses and uncompresses the same UTF-16
// payload with zlib directly, each step timed on its own in every repetition. "ratio" is the best
// save plus the best load over the best compress plus the best uncompress, in CPU time;
// "ratio_wall" the same in wall time.
void EncodedParameterFileVsZlib(benchmark::State& state)
{
    // A function static, so wxWidgets is initialised once even if the framework calls this
    // function again, and stays up until the process ends.
    static wxInitializer wx;
    const wxString text = ParameterListText();
    // The byte-order mark of little-endian UTF-16 comes first.
    const std::string payload = "\xFF\xFE" + qzx::ToUtf16LE(text);
    // The process id in the name keeps two runs at the same time from overwriting each other's
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("drevan-bench-" + std::to_string(getpid()) + ".bin"))
            .string();
    qzxEncodedFileHeader header;
    header.kindTag = "PARA";

    Best save, load, compress, uncompress;
    // compressBound gives the worst-case compressed size, so compress2 cannot run out of room.
    // Both buffers are allocated and filled here so that the zlib steps are not charged for it.
    std::string packed(compressBound(payload.size()), '\0'), unpacked(payload.size(), '\0');
    for (auto _ : state)
    {
        wxString back;
        // A failed save skips the load through the &&. The comparison with the original text lies
        // outside both timed steps.
        const bool ok = save.Time([&] { return WriteEncodedFile(header, path, text).code == 0; }) &&
                        load.Time([&] { return ReadEncodedFile(header, path, back).code == 0; });
        if (!ok || back != text)
        {
            state.SkipWithError("encoded file round trip failed");
            break;
        }
        // zlib takes each size as the buffer's capacity and overwrites it with the number of bytes
        // produced, so both must be set anew in every repetition. After compress2, packedSize is
        // the input length for uncompress.
        uLongf packedSize = packed.size(), unpackedSize = unpacked.size();
        compress.Time(
            [&]
            {
                return compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                                 reinterpret_cast<const Bytef*>(payload.data()), payload.size(),
                                 Z_DEFAULT_COMPRESSION) == Z_OK;
            });
        uncompress.Time(
            [&]
            {
                // The leading :: is needed because the local Best named uncompress hides the zlib
                // function.
                return ::uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize,
                                    reinterpret_cast<const Bytef*>(packed.data()), packedSize) == Z_OK;
            });
        benchmark::DoNotOptimize(unpacked.data());
    }
    std::remove(path.c_str());
    const auto ms = [](double seconds) { return benchmark::Counter(seconds * 1e3); };
    state.counters["payload_MB"] = payload.size() / 1e6;
    state.counters["save_ms"] = ms(save.best.cpu);
    state.counters["load_ms"] = ms(load.best.cpu);
    state.counters["compress_ms"] = ms(compress.best.cpu);
    state.counters["uncompress_ms"] = ms(uncompress.best.cpu);
    // The two minima may come from different repetitions, since each step keeps its own best.
    const double zlibCpu = compress.best.cpu + uncompress.best.cpu;
    const double zlibWall = compress.best.wall + uncompress.best.wall;
    // With best times of 30 ms to save, 20 ms to load, 20 ms to compress and 5 ms to uncompress,
    // the ratio is 50 / 25 = 2. A zlib time of zero gives 0 instead of a division by zero.
    state.counters["ratio"] = zlibCpu > 0 ? (save.best.cpu + load.best.cpu) / zlibCpu : 0;
    state.counters["ratio_wall"] = zlibWall > 0 ? (save.best.wall + load.best.wall) / zlibWall : 0;
}
// The fixed count makes each minimum one over 20 repetitions, whatever the speed of the machine.
BENCHMARK(EncodedParameterFileVsZlib)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace
