// The parameter grid as the program shows it: the simulator demo and a saved parameter file opened
// through the document templates, cells edited with the real popup editors and keys, the compare
// commands chosen from the menus.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"
#include "params/ParameterMenu.h"
#include "params/ReadParametersDialog.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "support/FakeDrive.h"
#include "support/ShippedDescription.h"

#include "gui/DialogDriver.h"
#include "gui/ToolkitLayout.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace MainFrameIds;

namespace
{
constexpr uint32_t kAccelTimeId = 0x20003;
// Its entries are the longest of the demo: "1: Slip compensation".
constexpr uint32_t kControlModeId = 0x20170;
// A number (6.008) in a row below those the parameter window shows at first.
constexpr uint32_t kLowerNumberId = 0x20173;

class ParameterGridInTheProgram : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        ASSERT_TRUE(LoadLanguageTexts("en_US", nullptr));
        UseParameterFrames();
    }

    static void Menu(wxWindow* frame, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    }

    // The grid of the parameter page of the simulator's main frame.
    ParameterGrid* SimulatorParameterPage()
    {
        simulator = OpenSimulator(true);
        MainFrame* frame = simulator;
        if (!frame)
            return nullptr;
        frame->ShowParameterPanel(InverterDocument::kGroupAll);
        auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
        return page ? page->GetGrid() : nullptr;
    }

    // Opens the cell's editor with F2 as a user would, the grid having the focus.
    static void EditCell(ParameterGrid* grid, uint32_t id, const char* key)
    {
        grid->SetGridCursor(grid->FindRow(id), grid->FindColumn(key));
        grid->MakeCellVisible(grid->FindRow(id), grid->FindColumn(key));
        PressKey(grid, WXK_F2);
    }

    // Whether the window's Save command is enabled, as its menu shows it when opened.
    static bool IsSaveEnabled(wxFrame* frame)
    {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(wxID_SAVE);
        return item && item->IsEnabled();
    }
    static void CloseDevice(InverterDocument* document) { document->CloseDevice(); }

    // The frame's parameter window, shown and filled; none when it did not open.
    static ParameterFrame* OpenParameterWindow(MainFrame* frame)
    {
        Menu(frame, ID_PARAMETERS);
        ParameterFrame* parameters = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<ParameterFrame*>(window))
                parameters = found;
        if (!parameters)
            return nullptr;
        ShowOnScreen(parameters);
        return WaitFor([&] { return !parameters->IsActivationPending(); }) ? parameters : nullptr;
    }

    // The grid of the frame's parameter window, clicked as a user starts in it; none when the window
    // did not open.
    static ParameterGrid* OpenClickedParameterGrid(MainFrame* frame)
    {
        ParameterFrame* parameters = frame ? OpenParameterWindow(frame) : nullptr;
        if (!parameters)
            return nullptr;
        ClickWindow(parameters);
        return parameters->GetGrid();
    }

    static qzx::TextEditWithUnitPopupWindow* WaitForTextPopup()
    {
        WaitFor(
            []
            {
                auto* popup = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
                return popup && wxWindow::FindFocus() == popup->GetTextField();
            });
        return FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
    }

    // How many hidden controls the grid's cell window holds: an edit that is over leaves none.
    static int HiddenCellControls(ParameterGrid* grid)
    {
        int hidden = 0;
        for (wxWindow* child : grid->GetGridWindow()->GetChildren())
            hidden += child->IsShown() ? 0 : 1;
        return hidden;
    }
    // Opens the cell's editor with F2 and leaves it with Escape, as a user does.
    static void EditAndCancel(ParameterGrid* grid, uint32_t id)
    {
        EditCell(grid, id, "value");
        qzx::TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
        ASSERT_NE(popup, nullptr);
        PressKey(popup->GetTextField(), WXK_ESCAPE);
        ASSERT_TRUE(WaitFor([] { return !FindShownWindow<qzx::TextEditWithUnitPopupWindow>(); }));
    }

    qzx::MessageRecorder messages;
    MainFrame* simulator = nullptr;
};
} // namespace

// Pixels of the colour inside the rectangle: how many, and the width and height they span.
struct Drawn
{
    int count = 0;
    int width = 0;
    int height = 0;
};

Drawn CountColour(const wxImage& image, const wxRect& rect, const wxColour& colour)
{
    Drawn drawn;
    int left = rect.GetRight(), right = rect.x - 1, top = rect.GetBottom(), bottom = rect.y - 1;
    for (int y = rect.y; y <= rect.GetBottom(); ++y)
        for (int x = rect.x; x <= rect.GetRight(); ++x)
            if (PixelAt(image, x, y) == colour)
            {
                ++drawn.count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    drawn.width = std::max(0, right - left + 1);
    drawn.height = std::max(0, bottom - top + 1);
    return drawn;
}

// The choice editor over a value cell shows its entries whole, however narrow the cell.
TEST_F(ParameterGridInTheProgram, ChoiceEditorShowsItsWholeEntry)
{
    ParameterGrid* grid = SimulatorParameterPage();
    ASSERT_NE(grid, nullptr);
    EditCell(grid, kControlModeId, "value");
    ASSERT_TRUE(WaitFor([] { return FindShownWindow<qzx::ChoicePopupWindow>() != nullptr; }));
    auto* popup = FindShownWindow<qzx::ChoicePopupWindow>();
    wxComboBox* list = nullptr;
    for (wxWindow* child : popup->GetChildren())
        if (auto* combo = dynamic_cast<wxComboBox*>(child))
            list = combo;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetStringSelection(), "1: Slip compensation");
    // The text and the drop-down arrow beside it.
    EXPECT_GE(list->GetSize().x, list->GetTextExtent(list->GetStringSelection()).x + 20);
    SaveWindowShot(popup, "parameter-grid-choice-editor");
    PressKey(list, WXK_ESCAPE);
}

// The edit popup over a value cell shows its check mark and cross whole: at 16 x 16 pixels for a
// field as high as a grid row, the marks reach across most of their icon.
TEST_F(ParameterGridInTheProgram, EditPopupShowsItsIconsAtTheirSize)
{
    ParameterGrid* grid = SimulatorParameterPage();
    ASSERT_NE(grid, nullptr);
    EditCell(grid, kAccelTimeId, "value");
    qzx::TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(popup->GetTextField()->GetSize().y, 21);
    wxWindow* ok = popup->FindWindow(qzx::PopupWindow::kOkButtonId);
    wxWindow* cancel = popup->FindWindow(qzx::PopupWindow::kCancelButtonId);
    ASSERT_TRUE(ok && cancel);
    const wxColour red(0xFF, 0x00, 0x00);
    const wxImage shot = GrabWindow(popup, [&](const wxImage& image)
                                    { return CountColour(image, cancel->GetRect(), red).count > 0; });
    SaveShot(shot, "parameter-grid-edit-popup");
    const Drawn check = CountColour(shot, ok->GetRect(), wxColour(0x00, 0xC0, 0x00));
    const Drawn cross = CountColour(shot, cancel->GetRect(), red);
    EXPECT_GE(check.width, 12);
    EXPECT_GE(check.height, 10);
    EXPECT_GE(cross.width, 12);
    EXPECT_GE(cross.height, 12);
    EXPECT_GE(cross.count, 40);
    PressKey(popup->GetTextField(), WXK_ESCAPE);
}

// Letters typed over the selected value of a number cell are refused and leave the value in the
// field; Return then confirms it unchanged. A text that is typed but is no number stays in the
// field with the error shown.
TEST_F(ParameterGridInTheProgram, RefusedLettersKeepTheFieldAndAnInvalidNumberStays)
{
    ParameterGrid* grid = SimulatorParameterPage();
    ASSERT_NE(grid, nullptr);
    InverterDocument* document = simulator->GetDocument();
    const double before = document->GetDouble(kAccelTimeId, "value", 0);
    EditCell(grid, kAccelTimeId, "value");
    qzx::TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_NE(popup, nullptr);
    const wxString start = popup->GetTextField()->GetValue();
    ASSERT_FALSE(start.empty());
    for (int key : {'a', 'b', 'c'})
        PressKey(nullptr, key);
    EXPECT_EQ(popup->GetTextField()->GetValue(), start);
    PressKey(nullptr, WXK_RETURN);
    EXPECT_TRUE(WaitFor([] { return !FindShownWindow<qzx::TextEditWithUnitPopupWindow>(); }));
    EXPECT_EQ(document->GetDouble(kAccelTimeId, "value", 0), before);

    EditCell(grid, kAccelTimeId, "value");
    popup = WaitForTextPopup();
    ASSERT_NE(popup, nullptr);
    for (int key : {'1', 'e'})
        PressKey(nullptr, key);
    PressKey(nullptr, WXK_RETURN);
    EXPECT_EQ(popup->GetTextField()->GetValue(), "1e");
    EXPECT_EQ(popup->GetErrorText(), "Invalid number!");
    EXPECT_TRUE(popup->IsShown());
    SaveWindowShot(popup, "parameter-grid-invalid-number");
    PressKey(popup->GetTextField(), WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([] { return !FindShownWindow<qzx::TextEditWithUnitPopupWindow>(); }));
    EXPECT_EQ(document->GetDouble(kAccelTimeId, "value", 0), before);
    EXPECT_TRUE(messages.Take().empty());
}

// In the parameter window a click on a value cell and a typed digit open the edit popup, and it
// stays open for the rest of the number: the window giving up the focus to the popup must not
// take it back. Real pointer and keys only, nothing focused by hand.
TEST_F(ParameterGridInTheProgram, ClickedCellTakesATypedNumberInTheParameterWindow)
{
    simulator = OpenSimulator(true);
    ASSERT_NE(simulator, nullptr);
    InverterDocument* document = simulator->GetDocument();
    ParameterFrame* parameters = OpenParameterWindow(simulator);
    ASSERT_NE(parameters, nullptr);
    ParameterGrid* grid = parameters->GetGrid();
    ASSERT_NE(grid, nullptr);
    const int row = grid->FindRow(kAccelTimeId);
    const int column = grid->FindColumn("value");
    ASSERT_GE(row, 0);
    ASSERT_GE(column, 0);
    grid->MakeCellVisible(row, column);
    const wxRect cell = grid->CellToRect(row, column);
    const wxPoint inside =
        grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);

    ClickWindow(parameters);
    WaitUntilLaidOut(grid->GetGridWindow());
    wxUIActionSimulator sim;
    sim.MouseMove(grid->GetGridWindow()->ClientToScreen(inside));
    wxYield();
    sim.MouseClick();
    ASSERT_TRUE(
        WaitFor([&] { return grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == column; }));
    sim.Char('7');
    ASSERT_NE(WaitForTextPopup(), nullptr);
    for (int key : {int('.'), int('5'), int(WXK_RETURN)})
    {
        sim.Char(key);
        wxYield();
    }
    EXPECT_TRUE(WaitFor([&] { return document->GetDouble(kAccelTimeId, "value", 0) == 7.5; }));
    EXPECT_FALSE(FindShownWindow<qzx::TextEditWithUnitPopupWindow>());
    EXPECT_TRUE(messages.Take().empty());
}

// Page Down in the parameter window after an edit: a scroll of the grid's cells moves every child of
// the cell window, which GTK refuses for a hidden one (a Gtk-CRITICAL at each page), and the edit
// left its hidden control there. Once the edit is over the cell window holds no hidden control, and
// the next edit works as the first.
TEST_F(ParameterGridInTheProgram, PageDownAfterAnEditScrollsNoHiddenControl)
{
    simulator = OpenSimulator(true);
    ParameterGrid* grid = OpenClickedParameterGrid(simulator);
    ASSERT_NE(grid, nullptr);
    for (int edit = 1; edit <= 2; ++edit)
    {
        SCOPED_TRACE("edit " + std::to_string(edit));
        ASSERT_NO_FATAL_FAILURE(EditAndCancel(grid, kAccelTimeId));
        EXPECT_TRUE(WaitFor([&] { return HiddenCellControls(grid) == 0; }));
        const int row = grid->GetGridCursorRow();
        for (int page = 0; page < 2; ++page)
            PressKey(grid, WXK_PAGEDOWN);
        EXPECT_TRUE(WaitFor([&] { return grid->GetGridCursorRow() > row; })) << "edit " << edit;
        wxYield();
    }
    EXPECT_TRUE(messages.Take().empty());
}

// Device > Read everything in the parameter window of a drive after an edit: the read fills the grid
// anew, which moves every child of the cell window, and the edit left its hidden control there (a
// Gtk-CRITICAL for each). Once the read is over the cell window holds no hidden control, and the
// next edit works as the first.
TEST_F(ParameterGridInTheProgram, ReadEverythingAfterAnEditMovesNoHiddenControl)
{
    auto drive = testsupport::FakeDrive::Serial(7);
    testsupport::ServeDescription(*drive, testsupport::RunningProgramFolder(),
                                  testsupport::FakeDrive::kDefaultVersionWord);
    // Every parameter the stand-in serves, more rows than the window shows.
    std::vector<NativeID> readList;
    for (const auto& [index, record] : testsupport::DescribedParameters(
             testsupport::RunningProgramFolder(), testsupport::FakeDrive::kDefaultVersionWord))
        readList.push_back(ParameterIndexToNativeID(index));
    const auto previous =
        ReadParametersDialog::InstallParameterReadList([&](InverterDocument&) { return readList; });
    MainFrame* frame = Connect("COM7");
    ParameterGrid* grid = OpenClickedParameterGrid(frame);
    ASSERT_NE(grid, nullptr);
    for (int edit = 1; edit <= 2; ++edit)
    {
        SCOPED_TRACE("edit " + std::to_string(edit));
        ASSERT_NO_FATAL_FAILURE(EditAndCancel(grid, kLowerNumberId));
        // The read shows its progress and ends it.
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
        Menu(wxGetTopLevelParent(grid), ParameterFrame::ID_READ);
        EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
        EXPECT_TRUE(
            WaitFor([&] { return frame->GetDocument()->GetState() == InverterDocument::kStateReady; }));
        EXPECT_TRUE(WaitFor([&] { return HiddenCellControls(grid) == 0; }));
        wxYield();
    }
    ReadParametersDialog::InstallParameterReadList(previous);
    // The stand-in serves no actual values, which the cockpit's gauges report; nothing else is said.
    for (const qzx::MessageRequest& request : messages.Take())
        EXPECT_NE(request.message.Find("cockpit.xml"), wxNOT_FOUND) << request.message;
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
    frame->GetDocument()->CloseDevice();
}

// A saved parameter file compared with the factory settings, then a drive connected in a window of
// its own: the drive's document holds data not saved yet, the file's document nothing. The file's
// windows keep Save disabled and save nothing of the drive; closing the file asks nothing.
TEST_F(ParameterGridInTheProgram, FileWindowSaveFollowsItsOwnDocumentAfterCompareAndConnect)
{
    MainFrame* file = OpenParameterFile("saved.inv", true);
    ASSERT_NE(file, nullptr);
    InverterDocument* document = file->GetDocument();
    ParameterFrame* parameters = OpenParameterWindow(file);
    ASSERT_NE(parameters, nullptr);
    Menu(parameters, ParameterMenu::ID_COMPARE_WITH_FACTORY_SETTINGS);
    ASSERT_TRUE(document->HasCompareValues());
    EXPECT_FALSE(document->IsModified());

    auto drive = testsupport::FakeDrive::Serial(7);
    std::vector<NativeID> readList;
    for (uint16_t index = 1; index <= 4; ++index)
    {
        ParameterRecord record;
        record.Clear();
        record.SetIndex(index);
        record.SetFloat(ParameterRecord::kValue, 1.0f);
        drive->SetParameter(record);
        readList.push_back(ParameterIndexToNativeID(index));
    }
    drive->SetMMIEnd(0);
    const auto previous =
        ReadParametersDialog::InstallParameterReadList([&](InverterDocument&) { return readList; });
    AnswerPort("COM7");
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    Menu(file, ID_CONNECT);
    MainFrame* device = nullptr;
    WaitFor(
        [&]
        {
            for (MainFrame* frame : MainFrame::GetMainFrames())
                if (frame != file && frame->GetDocument() &&
                    frame->GetDocument()->GetState() == InverterDocument::kStateReady)
                    device = frame;
            return device != nullptr;
        });
    ReadParametersDialog::InstallParameterReadList(previous);
    ASSERT_NE(device, nullptr);
    InverterDocument* drives = device->GetDocument();
    EXPECT_TRUE(drives->IsModified());
    EXPECT_TRUE(IsSaveEnabled(device));

    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(IsSaveEnabled(file));
    EXPECT_FALSE(IsSaveEnabled(parameters));
    // Save chosen in the file's window saves the file, not the drive's data.
    Menu(parameters, wxID_SAVE);
    EXPECT_TRUE(drives->IsModified());
    EXPECT_FALSE(drives->GetDocumentSaved());

    // File > Close in the file's window closes the file, asking nothing (the drive's own window may
    // have reported its schematic); the drive stays.
    messages.Take();
    EXPECT_TRUE(parameters->Close());
    Menu(file, ID_CLOSE);
    EXPECT_TRUE(WaitFor([&] { return MainFrame::GetMainFrames().size() == 1; }));
    ASSERT_EQ(MainFrame::GetMainFrames().size(), 1u);
    EXPECT_EQ(MainFrame::GetMainFrames()[0], device);
    for (const qzx::MessageRequest& request : messages.Take())
        ADD_FAILURE() << request.message;
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
    CloseDevice(drives);
}
