// Every window with a parameter grid closed while one of its cells is edited in a popup: the
// Parameter window, the Parameter and MMI Administration, the main window's parameter page and the
// list of differing values asked before a save. The popup is opened as a user opens it (F2 on a
// number or a choice, or a typed number) and the grid repainted under it; then the window goes (its
// close box, another page, the dialog's close), and with it the edit, which changes no value, or the
// program with its File > Exit, whose command ends the edit first. The edit is still open when a
// frame closed by its close box lets go of its document, and when the grid of a window that keeps its
// document (the page, the dialog) goes. A grid whose destruction
// used a cell control, row or editor that was gone already fails here under the sanitizers.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocViewFrame.h"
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
#include <memory>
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
    // The window keeps its document until its grid goes; a frame lets go of it first.
    bool keepsDocument;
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
     {kStopModeId, "value"},
     false},
    {"ParameterAdministration",
     gridwindows::Window::kParameterAdministration,
     {gridwindows::kAccelTimeId, "value"},
     {kStopModeId, "value"},
     false},
    {"MmiAdministration",
     gridwindows::Window::kMmiAdministration,
     {gridwindows::kContrastId, "mmi_value"},
     {gridwindows::kContrastId, "pwl_rd"},
     false},
    {"ParameterPage",
     gridwindows::Window::kParameterPage,
     {gridwindows::kAccelTimeId, "value"},
     {kStopModeId, "value"},
     true},
    {"DifferentValues",
     gridwindows::Window::kDifferentValues,
     {gridwindows::kAccelTimeId, "value"},
     {kStopModeId, "value"},
     true},
};

// Where the open edit ended.
enum class EditEnd
{
    kOpen,           // not yet
    kBeforeTheClose, // before its window let go of the document or its grid went
    kDocumentLetGo,  // as its frame let go of the document
    kGridGone,       // as its grid went, with the document still set
    kGridGoneWithout // as its grid went, without document
};

std::ostream& operator<<(std::ostream& out, EditEnd end)
{
    const char* const names[] = {"open", "before the close", "document let go", "grid gone",
                                 "grid gone without document"};
    return out << names[static_cast<int>(end)];
}

// Notes how the grid goes: whether its edit is open and its document set then, and where the edit
// ends (when the grid hides its editor): as the grid goes, or as its frame lets go of the document.
// wxGrid keeps the look (attribute) of the cell it asked for last, mostly the edited cell, which it
// draws last, and ends an edit through it. As the grid goes, the edited cell's look is dropped, as a
// value that came in or the pointer over another cell drops it: the end of the edit computes it anew,
// and a grid that does so from rows and editors it freed already, or without its document from a
// column's editor that has no control, fails under the sanitizers.
class GridEndWatch
{
public:
    explicit GridEndWatch(ParameterGrid* grid)
        : m_events({wxEVT_GRID_EDITOR_HIDDEN, wxEVT_DESTROY},
                   [this, grid](wxEvent& event)
                   {
                       if (event.GetEventObject() != grid)
                           return false;
                       if (event.GetEventType() == wxEVT_DESTROY)
                           OnGoing(grid);
                       else
                           m_end = EndOf(grid);
                       return event.GetEventType() != wxEVT_DESTROY;
                   })
    {
    }

    bool HasGone() const { return m_gone; }
    bool WasEditOpen() const { return m_editOpen; }
    bool HadDocument() const { return m_document; }
    EditEnd End() const { return m_end; }
    int Ends() const { return m_events.count; }

private:
    void OnGoing(ParameterGrid* grid)
    {
        m_gone = true;
        m_editOpen = grid->IsCellEditControlEnabled();
        m_document = grid->GetDocument() != nullptr;
        grid->RefreshAttr(grid->GetGridCursorRow(), grid->GetGridCursorCol());
    }

    static EditEnd EndOf(ParameterGrid* grid)
    {
        if (grid->IsBeingDeleted())
            return grid->GetDocument() ? EditEnd::kGridGone : EditEnd::kGridGoneWithout;
        auto* frame = dynamic_cast<qzx::DocViewFrame*>(wxGetTopLevelParent(grid));
        return frame && !frame->GetDocument() ? EditEnd::kDocumentLetGo : EditEnd::kBeforeTheClose;
    }

    bool m_gone = false;
    bool m_editOpen = false;
    bool m_document = false;
    EditEnd m_end = EditEnd::kOpen;
    EventCounter m_events;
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

    // Opens the cell's popup as a user does and repaints the grid under it; false when no edit is open.
    // The watch notes how the grid goes.
    bool StartEdit(ParameterGrid* grid, const GridWindow& window, Edit edit)
    {
        const Cell& cell = edit == Edit::kChoice ? window.choice : window.number;
        if (!paramtest::PutCursorOn(grid, cell.id, cell.key))
            return false;
        grid->SetFocus();
        PressKey(grid, edit == Edit::kTyped ? int('4') : int(WXK_F2));
        if (!WaitFor([] { return FindShownWindow<qzx::PopupWindow>() != nullptr; }))
        {
            ADD_FAILURE() << "no popup";
            return false;
        }
        if (edit == Edit::kTyped)
            PressKey(nullptr, '2');
        // The grid's cells are drawn anew while the popup lies over them.
        grid->GetGridWindow()->Refresh();
        grid->GetGridWindow()->Update();
        gridEnd = std::make_unique<GridEndWatch>(grid);
        return grid->IsCellEditControlEnabled();
    }

    // The edit was open until the frame let go of the document, or until the grid went, with the
    // document still set, in a window that keeps it.
    void ExpectEditEndedWithTheWindow(const GridWindow& window) const
    {
        ASSERT_NE(gridEnd, nullptr);
        ASSERT_TRUE(gridEnd->HasGone()) << "the grid stayed";
        EXPECT_EQ(gridEnd->WasEditOpen(), window.keepsDocument) << "edit open as the grid went";
        EXPECT_EQ(gridEnd->HadDocument(), window.keepsDocument) << "document set as the grid went";
        EXPECT_EQ(gridEnd->End(), window.keepsDocument ? EditEnd::kGridGone : EditEnd::kDocumentLetGo);
        EXPECT_EQ(gridEnd->Ends(), 1);
    }

    // The edit ended, writing nothing, before a command closed its window.
    void ExpectEditEndedBeforeTheClose() const
    {
        ASSERT_NE(gridEnd, nullptr);
        ASSERT_TRUE(gridEnd->HasGone()) << "the grid stayed";
        EXPECT_FALSE(gridEnd->WasEditOpen()) << "edit open as the grid went";
        EXPECT_EQ(gridEnd->End(), EditEnd::kBeforeTheClose);
        EXPECT_EQ(gridEnd->Ends(), 1);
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
                    const bool editing = values && StartEdit(values->GetGrid(), window, edit);
                    EXPECT_TRUE(editing) << "no edit";
                    if (editing)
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
        EXPECT_TRUE(WaitFor([] { return FindShownWindow<qzx::PopupWindow>() == nullptr; }));
        wxYield();
    }

    qzx::MessageRecorder messages;
    std::unique_ptr<GridEndWatch> gridEnd;
};

// File > Exit of the main window, over which the list of differing values is modal: the command
// ends the edit before the windows close.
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
                         // The dialog's close box, another page, the window's close box (a menu
                         // command ends the edit before it runs).
                         if (auto* dialog = dynamic_cast<wxDialog*>(shown))
                             dialog->EndModal(wxID_CANCEL);
                         else if (dynamic_cast<ParameterMainPanel*>(shown))
                             frame->ShowEmptyPanel();
                         else
                             shown->Close();
                     });
        ExpectEditEndedWithTheWindow(window);
        EXPECT_EQ(ValueOf(window.number), number);
        EXPECT_EQ(ValueOf(window.choice), choice);
    }
    EXPECT_TRUE(messages.Take().empty());
}

TEST_P(GridEditAtExitTest, FileExitEndsTheEdit)
{
    EditAndClose(GetParam(), Edit::kTyped, [this](wxWindow*) { paramtest::SendMenu(frame, ID_EXIT); });
    EXPECT_TRUE(WaitFor([] { return qzx::DocFrame::GetFrames().empty(); })) << "windows stayed open";
    ExpectEditEndedBeforeTheClose();
    EXPECT_TRUE(messages.Take().empty());
}

const auto kName = [](const testing::TestParamInfo<GridWindow>& info)
{ return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Windows, GridEditAtCloseTest, testing::ValuesIn(kWindows), kName);
INSTANTIATE_TEST_SUITE_P(Windows, GridEditAtExitTest,
                         testing::ValuesIn(std::begin(kWindows), std::end(kWindows) - 1), kName);
