// The Batch Log's full refill of 10,000 console lines against a bare report-mode list control that
// is given the same strings.
#include "GuiBenchRatios.h"

#include "common.wx/base/system/ConsoleOutput.h"
#include "frames/MainPanelConsole.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

namespace
{
// Both benchmarks work on the same console history and under the same frame, each with its own
// child control that is destroyed afterwards. The history is filled once, before the timed loops,
// and each iteration fills the control anew.
constexpr size_t kLines = 10000;

wxFrame* BenchFrame()
{
    // Created on first use, when the application is already running, and then shared by both
    // benchmarks.
    static wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "batch log bench", wxPoint(0, 0), wxSize(900, 600));
    if (!frame->IsShown())
        frame->Show();
    return frame;
}

// Fills the console history to 10,000 lines once; every tenth an error line.
void FillHistory()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    // Lines already in the history count: with 200 present, 9,800 are added.
    for (size_t i = GetConsoleLines().size(); i < kLines; ++i)
        if (i % 10 == 0)
            WriteConsoleError(wxString::Format("E131 step %zu failed", i));
        else
            WriteConsoleLine(wxString::Format("Step %zu: parameter file written to the drive", i));
}

void BM_BatchLogFillList(benchmark::State& state)
{
    FillHistory();
    auto* panel = new MainPanelConsole(BenchFrame(), "console");
    for (auto _ : state)
    {
        panel->FillList();
        benchmark::DoNotOptimize(panel->GetList()->GetItemCount());
    }
    panel->Destroy();
}
BENCHMARK(BM_BatchLogFillList)->Unit(benchmark::kMillisecond);

void BM_BareListFill(benchmark::State& state)
{
    FillHistory();
    // Fetched before the loop, so that only the control's work is timed.
    const wxArrayString lines = GetConsoleLines();
    auto* list = new wxListCtrl(BenchFrame(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->InsertColumn(0, wxEmptyString);
    for (auto _ : state)
    {
        // Clearing belongs to the timed work, since otherwise the list would grow with each
        // iteration.
        list->DeleteAllItems();
        for (size_t i = 0; i < lines.size(); ++i)
            list->InsertItem(static_cast<long>(i), lines[i]);
        benchmark::DoNotOptimize(list->GetItemCount());
    }
    list->Destroy();
}
BENCHMARK(BM_BareListFill)->Unit(benchmark::kMillisecond);

const bool s_registered = AddGuiBenchRatio("BM_BatchLogFillList", "BM_BareListFill", 1.5);
} // namespace
