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

struct RunTimes
{
    double wall = 0;
    double cpu = 0;
};

// Keeps every run's wall and CPU time per iteration besides printing it; of repetitions, the
// median.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((single || median) && run.iterations > 0)
                times[run.run_name.str()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, RunTimes> times;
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
        if (measured == reporter.times.end() || yardstick == reporter.times.end() ||
            yardstick->second.wall <= 0)
            continue;
        const double wall = measured->second.wall / yardstick->second.wall;
        const double cpu = yardstick->second.cpu > 0 ? measured->second.cpu / yardstick->second.cpu : 0;
        std::printf("%-40s %6.2fx wall %6.2fx CPU %s (goal <= %.1fx)%s\n", ratio.benchmark.c_str(), wall, cpu,
                    ratio.yardstick.c_str(), ratio.goal,
                    wall <= ratio.goal && cpu <= ratio.goal ? "" : "  ABOVE GOAL");
    }
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
