// Benchmarks that need a display: wx is started before the benchmarks run (under xvfb-run).
// After the run, each benchmark that names a yardstick prints its time as a multiple of it.
#include "GuiBenchRatios.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
class GuiBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Keeps every run's time per iteration besides printing it.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiBenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new GuiBenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const GuiBenchRatio& ratio : GuiBenchRatios())
    {
        const auto measured = reporter.times.find(ratio.benchmark);
        const auto yardstick = reporter.times.find(ratio.yardstick);
        if (measured == reporter.times.end() || yardstick == reporter.times.end() || yardstick->second <= 0)
            continue;
        const double factor = measured->second / yardstick->second;
        std::printf("%-40s %6.2fx %s (goal <= %.1fx)%s\n", ratio.benchmark.c_str(), factor,
                    ratio.yardstick.c_str(), ratio.goal, factor <= ratio.goal ? "" : "  ABOVE GOAL");
    }
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
