// A click into another window of the program while a grid cell's popup is open, on a desktop with a
// window manager: the popup ends and writes nothing, the window clicked gets the keyboard, and a
// value typed right after the click, before the window manager has moved the keyboard, arrives in
// the field clicked. The grid's cell and the document keep their value. Each popup kind a window
// has: a number, a choice and a text.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/frames/GridWindows.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr uint32_t kStartSourceId = 0x20007;

struct Cell
{
    const char* kind;
    uint32_t id;
    const char* key;
};

struct GridWindow
{
    const char* name;
    gridwindows::Window window;
    std::vector<Cell> cells;
};

const GridWindow kWindows[] = {
    {"Parameters",
     gridwindows::Window::kParameters,
     {{"Number", gridwindows::kAccelTimeId, "value"}, {"Choice", kStartSourceId, "value"}}},
    {"ParameterAdministration",
     gridwindows::Window::kParameterAdministration,
     {{"Number", gridwindows::kAccelTimeId, "value"},
      {"Choice", gridwindows::kAccelTimeId, "pwl_wr"},
      {"Text", gridwindows::kAccelTimeId, "usr_name"}}},
    {"ParameterPage",
     gridwindows::Window::kParameterPage,
     {{"Number", gridwindows::kAccelTimeId, "value"}, {"Choice", kStartSourceId, "value"}}},
};

void PrintTo(const GridWindow& window, std::ostream* out)
{
    *out << window.name;
}

// Another window of the program with two number fields, kept above the others and over the main
// window: the second is clicked, while the window would give the first its keys.
class FieldWindow
{
public:
    FieldWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "another window", wxPoint(600, 80), wxSize(300, 160),
                            wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP);
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        first = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "s", PropertyMap());
        first->SetValue(1);
        sizer->Add(first, 0, wxALL | wxEXPAND, 10);
        field = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "s", PropertyMap());
        field->SetValue(1);
        sizer->Add(field, 0, wxALL | wxEXPAND, 10);
        panel->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        WaitFor([this] { return frame->IsShownOnScreen() && field->GetClientSize().y > 0; });
    }
    ~FieldWindow()
    {
        if (frame)
            frame->Destroy();
    }
    FieldWindow(const FieldWindow&) = delete;
    FieldWindow& operator=(const FieldWindow&) = delete;

    wxWeakRef<wxFrame> frame;
    qzx::DoubleWithUnitCtrl* first = nullptr;
    qzx::DoubleWithUnitCtrl* field = nullptr;
};

class ClickDuringAnEditTest : public gridwindows::DesktopGridWindowsTestKit,
                              public testing::WithParamInterface<GridWindow>
{
protected:
    // The grid of the window, opened as its menu command opens it; null when none opened.
    ParameterGrid* OpenGrid()
    {
        if (GetParam().window == gridwindows::Window::kParameterPage)
        {
            frame->ShowParameterPanel(InverterDocument::kGroupAll);
            auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
            return page ? page->GetGrid() : nullptr;
        }
        ParameterFrame* opened =
            paramtest::OpenParameterFrame(frame, gridwindows::FrameCommand(GetParam().window));
        return opened ? opened->GetGrid() : nullptr;
    }

    // The cell clicked, as a technician picks it: its window active, the cell in the grid's cursor and
    // the grid with the keyboard.
    static bool ReadyOn(ParameterGrid* grid, const Cell& cell)
    {
        const int row = grid->FindRow(cell.id);
        const int column = grid->FindColumn(cell.key);
        if (row < 0 || column < 0)
            return false;
        grid->MakeCellVisible(row, column);
        const wxRect rect = grid->CellToRect(row, column);
        int x = 0;
        int y = 0;
        grid->CalcScrolledPosition(rect.x + rect.width / 2, rect.y + rect.height / 2, &x, &y);
        WaitUntilInPlace(wxGetTopLevelParent(grid));
        ClickRealPoint(grid->GetGridWindow()->ClientToScreen(wxPoint(x, y)));
        return WaitFor(
            [=]
            {
                return HasRealFocus(grid) && grid->GetGridCursorRow() == row &&
                       grid->GetGridCursorCol() == column && !grid->IsCellEditControlEnabled();
            });
    }

    qzx::MessageRecorder messages;
};
} // namespace

TEST_P(ClickDuringAnEditTest, TheClickedFieldTakesTheValueAndTheCellKeepsItsOwn)
{
    FieldWindow other;
    ParameterGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    for (const Cell& cell : GetParam().cells)
    {
        SCOPED_TRACE(cell.kind);
        other.field->SetValue(1);
        other.first->SetFocus();
        ASSERT_TRUE(ReadyOn(grid, cell)) << "the grid did not get the keyboard";
        const int row = grid->FindRow(cell.id);
        const int column = grid->FindColumn(cell.key);
        const wxString cellBefore = grid->GetCellValue(row, column);
        const wxString valueBefore = document->GetString(cell.id, cell.key, wxString());
        PressRealKey(grid, WXK_F2);
        qzx::PopupWindow* popup = nullptr;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                popup = FindShownTopLevel<qzx::PopupWindow>();
                return popup && popup->TakesKeys();
            }))
            << "F2 opened no popup";
        const wxRect field = WaitUntilInPlace(other.field);
        ClickAndPressRealBurst(field.GetPosition() + wxPoint(field.width / 2, field.height / 2),
                               KeysOf("45", {WXK_RETURN}));
        EXPECT_TRUE(WaitFor(
            [&]
            {
                return other.field->GetValue() == 45 && !FindShownTopLevel<qzx::PopupWindow>() &&
                       !grid->IsCellEditControlEnabled();
            }))
            << "the field holds " << other.field->GetValue() << ", the other " << other.first->GetValue();
        EXPECT_EQ(other.first->GetValue(), 1);
        EXPECT_EQ(grid->GetCellValue(row, column), cellBefore);
        EXPECT_EQ(document->GetString(cell.id, cell.key, wxString()), valueBefore);
        // The confirmed edit moved the focus on within that window.
        EXPECT_TRUE(WaitFor(
            [&]
            {
                wxWindow* focus = wxWindow::FindFocus();
                return focus && wxGetTopLevelParent(focus) == other.frame && HasRealFocus(focus);
            }))
            << "the window clicked is not active";
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, ClickDuringAnEditTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<GridWindow>& info)
                         { return std::string(info.param.name); });
