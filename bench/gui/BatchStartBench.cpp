// Start-up of the program in batch mode up to its first idle (the line "Switch to batch mode")
// against a plain wx program that shows a frame and prints a line at its first idle.
#include "GuiBenchRatios.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
std::string BesideBench(const char* name)
{
    return wxFileName(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(), name)
        .GetFullPath()
        .ToStdString();
}

// Starts the command and times the arrival of its first output line; the run then ends.
void TimeFirstLine(benchmark::State& state, const std::string& command, const std::string& line)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        FILE* child = popen(command.c_str(), "r");
        if (!child)
        {
            state.SkipWithError("cannot start the program");
            return;
        }
        char buffer[256] = {};
        const bool got = std::fgets(buffer, sizeof buffer, child) != nullptr;
        const auto end = std::chrono::steady_clock::now();
        pclose(child);
        if (!got || std::string(buffer).rfind(line, 0) != 0)
        {
            state.SkipWithError("unexpected first line");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_BatchModeFirstIdle(benchmark::State& state)
{
    // A private configuration folder: the run leaves the user's configuration alone.
    char folder[] = "/tmp/drevan-bench-XXXXXX";
    if (!mkdtemp(folder))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    TimeFirstLine(state,
                  "XDG_CONFIG_HOME='" + std::string(folder) + "' '" + BesideBench("DREVANpc") +
                      "' -b -q 2>/dev/null",
                  "Switch to batch mode");
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}
BENCHMARK(BM_BatchModeFirstIdle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PlainFrameFirstIdle(benchmark::State& state)
{
    TimeFirstLine(state, "'" + BesideBench("drevan_first_idle_frame") + "' 2>/dev/null", "first idle");
}
BENCHMARK(BM_PlainFrameFirstIdle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

const bool kRatio = AddGuiBenchRatio("BM_BatchModeFirstIdle/iterations:5/manual_time",
                                     "BM_PlainFrameFirstIdle/iterations:5/manual_time", 3.0);
} // namespace
