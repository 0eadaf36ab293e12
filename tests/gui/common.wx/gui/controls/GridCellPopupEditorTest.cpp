#include "common.wx/gui/controls/ChoicePopupWindow.h"
#include "common.wx/gui/controls/GridCellChoicePopupEditor.h"
#include "common.wx/gui/controls/GridCellDoublePopupEditor.h"
#include "common.wx/gui/controls/GridCellLongPopupEditor.h"
#include "common.wx/gui/controls/GridCellStringPopupEditor.h"
#include "common.wx/gui/controls/GridGateway.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <vector>

using namespace qzx;

namespace
{
constexpr int kDoubleColumn = 0;
constexpr int kChoiceColumn = 1;
constexpr int kStringColumn = 2;
constexpr int kLongColumn = 3;

// The default gateway plus cell descriptions, recording every write.
class RecordingGateway : public GridGateway
{
public:
    bool GetCellProperties(int row, int column, wxGrid* grid, PropertyMap& properties, int setMode) override
    {
        const bool ok = GridGateway::GetCellProperties(row, column, grid, properties, setMode);
        if (column == kChoiceColumn)
            properties.SetString("value_table", choiceTable);
        if (column == kStringColumn)
        {
            properties.SetLong("limit_hi", 8);
            properties.SetString("helptext", "Name");
        }
        if (column == kLongColumn)
        {
            properties.SetLong("limit_lo", 0);
            properties.SetLong("limit_hi", 100);
            properties.SetString("unit", "kg");
        }
        return ok;
    }

    bool SetCellValue(int row, int column, wxGrid* grid, const wxVariant& value) override
    {
        writes.push_back(value.MakeString());
        return GridGateway::SetCellValue(row, column, grid, value);
    }

    std::vector<wxString> writes;
    wxString choiceTable = "0:Off,1:On,2:Auto";
};

class GridPopupEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(70, 70), wxSize(520, 260));
        m_grid = new wxGrid(m_frame, wxID_ANY);
        m_grid->CreateGrid(3, 4);
        const struct
        {
            int column;
            wxGridCellEditor* editor;
        } editors[] = {{kDoubleColumn, new GridCellDoublePopupEditor(&m_gateway)},
                       {kChoiceColumn, new GridCellChoicePopupEditor(&m_gateway)},
                       {kStringColumn, new GridCellStringPopupEditor(&m_gateway)},
                       {kLongColumn, new GridCellLongPopupEditor(&m_gateway)}};
        for (const auto& e : editors)
        {
            auto* attr = new wxGridCellAttr;
            attr->SetEditor(e.editor);
            m_grid->SetColAttr(e.column, attr);
        }
        m_grid->SetCellValue(0, kDoubleColumn, "1");
        m_grid->SetCellValue(0, kChoiceColumn, "1");
        m_grid->SetCellValue(0, kStringColumn, "abc");
        m_grid->SetCellValue(0, kLongColumn, "42");
        m_grid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent&) { ++m_cellChanged; });
        m_frame->Show();
        WaitFor([this] { return m_frame->IsShownOnScreen(); });
    }

    void TearDown() override
    {
        EXPECT_EQ(m_cellChanged, 0) << "the popup editors raise no cell-changed event";
        m_frame->Destroy();
        wxYield();
    }

    // Puts the cursor on the cell and the keyboard focus on the grid.
    void FocusCell(int column)
    {
        m_grid->SetGridCursor(0, column);
        // The grid reports the focus of its cell window as its own.
        m_grid->GetGridWindow()->SetFocus();
        WaitFor([this] { return wxWindow::FindFocus() == m_grid; });
    }

    // Puts the cursor on the cell and presses the key on the grid.
    void PressOnCell(int column, int key, int modifiers = wxMOD_NONE)
    {
        FocusCell(column);
        PressKey(nullptr, key, modifiers);
    }

    TextEditWithUnitPopupWindow* WaitForTextPopup()
    {
        WaitFor(
            []
            {
                auto* popup = FindShownWindow<TextEditWithUnitPopupWindow>();
                return popup && wxWindow::FindFocus() == popup->GetTextField();
            });
        return FindShownWindow<TextEditWithUnitPopupWindow>();
    }

    void WaitForEditEnd()
    {
        WaitFor([this] { return !m_grid->IsCellEditControlEnabled(); });
        WaitFor(
            [] {
                return !FindShownWindow<TextEditWithUnitPopupWindow>() &&
                       !FindShownWindow<ChoicePopupWindow>();
            });
        wxYield();
    }

    RecordingGateway m_gateway;
    wxFrame* m_frame = nullptr;
    wxGrid* m_grid = nullptr;
    int m_cellChanged = 0;
};
} // namespace

TEST_F(GridPopupEditorTest, TypedDigitOnDoubleCellWritesOnceThroughGateway)
{
    PressOnCell(kDoubleColumn, '5');
    TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetTextField()->GetValue(), "5");
    const wxRect cell = m_grid->CellToRect(0, kDoubleColumn);
    const wxPoint cellScreen =
        m_grid->GetGridWindow()->ClientToScreen(m_grid->CalcScrolledPosition(cell.GetTopLeft()));
    SaveWindowShot(m_frame, "grid-under-popup.png");
    SaveWindowShot(popup, "grid-popup.png");
    EXPECT_LE(std::abs(popup->GetTextField()->GetScreenPosition().x - cellScreen.x), 3);
    PressKey(popup->GetTextField(), WXK_RETURN);
    WaitForEditEnd();
    EXPECT_EQ(m_gateway.writes, (std::vector<wxString>{"5"}));
    EXPECT_EQ(m_grid->GetCellValue(0, kDoubleColumn), "5");
}

// The control of an ended edit goes in the next idle time. An edit begun before then (a quick
// double-click on the next cell) keeps it, and ends as any other, instead of the grid hiding a
// control that went meanwhile.
TEST_F(GridPopupEditorTest, AnEditBegunRightAfterAnotherKeepsItsControl)
{
    m_grid->SetGridCursor(0, kDoubleColumn);
    m_grid->EnableCellEditControl();
    TextEditWithUnitPopupWindow* first = WaitForTextPopup();
    ASSERT_TRUE(first);
    first->Cancel();
    ASSERT_FALSE(m_grid->IsCellEditControlEnabled());
    m_grid->EnableCellEditControl();
    // What the first edit's end left for later.
    wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(m_grid->IsCellEditControlEnabled());
    wxGridCellEditor* editor = m_grid->GetCellEditor(0, kDoubleColumn);
    EXPECT_TRUE(editor->IsCreated()) << "the edit's control went";
    editor->DecRef();
    TextEditWithUnitPopupWindow* second = WaitForTextPopup();
    ASSERT_TRUE(second);
    second->Cancel();
    WaitForEditEnd();
    EXPECT_TRUE(m_gateway.writes.empty());
}

// The control of an edit hides under its popup. A scroll of the grid while the popup is open (a
// click on a cell half in view, Page Down) moves each child of the cell window, the hidden control
// too, which the toolkit takes without a critical.
TEST_F(GridPopupEditorTest, AScrollWhileThePopupIsOpenMovesTheHiddenControlQuietly)
{
    m_grid->AppendRows(60);
    m_grid->SetGridCursor(0, kDoubleColumn);
    m_grid->EnableCellEditControl();
    TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    m_grid->MakeCellVisible(50, kDoubleColumn);
    wxYield();
    EXPECT_GT(m_grid->GetFirstFullyVisibleRow(), 0) << "the grid did not scroll";
    popup->Cancel();
    WaitForEditEnd();
}

TEST_F(GridPopupEditorTest, SameNumberWritesNothingOtherNumberWrites)
{
    for (const auto& [typed, written] : {std::pair{"1.0", false}, std::pair{"1.1", true}})
    {
        m_gateway.writes.clear();
        m_grid->SetCellValue(0, kDoubleColumn, "1");
        PressOnCell(kDoubleColumn, WXK_F2);
        TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
        ASSERT_TRUE(popup) << typed;
        EXPECT_EQ(popup->GetTextField()->GetValue(), "1");
        popup->GetTextField()->ChangeValue(typed);
        PressKey(popup->GetTextField(), WXK_RETURN);
        WaitForEditEnd();
        EXPECT_EQ(m_gateway.writes.size(), written ? 1u : 0u) << typed;
        EXPECT_EQ(m_grid->GetCellValue(0, kDoubleColumn), written ? typed : "1");
    }
}

TEST_F(GridPopupEditorTest, EscapeWritesNothing)
{
    PressOnCell(kDoubleColumn, '7');
    TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    PressKey(popup->GetTextField(), WXK_ESCAPE);
    WaitForEditEnd();
    EXPECT_TRUE(m_gateway.writes.empty());
    EXPECT_EQ(m_grid->GetCellValue(0, kDoubleColumn), "1");
    EXPECT_FALSE(m_grid->IsCellEditControlEnabled());
}

// The edit's first key opens the popup, which takes the keyboard a moment later. The keys that the X
// server gave the grid in between, all of a burst here, go to the popup as if typed there, its
// refusal of a letter included, and Return ends the edit with the whole number.
TEST_F(GridPopupEditorTest, KeysTypedBeforeThePopupHasTheFocusGoToIt)
{
    FocusCell(kDoubleColumn);
    PressRealBurst(m_grid, {'7', 'x', '.', '5', WXK_RETURN});
    WaitForEditEnd();
    EXPECT_EQ(m_gateway.writes, (std::vector<wxString>{"7.5"}));
    EXPECT_EQ(m_grid->GetCellValue(0, kDoubleColumn), "7.5");
}

// F2 opens the edit with the cell's text selected, for the first key typed to replace it. The popup
// makes its selection once more when the toolkit is next idle; a key typed before then is kept, and
// the next key follows it instead of replacing it.
TEST_F(GridPopupEditorTest, AKeyTypedRightAfterF2IsNotSelectedAgain)
{
    FocusCell(kDoubleColumn);
    PressRealBurst(m_grid, {WXK_F2, '6'});
    TextEditWithUnitPopupWindow* popup = nullptr;
    ASSERT_TRUE(WaitFor(
        [&popup]
        {
            popup = FindShownWindow<TextEditWithUnitPopupWindow>();
            return popup && popup->GetTextField()->GetValue() == "6";
        }));
    wxTheApp->ProcessPendingEvents();
    PressRealBurst(m_grid, {'0', WXK_RETURN});
    WaitForEditEnd();
    EXPECT_EQ(m_gateway.writes, (std::vector<wxString>{"60"}));
}

TEST_F(GridPopupEditorTest, ShortcutsAndRefusedLettersStartNothing)
{
    for (const auto& [key, modifiers] : {std::pair{int('c'), wxMOD_CONTROL}, std::pair{int('x'), wxMOD_ALT},
                                         std::pair{int('q'), wxMOD_NONE}})
    {
        PressOnCell(kDoubleColumn, key, modifiers);
        wxYield();
        EXPECT_FALSE(m_grid->IsCellEditControlEnabled()) << key << " " << modifiers;
        EXPECT_FALSE(FindShownWindow<TextEditWithUnitPopupWindow>()) << key << " " << modifiers;
    }
    EXPECT_TRUE(m_gateway.writes.empty());
}

TEST_F(GridPopupEditorTest, F4DropsChoiceListAndConfirmWritesNumber)
{
    DropDownCounter dropDowns;
    PressOnCell(kChoiceColumn, WXK_F4);
    WaitFor([] { return FindShownWindow<ChoicePopupWindow>() != nullptr; });
    ChoicePopupWindow* popup = FindShownWindow<ChoicePopupWindow>();
    ASSERT_TRUE(popup);
    WaitFor([&dropDowns] { return dropDowns.count == 1; });
    EXPECT_EQ(dropDowns.count, 1);
    EXPECT_EQ(popup->GetList()->GetSelection(), 1);
    popup->GetList()->Dismiss();
    wxYield();
    popup->GetList()->SetSelection(2);
    popup->ConfirmSelection(2);
    WaitForEditEnd();
    EXPECT_EQ(m_gateway.writes, (std::vector<wxString>{"2"}));
    EXPECT_EQ(m_grid->GetCellValue(0, kChoiceColumn), "2");

    // Confirming the current entry writes nothing.
    m_gateway.writes.clear();
    PressOnCell(kChoiceColumn, WXK_F2);
    WaitFor([] { return FindShownWindow<ChoicePopupWindow>() != nullptr; });
    popup = FindShownWindow<ChoicePopupWindow>();
    ASSERT_TRUE(popup);
    wxYield();
    EXPECT_EQ(dropDowns.count, 1);
    popup->ConfirmSelection(2);
    WaitForEditEnd();
    EXPECT_TRUE(m_gateway.writes.empty());
}

// The key that starts the edit of a choice cell and the keys typed before the popup has the focus
// make one text: digits in a row select the entry of their number, and Return writes it; digits of no
// entry select none and stay in sight, and Return writes nothing.
TEST_F(GridPopupEditorTest, DigitsTypedOnAChoiceCellSelectTheEntryOfTheirNumber)
{
    m_gateway.choiceTable = "0:Keypad,1:Digital input 1,2:Digital input 2,4:Digital input 4,14:PC control";
    for (const auto& [typed, written] : {std::pair{"14", "14"}, std::pair{"12", ""}})
    {
        m_gateway.writes.clear();
        FocusCell(kChoiceColumn);
        PressRealBurst(m_grid, {typed[0], typed[1]});
        ChoicePopupWindow* popup = nullptr;
        const wxString shown = wxString(written).empty() ? typed : "14: PC control";
        EXPECT_TRUE(WaitFor(
            [&]
            {
                popup = FindShownWindow<ChoicePopupWindow>();
                return popup && popup->GetList()->GetValue() == shown;
            }))
            << typed;
        ASSERT_TRUE(popup) << typed;
        PressRealKey(popup, WXK_RETURN);
        WaitForEditEnd();
        EXPECT_EQ(m_gateway.writes,
                  wxString(written).empty() ? std::vector<wxString>{} : std::vector<wxString>{written})
            << typed;
        EXPECT_EQ(m_grid->GetCellValue(0, kChoiceColumn), "14") << typed;
    }
}

// The list starts on the cell and shows its longest entry whole, though the cell is narrower.
TEST_F(GridPopupEditorTest, ChoiceListIsAsWideAsItsLongestEntry)
{
    m_gateway.choiceTable = "0:Ramp to standstill,1:Coast to standstill,2:DC braking";
    PressOnCell(kChoiceColumn, WXK_F2);
    WaitFor([] { return FindShownWindow<ChoicePopupWindow>() != nullptr; });
    ChoicePopupWindow* popup = FindShownWindow<ChoicePopupWindow>();
    ASSERT_TRUE(popup);
    wxComboBox* list = popup->GetList();
    EXPECT_GT(m_grid->GetTextExtent("1: Coast to standstill").x, m_grid->GetColSize(kChoiceColumn));
    EXPECT_GT(list->GetSize().x, list->GetTextExtent("1: Coast to standstill").x);
    EXPECT_GE(list->GetSize().x, list->GetBestSize().x);
    popup->Cancel();
    WaitForEditEnd();
    EXPECT_TRUE(m_gateway.writes.empty());
}

TEST_F(GridPopupEditorTest, StringAndLongCellsShowLimitsInHelp)
{
    PressOnCell(kStringColumn, WXK_F2);
    TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    popup->GetTextField()->SetInsertionPointEnd();
    for (const char c : std::string("defgh"))
        PressKey(nullptr, c);
    EXPECT_EQ(popup->GetTextField()->GetValue(), "abcdefgh");
    EXPECT_FALSE(popup->IsErrorShown());
    PressKey(nullptr, 'i');
    WaitFor([popup] { return popup->IsErrorShown(); });
    EXPECT_EQ(popup->GetErrorText(), "Text too long!");
    SaveWindowShot(popup, "grid-string-popup.png");
    PressKey(popup->GetTextField(), WXK_ESCAPE);
    WaitForEditEnd();

    PressOnCell(kLongColumn, '1');
    popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    PressKey(nullptr, '0');
    PressKey(nullptr, '1');
    PressKey(nullptr, WXK_RETURN);
    WaitFor([popup] { return popup->IsErrorShown(); });
    EXPECT_EQ(popup->GetErrorText(), "Value too large!");
    SaveWindowShot(popup, "grid-long-popup.png");
    PressKey(nullptr, WXK_BACK);
    PressKey(nullptr, WXK_RETURN);
    WaitForEditEnd();
    EXPECT_EQ(m_gateway.writes, (std::vector<wxString>{"10"}));
}

// A key typed right after the Return that ends an edit begins the next edit on a cell of the same
// editor before the toolkit is idle: the control that the ended edit left to go at idle time is the
// next edit's, hidden under its popup. The popup stays and takes the number; the grid's own end
// hides a control that still lives.
TEST_F(GridPopupEditorTest, EditBegunBeforeThePreviousControlWentKeepsItsPopup)
{
    m_grid->SetCellValue(1, kDoubleColumn, "2");
    PressOnCell(kDoubleColumn, '5');
    TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    popup->ConfirmText(PopupWindowOKEvent::kCodeReturn);
    ASSERT_FALSE(m_grid->IsCellEditControlEnabled());
    m_grid->SetGridCursor(1, kDoubleColumn);
    m_grid->EnableCellEditControl();
    ASSERT_TRUE(m_grid->IsCellEditControlEnabled());
    popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    for (int i = 0; i < 3; ++i)
        wxYield();
    ASSERT_EQ(FindShownWindow<TextEditWithUnitPopupWindow>(), popup) << "the popup went with the control";
    ASSERT_TRUE(m_grid->IsCellEditControlEnabled());
    popup->GetTextField()->ChangeValue("7");
    PressKey(popup->GetTextField(), WXK_RETURN);
    WaitForEditEnd();
    EXPECT_EQ(m_gateway.writes, (std::vector<wxString>{"5", "7"}));
    EXPECT_EQ(m_grid->GetCellValue(1, kDoubleColumn), "7");
}
