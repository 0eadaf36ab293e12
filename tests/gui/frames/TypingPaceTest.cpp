// A typist's keys at a steady pace, on a desktop with a window manager: values typed 0, 5, 10, 20
// and 40 ms apart into a grid cell right after Return, the keypad's Enter or Tab ended the value
// before in the same cell, into the next cell after Return and Down, and into value fields one after
// the other. The keys come while the program handles the ones before, so an edit that waits for the
// window manager to move the keyboard loses some of them. Every value must arrive exactly, in the
// order typed, in the cell it was typed for: each confirmed edit, the grid and the document.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/PopupWindowCancelEvent.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/ToolkitLayout.h"
#include "gui/WindowManagerProcess.h"
#include "gui/frames/GridWindows.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr int kPaces[] = {0, 5, 10, 20, 40};

// A lost or misplaced key changes each value: a digit left out or moved makes another number.
const std::vector<std::string> kValues = {"258", "137", "309", "46", "215", "174", "93", "362"};

// The demo's numeric parameters in consecutive rows of the grid.
const char* const kRowNames[] = {"Jog frequency", "Fixed freq. 1", "Fixed freq. 2", "Fixed freq. 3"};

// The edits confirmed and cancelled, in their order, with the grid cell each was confirmed in.
class EditLog : public wxEventFilter
{
public:
    EditLog() { wxEvtHandler::AddFilter(this); }
    ~EditLog() override { wxEvtHandler::RemoveFilter(this); }
    EditLog(const EditLog&) = delete;
    EditLog& operator=(const EditLog&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == qzxEVT_POPUP_OK)
        {
            std::string entry = static_cast<PopupWindowOKEvent&>(event).GetValue().MakeString().utf8_string();
            if (grid && grid->GetGridCursorRow() >= 0)
                entry += " in " + std::to_string(grid->GetGridCursorRow());
            entries.push_back(entry);
        }
        else if (event.GetEventType() == qzxEVT_POPUP_CANCEL)
        {
            entries.push_back("cancelled");
        }
        return Event_Skip;
    }

    wxWeakRef<ParameterGrid> grid;
    std::vector<std::string> entries;
};

enum class Start
{
    kSameCellAfterReturn,
    kSameCellAfterKeypadEnter,
    kSameCellAfterTab,
    kNextCellAfterReturnAndDown
};

struct StartCase
{
    const char* name;
    Start start;
};

const StartCase kStarts[] = {
    {"SameCellAfterReturn", Start::kSameCellAfterReturn},
    {"SameCellAfterKeypadEnter", Start::kSameCellAfterKeypadEnter},
    {"SameCellAfterTab", Start::kSameCellAfterTab},
    {"NextCellAfterReturnAndDown", Start::kNextCellAfterReturnAndDown},
};

struct WindowCase
{
    const char* name;
    gridwindows::Window window;
};

const WindowCase kWindows[] = {
    {"Parameters", gridwindows::Window::kParameters},
    {"ParameterAdministration", gridwindows::Window::kParameterAdministration},
};

// The cases by their names in test listings.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

using Case = std::tuple<WindowCase, StartCase>;

class TypingPaceTest : public gridwindows::DesktopGridWindowsTestKit, public testing::WithParamInterface<Case>
{
protected:
    // The ids of the rows named, in their order.
    std::vector<uint32_t> RowIds(ParameterGrid* grid) const
    {
        std::vector<uint32_t> ids;
        for (const char* name : kRowNames)
            for (uint32_t id : grid->GetIds())
                if (document->GetString(id, "label", wxString()) == name)
                    ids.push_back(id);
        return ids;
    }

    // The cell in the grid's cursor with the grid holding the keyboard.
    static bool ReadyOn(ParameterGrid* grid, uint32_t id)
    {
        if (!paramtest::PutCursorOn(grid, id, "value"))
            return false;
        if (!HasRealFocus(grid))
            grid->SetFocus();
        return WaitFor([grid] { return HasRealFocus(grid) && !FindShownWindow<qzx::PopupWindow>(); });
    }

    double ValueOf(uint32_t id) const { return document->GetDouble(id, "value", NAN); }

    qzx::MessageRecorder messages;
};

std::string Joined(const std::vector<std::string>& entries)
{
    std::ostringstream out;
    for (const std::string& entry : entries)
        out << "[" << entry << "] ";
    return out.str();
}
} // namespace

TEST_P(TypingPaceTest, EveryValueArrivesInTheCellItWasTypedFor)
{
    const gridwindows::Window window = std::get<0>(GetParam()).window;
    const Start start = std::get<1>(GetParam()).start;
    ParameterFrame* opened = paramtest::OpenParameterFrame(frame, gridwindows::FrameCommand(window));
    ASSERT_NE(opened, nullptr);
    ParameterGrid* grid = opened->GetGrid();
    const std::vector<uint32_t> rows = RowIds(grid);
    ASSERT_EQ(rows.size(), std::size(kRowNames)) << "the demo lacks a row";
    for (const uint32_t id : rows)
        ASSERT_GE(document->GetDouble(id, "limit_hi", 0), 400.0) << "a value typed is out of range";
    EditLog log;
    log.grid = grid;
    for (const int pace : kPaces)
    {
        SCOPED_TRACE(std::to_string(pace) + " ms between keys");
        const bool nextCell = start == Start::kNextCellAfterReturnAndDown;
        const int end = start == Start::kSameCellAfterKeypadEnter ? WXK_NUMPAD_ENTER
                        : start == Start::kSameCellAfterTab       ? WXK_TAB
                                                                  : WXK_RETURN;
        // The cells each value is typed into, and what each holds at the end.
        std::vector<uint32_t> cells;
        std::vector<int> keys;
        std::vector<std::string> expected;
        const size_t count = nextCell ? rows.size() : kValues.size();
        for (size_t v = 0; v < count; ++v)
        {
            const std::string& value = kValues[(v + static_cast<size_t>(pace)) % kValues.size()];
            const uint32_t cell = nextCell ? rows[v] : rows[0];
            cells.push_back(cell);
            const std::vector<int> typed = KeysOf(value.c_str(), {end});
            keys.insert(keys.end(), typed.begin(), typed.end());
            if (nextCell && v + 1 < count)
                keys.push_back(WXK_DOWN);
            expected.push_back(value + " in " + std::to_string(grid->FindRow(cell)));
        }
        ASSERT_TRUE(ReadyOn(grid, cells.front()));
        log.entries.clear();
        PressRealKeysPaced(grid, keys, pace);
        const bool ended = WaitFor(
            [&]
            {
                if (log.entries.size() < expected.size() || FindShownWindow<qzx::PopupWindow>() ||
                    grid->IsCellEditControlEnabled())
                    return false;
                for (size_t v = 0; v < cells.size(); ++v)
                    if (ValueOf(cells[v]) !=
                            std::stod(kValues[(v + static_cast<size_t>(pace)) % kValues.size()]) &&
                        (nextCell || v + 1 == cells.size()))
                        return false;
                return true;
            });
        EXPECT_TRUE(ended) << "edits: " << Joined(log.entries);
        EXPECT_EQ(Joined(log.entries), Joined(expected));
        for (size_t v = 0; v < cells.size(); ++v)
        {
            if (!nextCell && v + 1 < cells.size())
                continue;
            const std::string& value = kValues[(v + static_cast<size_t>(pace)) % kValues.size()];
            EXPECT_EQ(ValueOf(cells[v]), std::stod(value)) << "row " << grid->FindRow(cells[v]);
            EXPECT_TRUE(grid->GetCellValue(grid->FindRow(cells[v]), grid->FindColumn("value"))
                            .StartsWith(wxString(value + " ")))
                << "the grid shows "
                << grid->GetCellValue(grid->FindRow(cells[v]), grid->FindColumn("value")).utf8_string();
        }
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(messages.Take().empty());
    const wxWeakRef<wxWindow> alive(opened);
    paramtest::SendMenu(opened, wxID_EXIT);
    EXPECT_TRUE(WaitFor([&] { return !alive; }));
}

INSTANTIATE_TEST_SUITE_P(Windows, TypingPaceTest,
                         testing::Combine(testing::ValuesIn(kWindows), testing::ValuesIn(kStarts)),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

namespace
{
// Number fields in a column of their own window: Return moves the keyboard from one to the next.
class FieldColumn
{
public:
    explicit FieldColumn(size_t count)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "fields", wxPoint(90, 90), wxSize(300, 60 + 40 * int(count)));
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (size_t f = 0; f < count; ++f)
        {
            auto* field = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "Hz", PropertyMap());
            field->SetValue(1);
            fields.push_back(field);
            sizer->Add(field, 0, wxALL, 4);
        }
        panel->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        for (qzx::DoubleWithUnitCtrl* field : fields)
            WaitUntilLaidOut(field);
    }
    ~FieldColumn()
    {
        if (frame)
            frame->Destroy();
    }
    FieldColumn(const FieldColumn&) = delete;
    FieldColumn& operator=(const FieldColumn&) = delete;

    wxWeakRef<wxFrame> frame;
    std::vector<qzx::DoubleWithUnitCtrl*> fields;
};
} // namespace

TEST(TypingPaceFieldsTest, EveryValueArrivesInTheFieldItWasTypedFor)
{
    testsupport::WindowManagerProcess desktop;
    ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    FieldColumn column(kValues.size());
    EditLog log;
    for (const int pace : kPaces)
    {
        SCOPED_TRACE(std::to_string(pace) + " ms between keys");
        for (qzx::DoubleWithUnitCtrl* field : column.fields)
            field->SetValue(1);
        column.frame->Raise();
        column.fields.front()->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasRealFocus(column.fields.front()); }));
        std::vector<int> keys;
        std::vector<std::string> expected;
        for (size_t f = 0; f < column.fields.size(); ++f)
        {
            const std::string& value = kValues[(f + static_cast<size_t>(pace)) % kValues.size()];
            const std::vector<int> typed = KeysOf(value.c_str(), {WXK_RETURN});
            keys.insert(keys.end(), typed.begin(), typed.end());
            expected.push_back(value);
        }
        log.entries.clear();
        PressRealKeysPaced(column.fields.front(), keys, pace);
        WaitFor([&]
                { return log.entries.size() >= expected.size() && !FindShownWindow<qzx::PopupWindow>(); });
        EXPECT_EQ(Joined(log.entries), Joined(expected));
        for (size_t f = 0; f < column.fields.size(); ++f)
            EXPECT_EQ(column.fields[f]->GetValue(), std::stod(expected[f])) << "field " << f;
        if (HasFailure())
            break;
    }
}
