// Every window with a parameter grid closed while one of its cells is edited in a popup: the
// Parameter window, the Parameter and MMI Administration, the main window's parameter page and the
// list of differing values asked before a save. The popup is opened as a user opens it (F2 on a
// number or a choice, or a typed number) and the grid repainted under it; then the window goes (its
// File > Exit, another page, the dialog's close), or the program with its File > Exit, and with it the
// edit, which changes no value. A grid whose destruction used a cell control, row or editor that was
// gone already fails here under the sanitizers.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/DifferentParameterValuesDialog.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/frames/GridWindows.h"
#include "gui/PopupTestHelpers.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <functional>
#include <iterator>
#include <ostream>
#include <string>

using namespace MainFrameIds;

namespace
{
constexpr uint32_t kStopModeId = 0x20006;

struct Cell
{
    uint32_t id;
    const char* key;
};

struct GridWindow
{
    const char* name;
    gridwindows::Window window;
    // A number cell and a cell edited in a choice popup.
    Cell number;
    Cell choice;
};

void PrintTo(const GridWindow& window, std::ostream* out)
{
    *out << window.name;
}

// The last one is modal.
const GridWindow kWindows[] = {
    {"Parameters",
     gridwindows::Window::kParameters,
     {gridwindows::kAccelTimeId, "value"},
     {kStopModeId, "value"}},
    {"ParameterAdministration",
     gridwindows::Window::kParameterAdministration,
     {gridwindows::kAccelTimeId, "value"},
     {kStopModeId, "value"}},
    {"MmiAdministration",
     gridwindows::Window::kMmiAdministration,
     {gridwindows::kContrastId, "mmi_value"},
     {gridwindows::kContrastId, "pwl_rd"}},
    {"ParameterPage",
     gridwindows::Window::kParameterPage,
     {gridwindows::kAccelTimeId, "value"},
     {kStopModeId, "value"}},
    {"DifferentValues",
     gridwindows::Window::kDifferentValues,
     {gridwindows::kAccelTimeId, "value"},
     {kStopModeId, "value"}},
};

enum class Edit
{
    kOpened, // F2 on a number: the popup shows the value
    kTyped,  // a number typed on the cell: the popup holds it
    kChoice  // F2 on a choice
};

struct EditCase
{
    Edit edit;
    const char* name;
};

const EditCase kEdits[] = {{Edit::kOpened, "opened"}, {Edit::kTyped, "typed"}, {Edit::kChoice, "choice"}};

class GridEditAtCloseTest : public gridwindows::GridWindowsTestKit,
                            public testing::WithParamInterface<GridWindow>
{
protected:
    // The window's frame, shown and filled, and its grid.
    ParameterFrame* OpenFrame(int command) { return paramtest::OpenParameterFrame(frame, command); }

    // Opens the cell's popup as a user does and repaints the grid under it; false when none came.
    static bool StartEdit(ParameterGrid* grid, const GridWindow& window, Edit edit)
    {
        const Cell& cell = edit == Edit::kChoice ? window.choice : window.number;
        if (!paramtest::PutCursorOn(grid, cell.id, cell.key))
            return false;
        grid->SetFocus();
        PressKey(grid, edit == Edit::kTyped ? int('4') : int(WXK_F2));
        if (!WaitFor([] { return FindShownTopLevel<qzx::PopupWindow>() != nullptr; }))
        {
            ADD_FAILURE() << "no popup";
            return false;
        }
        if (edit == Edit::kTyped)
            PressKey(nullptr, '2');
        // The grid's cells are drawn anew while the popup lies over them.
        grid->GetGridWindow()->Refresh();
        grid->GetGridWindow()->Update();
        return grid->IsCellEditControlEnabled();
    }

    wxString ValueOf(const Cell& cell) const
    {
        return document->GetVariant(cell.id, cell.key, wxVariant()).MakeString();
    }

    // The window is opened with the edit and closed as the action closes it.
    void EditAndClose(const GridWindow& window, Edit edit, const std::function<void(wxWindow*)>& close)
    {
        if (window.window == gridwindows::Window::kDifferentValues)
        {
            bool acted = false;
            ActOnShownDialog(
                [&](wxDialog* dialog)
                {
                    acted = true;
                    auto* values = dynamic_cast<DifferentParameterValuesDialog*>(dialog);
                    if (values && StartEdit(values->GetGrid(), window, edit))
                        close(dialog);
                    else
                        dialog->EndModal(wxID_CANCEL);
                });
            DifferentParameterValuesDialog::Ask(frame, *document, {gridwindows::kAccelTimeId, kStopModeId});
            EXPECT_TRUE(acted) << "no dialog";
        }
        else if (window.window == gridwindows::Window::kParameterPage)
        {
            frame->ShowParameterPanel(InverterDocument::kGroupAll);
            auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(StartEdit(page->GetGrid(), window, edit));
            close(page);
        }
        else
        {
            ParameterFrame* opened = OpenFrame(gridwindows::FrameCommand(window.window));
            ASSERT_NE(opened, nullptr);
            const wxWeakRef<wxWindow> alive(opened);
            ASSERT_TRUE(StartEdit(opened->GetGrid(), window, edit));
            close(opened);
            EXPECT_TRUE(WaitFor([&] { return !alive; })) << "the window stayed";
        }
        EXPECT_TRUE(WaitFor([] { return FindShownTopLevel<qzx::PopupWindow>() == nullptr; }));
        wxYield();
    }

    qzx::MessageRecorder messages;
};

// File > Exit of the main window, over which the list of differing values is modal.
class GridEditAtExitTest : public GridEditAtCloseTest
{
};
} // namespace

TEST_P(GridEditAtCloseTest, TheWindowClosedEndsTheEditAndChangesNothing)
{
    const GridWindow& window = GetParam();
    for (const EditCase& edit : kEdits)
    {
        SCOPED_TRACE(edit.name);
        const wxString number = ValueOf(window.number);
        const wxString choice = ValueOf(window.choice);
        EditAndClose(window, edit.edit,
                     [this](wxWindow* shown)
                     {
                         // The dialog's close box, another page, the window's File > Exit.
                         if (auto* dialog = dynamic_cast<wxDialog*>(shown))
                             dialog->EndModal(wxID_CANCEL);
                         else if (dynamic_cast<ParameterMainPanel*>(shown))
                             frame->ShowEmptyPanel();
                         else
                             paramtest::SendMenu(shown, wxID_EXIT);
                     });
        EXPECT_EQ(ValueOf(window.number), number);
        EXPECT_EQ(ValueOf(window.choice), choice);
    }
    EXPECT_TRUE(messages.Take().empty());
}

TEST_P(GridEditAtExitTest, FileExitEndsTheEdit)
{
    EditAndClose(GetParam(), Edit::kTyped, [this](wxWindow*) { paramtest::SendMenu(frame, ID_EXIT); });
    EXPECT_TRUE(WaitFor([] { return qzx::DocFrame::GetFrames().empty(); })) << "windows stayed open";
    EXPECT_TRUE(messages.Take().empty());
}

const auto kName = [](const testing::TestParamInfo<GridWindow>& info)
{ return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Windows, GridEditAtCloseTest, testing::ValuesIn(kWindows), kName);
INSTANTIATE_TEST_SUITE_P(Windows, GridEditAtExitTest,
                         testing::ValuesIn(std::begin(kWindows), std::end(kWindows) - 1), kName);
