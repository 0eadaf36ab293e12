// Every kind of value popup confirmed while its receiver destroys it in the handling of the value:
// a field's parent rebuilds and destroys the field, the popup with it; a grid's cell store destroys
// the popup. Confirmed with Return, the keypad's Enter, Tab and the tick, as a user does: the value
// arrives once, the popup is gone, and neither the popup nor its field nor the toolkit's handling of
// the key or the click touches what was destroyed (the sanitizers catch it).
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/GridCellChoicePopupEditor.h"
#include "common.wx/gui/controls/GridCellDoublePopupEditor.h"
#include "common.wx/gui/controls/GridCellLongPopupEditor.h"
#include "common.wx/gui/controls/GridCellStringPopupEditor.h"
#include "common.wx/gui/controls/GridGateway.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

using namespace qzx;

namespace
{
enum class Kind
{
    kText,
    kNumber,
    kChoice,
    kGridText,
    kGridNumber,
    kGridWholeNumber,
    kGridChoice
};

enum class Ending
{
    kReturn,
    kKeypadEnter,
    kTab,
    kTick
};

const struct
{
    Kind kind;
    const char* name;
    // The grid column, or -1 for a field.
    int column;
} kKinds[] = {
    {Kind::kText, "text field", -1},       {Kind::kNumber, "number field", -1},
    {Kind::kChoice, "choice field", -1},   {Kind::kGridText, "grid text", 0},
    {Kind::kGridNumber, "grid number", 1}, {Kind::kGridWholeNumber, "grid whole number", 2},
    {Kind::kGridChoice, "grid choice", 3},
};

const struct
{
    Ending ending;
    const char* name;
} kEndings[] = {{Ending::kReturn, "Return"},
                {Ending::kKeypadEnter, "keypad Enter"},
                {Ending::kTab, "Tab"},
                {Ending::kTick, "tick"}};

// The grid's cells before each edit, by column.
const char* const kCellValues[] = {"abc", "1", "42", "1"};

// Stores the grid's values, and runs the test's action on each (by default it destroys the popup
// of the edit).
class StoringGateway : public GridGateway
{
public:
    bool GetCellProperties(int row, int column, wxGrid* grid, PropertyMap& properties, int setMode) override
    {
        const bool ok = GridGateway::GetCellProperties(row, column, grid, properties, setMode);
        if (column == 3)
            properties.SetString("value_table", "0:Off,1:On,2:Auto");
        return ok;
    }

    bool SetCellValue(int row, int column, wxGrid* grid, const wxVariant& value) override
    {
        writes.push_back(value.MakeString());
        onStore();
        return GridGateway::SetCellValue(row, column, grid, value);
    }

    std::vector<wxString> writes;
    std::function<void()> onStore = [] { delete FindShownWindow<PopupWindow>(); };
};

// The parent of the fields: notes their confirmed values and cancels, and runs the test's action on
// each value (by default a rebuild, which destroys the field).
class ReceivingPanel : public wxPanel
{
public:
    explicit ReceivingPanel(wxWindow* parent) : wxPanel(parent)
    {
        for (const wxEventTypeTag<wxCommandEvent>& type :
             {qzxEVT_TEXTWITHUNIT_CHANGED, qzxEVT_TEXTWITHUNIT_UNCHANGED, qzxEVT_CHOICECTRL_CHANGED,
              qzxEVT_CHOICECTRL_UNCHANGED})
            Bind(type, &ReceivingPanel::OnConfirmed, this);
        for (const wxEventTypeTag<wxCommandEvent>& type :
             {qzxEVT_TEXTWITHUNIT_CANCELLED, qzxEVT_CHOICECTRL_CANCELLED})
            Bind(type, [this](wxCommandEvent&) { values.push_back("cancelled"); });
    }

    std::vector<wxString> values;
    std::function<void(wxWindow*)> onConfirmed = [](wxWindow* field) { field->Destroy(); };

private:
    void OnConfirmed(wxCommandEvent& event)
    {
        wxWindow* field = FindWindow(event.GetId());
        if (auto* text = dynamic_cast<TextWithUnitCtrl*>(field))
            values.push_back(text->GetLabel());
        if (auto* choice = dynamic_cast<ChoiceCtrl*>(field))
            values.push_back(wxString::Format("%d", choice->GetValue()));
        if (field)
            onConfirmed(field);
    }
};

// The value the popup of the kind is given.
wxString OtherValue(Kind kind)
{
    if (kind == Kind::kText || kind == Kind::kGridText)
        return "xyz";
    return kind == Kind::kChoice || kind == Kind::kGridChoice ? "2" : "7";
}

class PopupDestroyedByReceiverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "popups", wxPoint(60, 60), wxSize(520, 300));
        m_panel = new ReceivingPanel(m_frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_panel->SetSizer(sizer);
        m_grid = new wxGrid(m_panel, wxID_ANY);
        m_grid->CreateGrid(2, 4);
        wxGridCellEditor* editors[] = {
            new GridCellStringPopupEditor(&m_gateway), new GridCellDoublePopupEditor(&m_gateway),
            new GridCellLongPopupEditor(&m_gateway), new GridCellChoicePopupEditor(&m_gateway)};
        for (int col = 0; col < 4; ++col)
        {
            auto* attr = new wxGridCellAttr;
            attr->SetEditor(editors[col]);
            m_grid->SetColAttr(col, attr);
            m_grid->SetCellValue(0, col, kCellValues[col]);
        }
        sizer->Add(m_grid, 1, wxEXPAND | wxALL, 4);
        m_frame->Show();
        WaitFor([this] { return m_frame->IsShownOnScreen(); });
    }

    void TearDown() override
    {
        m_frame->Destroy();
        wxYield();
    }

    // A field of the kind, laid out above the grid.
    wxWindow* AddField(Kind kind)
    {
        wxWindow* field = nullptr;
        if (kind == Kind::kText)
            field = new TextWithUnitCtrl(m_panel, wxID_ANY, "abc", "", PropertyMap(), wxSize(160, -1));
        else if (kind == Kind::kNumber)
            field = new DoubleWithUnitCtrl(m_panel, wxID_ANY, "1", "V", PropertyMap(), wxSize(160, -1));
        else
        {
            PropertyMap properties;
            properties.SetString("value_table", "0:Off,1:On,2:Auto");
            properties.SetLong("value", 1);
            field = new ChoiceCtrl(m_panel, properties, wxID_ANY);
        }
        m_panel->GetSizer()->Insert(0, field, 0, wxALL, 4);
        m_panel->Layout();
        return field;
    }

    // Opens the popup of the field or of the grid's cell, and gives it another value; the window
    // that has the popup's keyboard.
    wxWindow* OpenWithOtherValue(Kind kind, int column, wxWindow* field)
    {
        if (auto* text = dynamic_cast<TextWithUnitCtrl*>(field))
            text->StartEdit(text->GetValueText(), true);
        else if (auto* choice = dynamic_cast<ChoiceCtrl*>(field))
            choice->StartEdit(wxEmptyString, false);
        else
        {
            m_grid->SetGridCursor(0, column);
            m_grid->EnableCellEditControl();
        }
        WaitFor([] { return FindShownWindow<PopupWindow>() != nullptr; });
        if (auto* popup = FindShownWindow<TextEditWithUnitPopupWindow>())
        {
            popup->GetTextField()->ChangeValue(OtherValue(kind));
            return popup->GetTextField();
        }
        if (auto* popup = FindShownWindow<ChoicePopupWindow>())
        {
            popup->GetList()->SetSelection(wxAtoi(OtherValue(kind)));
            return popup->GetList();
        }
        return nullptr;
    }

    static void End(wxWindow* focus, Ending ending)
    {
        switch (ending)
        {
        case Ending::kReturn:
            PressKey(focus, WXK_RETURN);
            break;
        case Ending::kKeypadEnter:
            PressKey(focus, WXK_NUMPAD_ENTER);
            break;
        case Ending::kTab:
            PressKey(focus, WXK_TAB);
            break;
        case Ending::kTick:
            ClickWindow(PopupOf(focus)->FindWindow(PopupWindow::kOkButtonId));
            break;
        }
    }

    StoringGateway m_gateway;
    wxFrame* m_frame = nullptr;
    ReceivingPanel* m_panel = nullptr;
    wxGrid* m_grid = nullptr;
};
} // namespace

TEST_F(PopupDestroyedByReceiverTest, ConfirmedValueArrivesOnceAndNothingDestroyedIsTouched)
{
    for (const auto& kind : kKinds)
        for (const auto& ending : kEndings)
        {
            SCOPED_TRACE(std::string(kind.name) + ", " + ending.name);
            m_panel->values.clear();
            m_gateway.writes.clear();
            const bool inGrid = kind.column >= 0;
            const wxWeakRef<wxWindow> field(inGrid ? nullptr : AddField(kind.kind));
            wxWindow* focus = OpenWithOtherValue(kind.kind, kind.column, field);
            ASSERT_NE(focus, nullptr) << "no popup";
            const wxWeakRef<wxWindow> popup(PopupOf(focus));
            End(focus, ending.ending);
            EXPECT_TRUE(WaitFor([&] { return !popup; })) << "the popup stayed";
            const wxString expected = kind.kind == Kind::kText || kind.kind == Kind::kGridText       ? "xyz"
                                      : kind.kind == Kind::kChoice || kind.kind == Kind::kGridChoice ? "2"
                                                                                                     : "7";
            if (inGrid)
            {
                EXPECT_TRUE(WaitFor([this] { return !m_grid->IsCellEditControlEnabled(); }));
                EXPECT_EQ(m_gateway.writes, std::vector<wxString>{expected});
                m_grid->SetCellValue(0, kind.column, kCellValues[kind.column]);
            }
            else
            {
                EXPECT_FALSE(field) << "the field stayed";
                EXPECT_EQ(m_panel->values, std::vector<wxString>{expected});
            }
            wxYield();
        }
}

// The receiver shows a box on the value, as a refused write does. The box ends the popup before it
// shows, and the box's loop deletes it: the receiver hears of the value once and of no cancel, and
// the confirm that delivered the value touches nothing of the deleted popup.
TEST_F(PopupDestroyedByReceiverTest, BoxShownOnTheValueLetsThePopupGoWithoutASecondEvent)
{
    int boxesOverThePopup = 0;
    const auto showBox = [this, &boxesOverThePopup]
    {
        const wxWeakRef<PopupWindow> popup(FindShownWindow<PopupWindow>());
        if (popup)
            ++boxesOverThePopup;
        ActOnShownDialog(
            [popup](wxDialog* box)
            {
                EXPECT_TRUE(WaitFor([&] { return !popup || !popup->IsShown(); }))
                    << "the popup stayed under the box";
                box->EndModal(wxID_OK);
            });
        wxDialog box(m_frame, wxID_ANY, "box");
        box.ShowModal();
    };
    m_panel->onConfirmed = [showBox](wxWindow*) { showBox(); };
    m_gateway.onStore = showBox;
    for (const auto& kind : kKinds)
    {
        SCOPED_TRACE(kind.name);
        m_panel->values.clear();
        m_gateway.writes.clear();
        boxesOverThePopup = 0;
        const bool inGrid = kind.column >= 0;
        wxWindow* field = inGrid ? nullptr : AddField(kind.kind);
        wxWindow* focus = OpenWithOtherValue(kind.kind, kind.column, field);
        ASSERT_NE(focus, nullptr) << "no popup";
        const wxWeakRef<wxWindow> popup(PopupOf(focus));
        End(focus, Ending::kReturn);
        EXPECT_TRUE(WaitFor([&] { return !popup; })) << "the popup stayed";
        EXPECT_EQ(boxesOverThePopup, 1) << "no box over the shown popup";
        if (inGrid)
        {
            EXPECT_TRUE(WaitFor([this] { return !m_grid->IsCellEditControlEnabled(); }));
            EXPECT_EQ(m_gateway.writes, std::vector<wxString>{OtherValue(kind.kind)});
            m_grid->SetCellValue(0, kind.column, kCellValues[kind.column]);
        }
        else
        {
            EXPECT_EQ(m_panel->values, std::vector<wxString>{OtherValue(kind.kind)});
            field->Destroy();
        }
        wxYield();
    }
}

// Return on a field without a popup confirms the value as it stands, on which the parent rebuilds
// too: the field's handling of the key touches nothing of it afterwards.
TEST_F(PopupDestroyedByReceiverTest, ReturnOnAFieldThatItsParentDestroysTouchesNothingOfIt)
{
    for (const auto& kind : kKinds)
    {
        if (kind.column >= 0)
            continue;
        SCOPED_TRACE(kind.name);
        m_panel->values.clear();
        const wxWeakRef<wxWindow> field(AddField(kind.kind));
        PressKey(field, WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return !field; })) << "the field stayed";
        EXPECT_EQ(m_panel->values.size(), 1u);
        wxYield();
    }
}
