// The parameter grid against a bare wxGrid over a minimal table showing the same texts: the first
// screen of the administration mode and a burst of value notifications.
#include "GuiBenchRatios.h"

#include "app/document/InverterDocument.h"
#include "params/ParameterGrid.h"
#include "support/RecordingDeviceServices.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Spread over 40 rows, a burst touches each row 15 times.
constexpr int kBurst = 600;

wxFrame* BenchFrame()
{
    static wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid bench", wxPoint(0, 0), wxSize(1100, 700));
    // The frame must be visible, because Refresh and Update paint nothing in a hidden window.
    if (!frame->IsShown())
        frame->Show();
    return frame;
}

// A document of parameters 0x20000 + i.
std::unique_ptr<InverterDocument> MakeDocument(int count)
{
    auto document = std::make_unique<InverterDocument>();
    auto& vector = document->GetParameters();
    for (int i = 0; i < count; ++i)
    {
        const int32_t id = 0x20000 + i;
        // Creates the parameter along with its label; the calls below then add to an existing
        // entry.
        vector.CreateAndSetProperty(id, "label", wxVariant(wxString::Format("Parameter %d", i)),
                                    SetMode::AssignOrAdd);
        // Whole numbers are passed as long, since an int would fit several wxVariant constructors
        // equally well. For i = 1235 the texts come from "12.35", group 12, index 35 and value 335
        // / 7 = 47.86; as 1235 is divisible by 5, value_2 is 1 higher, while four out of five
        // parameters have equal values.
        const auto set = [&](const char* key, const wxVariant& value)
        { vector.SetProperty(id, key, value, SetMode::AssignOrAdd); };
        set("drevan_id", wxString::Format("%d.%02d", i / 100, i % 100));
        set("filter_group", long(i / 100));
        set("group_index", long(i % 100));
        set("index", long(i));
        set("pwl_wr", 2L);
        set("status", long(i % 3));
        set("unit", "V");
        set("prec", 2L);
        set("limit_lo", -1000.0);
        set("limit_hi", 1000.0);
        set("value", double(i % 900) / 7);
        set("value_2", double(i % 900) / 7 + (i % 5 == 0 ? 1 : 0));
    }
    return document;
}

// Texts only, as the plainest table shows them.
class BareTable : public wxGridTableBase
{
public:
    // Takes its arguments by value, so each table holds its own copy and the scene may reorder its
    // cells afterwards.
    BareTable(std::vector<std::vector<wxString>> cells, std::vector<wxString> labels)
        : m_cells(std::move(cells)), m_labels(std::move(labels))
    {
    }
    int GetNumberRows() override { return static_cast<int>(m_cells.size()); }
    int GetNumberCols() override { return static_cast<int>(m_labels.size()); }
    wxString GetValue(int row, int col) override { return m_cells[row][col]; }
    // Edits are dropped: the table is for display only.
    void SetValue(int, int, const wxString&) override {}
    wxString GetColLabelValue(int col) override { return m_labels[col]; }

private:
    std::vector<std::vector<wxString>> m_cells;
    std::vector<wxString> m_labels;
};

struct Scene
{
    // The parameter grid is filled first and its displayed texts are then read back cell by cell,
    // which is what makes the bare grid show the same content.
    explicit Scene(int count, const wxString& name = "bench") : document(MakeDocument(count))
    {
        grid = new ParameterGrid(BenchFrame(), name);
        grid->SetSize(0, 0, 1100, 340);
        grid->SetModeParAdmin(-1, document.get());
        for (int row = 0; row < grid->GetNumberRows(); ++row)
        {
            std::vector<wxString> line;
            for (int col = 0; col < grid->GetNumberCols(); ++col)
                line.push_back(grid->GetCellValue(row, col));
            cells.push_back(line);
        }
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            labels.push_back(grid->GetColLabelValue(col));
        // Placed at y = 350, below the first grid's 340 pixels, so neither grid hides the other
        // and both really paint.
        bare = new wxGrid(BenchFrame(), wxID_ANY, wxPoint(0, 350), wxSize(1100, 340));
        bare->SetRowLabelSize(0);
        // The true hands the table to the grid, which deletes it when the next one is set.
        bare->SetTable(new BareTable(cells, labels), true, wxGrid::wxGridSelectCells);
    }
    std::unique_ptr<InverterDocument> document;
    // Both grids are children of the bench frame. Scene itself does not destroy them, which suits
    // the scenes kept for the whole run.
    ParameterGrid* grid;
    wxGrid* bare;
    std::vector<std::vector<wxString>> cells;
    std::vector<wxString> labels;
};

// One scene per row count. Indexing the map adds an empty pointer for a new count, and the scene
// is built then; later calls reuse it, so set-up is not repeated for each benchmark.
Scene& GetScene(int count)
{
    static std::map<int, std::unique_ptr<Scene>> scenes;
    auto& scene = scenes[count];
    if (!scene)
        scene = std::make_unique<Scene>(count);
    return *scene;
}

// Refresh only marks the window as invalid. Update paints it before returning, which puts the
// painting inside the measured time.
void Paint(wxWindow* window)
{
    window->Refresh();
    window->Update();
}

void BM_ParameterGridFirstScreen(benchmark::State& state)
{
    Scene& scene = GetScene(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // Loads the document into the grid again in each iteration, so the time covers filling the
        // grid and painting it.
        scene.grid->SetModeParAdmin(-1, scene.document.get());
        Paint(scene.grid);
    }
}
BENCHMARK(BM_ParameterGridFirstScreen)
    ->Arg(500)
    ->Arg(5000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareGridFirstScreen(benchmark::State& state)
{
    Scene& scene = GetScene(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // The counterpart of SetModeParAdmin: a new table with a copy of every text. That copy is
        // part of the yardstick's time.
        scene.bare->SetTable(new BareTable(scene.cells, scene.labels), true, wxGrid::wxGridSelectCells);
        Paint(scene.bare);
    }
}
BENCHMARK(BM_BareGridFirstScreen)
    ->Arg(500)
    ->Arg(5000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_ParameterGridNotifications(benchmark::State& state)
{
    Scene& scene = GetScene(5000);
    for (auto _ : state)
    {
        // Posted as the document posts them (its own search of its listeners is not the grid's).
        for (int i = 0; i < kBurst; ++i)
        {
            wxCommandEvent notification(wxEVT_COMMAND_ENTER, ParameterGrid::ID_VALUE_NOTIFY);
            // Names one of the first 40 parameters, by the ids MakeDocument gave them.
            notification.SetInt(0x20000 + i % 40);
            // Queues a copy of the event; the grid handles nothing yet.
            wxPostEvent(scene.grid, notification);
        }
        // No event loop runs during the benchmarks, so the queue has to be emptied here. The
        // Update after it then paints whatever the handlers invalidated.
        wxTheApp->ProcessPendingEvents();
        scene.grid->Update();
    }
}
BENCHMARK(BM_ParameterGridNotifications)->Unit(benchmark::kMillisecond);

void BM_BareGridRefreshBlocks(benchmark::State& state)
{
    Scene& scene = GetScene(5000);
    const int lastCol = scene.bare->GetNumberCols() - 1;
    for (auto _ : state)
    {
        // The same 600 touches of 40 rows as in the notifications. RefreshBlock only invalidates,
        // so overlapping areas are painted together in the one Update.
        for (int i = 0; i < kBurst; ++i)
            scene.bare->RefreshBlock(i % 40, 0, i % 40, lastCol);
        scene.bare->Update();
    }
}
BENCHMARK(BM_BareGridRefreshBlocks)->Unit(benchmark::kMillisecond);

// Sorting by label clicks in the administration mode (level 5): 5,000 rows ordered by number and
// back by index, each to the repainted first screen; the bare grid sorts the same texts and repaints.
struct SortScene : Scene
{
    // Does not use GetScene, because sorting changes the row order that the other benchmarks rely
    // on. The column numbers hold for the bare grid too, as its cells were copied column by
    // column.
    SortScene() : Scene(5000, "sortbench")
    {
        numberCol = grid->FindColumn("drevan_id");
        indexCol = grid->FindColumn("index");
    }
    // Each benchmark call builds a scene of its own, so its windows must go with it. This body
    // runs before the base's members are released, so the grid is gone before its document.
    ~SortScene()
    {
        grid->Destroy();
        bare->Destroy();
    }
    void Click(int col)
    {
        // Row -1 marks a click on a column label. The event is processed at once, so the sort is
        // finished before Paint.
        wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, col);
        grid->ProcessWindowEvent(click);
        Paint(grid);
    }
    void BareSort(int col, bool numeric)
    {
        // Sorts the scene's cells in place, so each sort starts from the order the previous one
        // left. Rows with equal keys keep their order.
        std::stable_sort(cells.begin(), cells.end(),
                         [col, numeric](const std::vector<wxString>& a, const std::vector<wxString>& b)
                         {
                             if (!numeric)
                                 return a[col] < b[col];
                             // Compared as numbers, because as text "10" would come before "9".
                             long x = 0, y = 0;
                             a[col].ToLong(&x);
                             b[col].ToLong(&y);
                             return x < y;
                         });
        bare->SetTable(new BareTable(cells, labels), true, wxGrid::wxGridSelectCells);
        Paint(bare);
    }

    int numberCol = -1;
    int indexCol = -1;
};

void BM_ParameterGridSortByLabel(benchmark::State& state)
{
    // Declared before the scene, with the level already set, so the grid is built under level 5
    // and the services outlive it.
    testsupport::RecordingDeviceServices services;
    services.accessLevel = 5;
    SortScene scene;
    for (auto _ : state)
    {
        // One iteration is two sorts and two repaints, as in the bare benchmark.
        scene.Click(scene.numberCol);
        scene.Click(scene.indexCol);
    }
}
BENCHMARK(BM_ParameterGridSortByLabel)->Unit(benchmark::kMillisecond);

void BM_BareGridSort(benchmark::State& state)
{
    // Set up as for the parameter grid, so that the scene's texts are read under the same
    // conditions.
    testsupport::RecordingDeviceServices services;
    services.accessLevel = 5;
    SortScene scene;
    for (auto _ : state)
    {
        // The number column, such as "12.35", is ordered as text and the index column by value.
        scene.BareSort(scene.numberCol, false);
        scene.BareSort(scene.indexCol, true);
    }
}
BENCHMARK(BM_BareGridSort)->Unit(benchmark::kMillisecond);

// A run name carries the Arg and then "/process_time"; the last two pairs have neither. A goal
// holds only if wall and CPU time both meet it: 30 ms against 20 ms is 1.5x, within 2.0.
const bool kRatios = AddGuiBenchRatio("BM_ParameterGridFirstScreen/500/process_time",
                                      "BM_BareGridFirstScreen/500/process_time", 2.0) &&
                     AddGuiBenchRatio("BM_ParameterGridFirstScreen/5000/process_time",
                                      "BM_BareGridFirstScreen/5000/process_time", 2.0) &&
                     AddGuiBenchRatio("BM_ParameterGridNotifications", "BM_BareGridRefreshBlocks", 4.0) &&
                     AddGuiBenchRatio("BM_ParameterGridSortByLabel", "BM_BareGridSort", 4.0);
} // namespace
