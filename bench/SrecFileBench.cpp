#include "service/core/SrecFile.h"

#include "support/FileBytes.h"
#include "support/SrecSamples.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace
{
double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Reads and checks a 4 MB S37 file, then reads the same file line by line with std::getline;
// "ratio" is our time over getline's.
void SrecFileVsGetline(benchmark::State& state)
{
    testsupport::TempFolder folder;
    const std::string path = folder.File("firmware.s37");
    // 64 data bytes a record: 142 characters and CR LF a line, about 29,500 records to 4 MB.
    const std::string text = testsupport::SrecFileText(3, 29540, 64, 0x08000000, "\r\n");
    if (!testsupport::WriteFileBytes(path, text))
    {
        state.SkipWithError("cannot write the file");
        return;
    }
    const wxString wxPath = wxString::FromUTF8(path);

    double ours = 0, getline = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        SrecFile file;
        if (!file.Read(wxPath))
        {
            state.SkipWithError("the file was refused");
            break;
        }
        benchmark::DoNotOptimize(file.GetRecords().data());
        const auto middle = std::chrono::steady_clock::now();
        std::ifstream in(path, std::ios::binary);
        std::string line;
        size_t lines = 0;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
        const auto end = std::chrono::steady_clock::now();
        ours += Seconds(middle - start);
        getline += Seconds(end - middle);
    }
    state.counters["file_MB"] = text.size() / 1e6;
    state.counters["ours_ms"] = benchmark::Counter(ours * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["getline_ms"] = benchmark::Counter(getline * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = getline > 0 ? ours / getline : 0;
}
BENCHMARK(SrecFileVsGetline)->Unit(benchmark::kMillisecond);
} // namespace
