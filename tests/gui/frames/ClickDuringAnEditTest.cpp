// A click during an edit, on a desktop with a window manager, lands where it is aimed, and the keys
// typed after it go where the click sent the keyboard: into a value field or a check box of another
// window of the program, whose click ends the edit, or into another program's window, while the edit
// stays open with its text. Nothing reaches the edited cell or field, nor the document. Each popup
// kind a grid window has (a number, a choice and a text), and a value field's popup.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/ForeignWindow.h"
#include "gui/PopupTestHelpers.h"
#include "gui/frames/GridWindows.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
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

// Another window of the program with two number fields and a check box, kept above the others and
// over the main window: the second field or the check box is clicked, while the window would give
// the first field its keys.
class FieldWindow
{
public:
    explicit FieldWindow(const wxPoint& at = wxPoint(600, 80))
    {
        frame = new wxFrame(nullptr, wxID_ANY, "another window", at, wxSize(300, 200),
                            wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP);
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        first = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "s", PropertyMap());
        first->SetValue(1);
        sizer->Add(first, 0, wxALL | wxEXPAND, 10);
        field = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "s", PropertyMap());
        field->SetValue(1);
        sizer->Add(field, 0, wxALL | wxEXPAND, 10);
        check = new wxCheckBox(panel, wxID_ANY, "Roll mode");
        sizer->Add(check, 0, wxALL, 10);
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
    wxCheckBox* check = nullptr;
};

// Where the click during the edit goes.
enum class Target
{
    kField,
    kCheckBox,
    kAnotherProgram
};

constexpr Target kTargets[] = {Target::kField, Target::kCheckBox, Target::kAnotherProgram};

const char* NameOf(Target target)
{
    switch (target)
    {
    case Target::kField:
        return "a value field of another window";
    case Target::kCheckBox:
        return "a check box of another window";
    case Target::kAnotherProgram:
        return "another program's window";
    }
    return "";
}

wxPoint Middle(const wxRect& rect)
{
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// Whether the toolkit's keyboard focus is in the open popup's field, the window having the keyboard.
bool PopupFieldHasTheFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    qzx::PopupWindow* popup = PopupOf(focus);
    return popup && popup->TakesKeys() && focus != popup && HasRealFocus(focus);
}

// Clicks the target while an edit is open and types a value once the click has sent the keyboard
// there; checks where the keys went. The edit's own checks are the caller's.
void ClickAndType(Target target, FieldWindow& other, ForeignWindow& foreign)
{
    other.field->SetValue(1);
    const bool checked = other.check->GetValue();
    foreign.TakeTyped();
    switch (target)
    {
    case Target::kField:
        ClickRealPoint(Middle(WaitUntilInPlace(other.field)));
        ASSERT_TRUE(WaitFor([&] { return HasRealFocus(other.field); }))
            << "the field clicked has no keyboard";
        PressRealBurst(other.field, KeysOf("45", {WXK_RETURN}));
        EXPECT_TRUE(WaitFor([&] { return other.field->GetValue() == 45; }))
            << "the field holds " << other.field->GetValue() << ", the other " << other.first->GetValue();
        EXPECT_EQ(other.first->GetValue(), 1);
        break;
    case Target::kCheckBox:
        ClickRealPoint(Middle(WaitUntilInPlace(other.check)));
        ASSERT_TRUE(WaitFor([&] { return other.check->GetValue() != checked && HasRealFocus(other.check); }))
            << "the click did not reach the check box";
        PressRealBurst(other.check, KeysOf("66"));
        for (int i = 0; i < 5; ++i)
            wxYield();
        EXPECT_EQ(other.first->GetValue(), 1);
        EXPECT_EQ(other.field->GetValue(), 1);
        break;
    case Target::kAnotherProgram:
        ClickRealPoint(Middle(foreign.ScreenRect()));
        ASSERT_TRUE(WaitFor([&] { return foreign.HasKeyboard(); }))
            << "the other program's window is not active";
        PressRealBurst(nullptr, KeysOf("37", {WXK_RETURN}));
        std::string typed;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                typed += foreign.TakeTyped();
                return typed == "37\r";
            }))
            << "the other program got '" << typed << "'";
        break;
    }
}

// The edit after the click: ended by a click into a window of the program, open with its text while
// the user is in another program, until the popup's window is clicked again.
void CheckEditAfter(Target target, const wxWeakRef<qzx::PopupWindow>& popup, const wxString& text)
{
    if (target != Target::kAnotherProgram)
    {
        EXPECT_TRUE(WaitFor([&] { return !popup || !popup->IsShown(); })) << "the popup stayed";
        return;
    }
    ASSERT_TRUE(popup && popup->TakesKeys()) << "the popup ended while the user was in another program";
    if (auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup.get()))
    {
        EXPECT_EQ(edit->GetTextField()->GetValue(), text);
    }
    popup->Cancel();
}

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
        // A click on the cursor's cell would begin an edit.
        grid->SetGridCursor(row == 0 ? 1 : 0, 0);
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

TEST_P(ClickDuringAnEditTest, TheClickLandsWhereAimedAndTheCellKeepsItsValue)
{
    FieldWindow other;
    ForeignWindow foreign(wxRect(940, 700, 300, 200));
    ASSERT_TRUE(WaitFor([&] { return foreign.Shown(); })) << "no window of another program";
    ParameterGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    for (const Cell& cell : GetParam().cells)
        for (const Target target : kTargets)
        {
            SCOPED_TRACE(std::string(cell.kind) + ", " + NameOf(target));
            ASSERT_TRUE(ReadyOn(grid, cell))
                << "the grid did not get the keyboard: focus " << HasRealFocus(grid) << " cursor "
                << grid->GetGridCursorRow() << "," << grid->GetGridCursorCol() << " editing "
                << grid->IsCellEditControlEnabled() << " focus window "
                << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none");
            const int row = grid->FindRow(cell.id);
            const int column = grid->FindColumn(cell.key);
            std::vector<wxString> cellsBefore;
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                cellsBefore.push_back(grid->GetCellValue(r, column));
            const wxString valueBefore = document->GetString(cell.id, cell.key, wxString());
            PressRealKey(grid, WXK_F2);
            qzx::PopupWindow* popup = nullptr;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    popup = FindShownWindow<qzx::PopupWindow>();
                    return popup && popup->TakesKeys();
                }))
                << "F2 opened no popup";
            EXPECT_TRUE(WaitFor(&PopupFieldHasTheFocus)) << "the popup's field has no keyboard focus";
            auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
            const wxString text = edit ? edit->GetTextField()->GetValue() : wxString();
            const wxWeakRef<qzx::PopupWindow> open(popup);
            ClickAndType(target, other, foreign);
            CheckEditAfter(target, open, text);
            EXPECT_TRUE(WaitFor([&] { return !grid->IsCellEditControlEnabled(); }));
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                EXPECT_EQ(grid->GetCellValue(r, column), cellsBefore[static_cast<size_t>(r)]) << "row " << r;
            EXPECT_EQ(document->GetString(cell.id, cell.key, wxString()), valueBefore);
            (void)row;
            if (HasFailure())
                return;
        }
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, ClickDuringAnEditTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<GridWindow>& info)
                         { return std::string(info.param.name); });

// A value field's popup: the same clicks leave the field's value as it was.
class ClickDuringAValueEditTest : public gridwindows::DesktopGridWindowsTestKit
{
};

TEST_F(ClickDuringAValueEditTest, TheClickLandsWhereAimedAndTheFieldKeepsItsValue)
{
    FieldWindow edited(wxPoint(100, 500));
    WaitUntilInPlace(edited.frame);
    FieldWindow other;
    // Beside the edited window, wherever the window manager put them.
    const wxRect editedRect = edited.frame->GetScreenRect();
    other.frame->Move(editedRect.GetRight() + 40, editedRect.y);
    ASSERT_TRUE(WaitFor([&] { return !WaitUntilInPlace(other.frame).Intersects(editedRect); }))
        << "the windows lie over each other";
    ForeignWindow foreign(wxRect(940, 700, 300, 200));
    ASSERT_TRUE(WaitFor([&] { return foreign.Shown(); })) << "no window of another program";
    for (const Target target : kTargets)
    {
        SCOPED_TRACE(NameOf(target));
        ClickRealPoint(Middle(WaitUntilInPlace(edited.field)));
        ASSERT_TRUE(WaitFor([&] { return edited.frame->IsActive() && HasRealFocus(edited.field); }))
            << "the edited field has no keyboard";
        PressRealBurst(edited.field, KeysOf("8"));
        qzx::PopupWindow* popup = nullptr;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                popup = qzx::PopupWindow::FindOpen(edited.field);
                return popup && popup->TakesKeys() && PopupFieldHasTheFocus();
            }))
            << "no popup with the keyboard: popup " << (popup != nullptr) << " field "
            << edited.field->GetValue() << " focus "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none");
        const wxWeakRef<qzx::PopupWindow> open(popup);
        ClickAndType(target, other, foreign);
        CheckEditAfter(target, open, "8");
        EXPECT_EQ(edited.field->GetValue(), 1);
        EXPECT_EQ(edited.first->GetValue(), 1);
        if (HasFailure())
            return;
    }
}

// The edit's field has the keyboard focus in its window: the caret moves inside the value and a
// digit goes where it stands; another client holding the keyboard for a moment (a desktop shortcut)
// leaves the edit open, and the keys after it continue the value.
TEST_P(ClickDuringAnEditTest, TheCaretMovesInTheValueAndAnotherClientsGrabKeepsTheEdit)
{
    ForeignWindow foreign(wxRect(940, 700, 300, 200));
    ASSERT_TRUE(WaitFor([&] { return foreign.Shown(); })) << "no window of another program";
    ParameterGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    const Cell& cell = GetParam().cells.front();
    ASSERT_TRUE(ReadyOn(grid, cell)) << "the grid did not get the keyboard";
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(grid));
    ASSERT_TRUE(WaitFor([&] { return top && top->IsActive(); }));
    PressRealBurst(grid, KeysOf("3"));
    qzx::TextEditWithUnitPopupWindow* edit = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            edit = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
            return edit && edit->GetTextField()->GetValue() == "3" && PopupFieldHasTheFocus();
        }))
        << "no popup with 3 and the keyboard";
    PressRealBurst(grid, {WXK_LEFT, '1'});
    EXPECT_TRUE(WaitFor([&] { return edit->GetTextField()->GetValue() == "13"; }))
        << "the field holds " << edit->GetTextField()->GetValue();
    EXPECT_EQ(edit->GetTextField()->GetInsertionPoint(), 1);
    const wxWeakRef<qzx::PopupWindow> open(edit);
    foreign.GrabAndReleaseKeyboard();
    ASSERT_TRUE(WaitFor([&] { return open && open->TakesKeys() && PopupFieldHasTheFocus(); }))
        << "the edit ended at the other client's grab: open " << (open && open->TakesKeys()) << " top active "
        << top->IsActive();
    PressRealBurst(grid, KeysOf("2", {WXK_RETURN}));
    EXPECT_TRUE(WaitFor([&] { return document->GetString(cell.id, cell.key, wxString()) == "123"; }))
        << "the document holds " << document->GetString(cell.id, cell.key, wxString());
    EXPECT_EQ(grid->GetCellValue(grid->FindRow(cell.id), grid->FindColumn(cell.key)).BeforeFirst(' '), "123");
    EXPECT_TRUE(messages.Take().empty());
}
