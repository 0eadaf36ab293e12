#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/controls/UInt32WithUnitCtrl.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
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
// The parent panel: records the controls' notifications in order.
class NotificationPanel : public wxPanel
{
public:
    explicit NotificationPanel(wxWindow* parent) : wxPanel(parent)
    {
        for (const auto& [type, name] :
             {std::pair{qzxEVT_TEXTWITHUNIT_EDIT, "EDIT"}, std::pair{qzxEVT_TEXTWITHUNIT_CHANGED, "CHANGED"},
              std::pair{qzxEVT_TEXTWITHUNIT_UNCHANGED, "UNCHANGED"},
              std::pair{qzxEVT_TEXTWITHUNIT_CANCELLED, "CANCELLED"}})
        {
            const std::string text = name;
            Bind(type, [this, text](wxCommandEvent& event)
                 { notes.push_back(text + ":" + std::to_string(event.GetId())); });
        }
    }
    std::vector<std::string> notes;
};

TextEditWithUnitPopupWindow* FindPopup(wxWindow* control)
{
    return dynamic_cast<TextEditWithUnitPopupWindow*>(PopupWindow::FindOpen(control));
}

class TextWithUnitCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(60, 60), wxSize(420, 240));
        m_panel = new NotificationPanel(m_frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_before = new wxButton(m_panel, wxID_ANY, "before");
        m_int = new Int32WithUnitCtrl(m_panel, "7", "kg", PropertyMap());
        PropertyMap doubleMap;
        doubleMap.SetLong("prec", 2);
        doubleMap.SetDouble("minvalue", 1.0);
        m_double =
            new DoubleWithUnitCtrl(m_panel, 12, "", "2", doubleMap, wxSize(160, -1), wxTE_PROCESS_ENTER);
        m_after = new wxButton(m_panel, wxID_ANY, "after");
        sizer->Add(m_before, 0, wxALL, 4);
        sizer->Add(m_int, 0, wxALL, 4);
        sizer->Add(m_double, 0, wxALL, 4);
        sizer->Add(m_after, 0, wxALL, 4);
        m_panel->SetSizer(sizer);
        m_frame->Show();
        m_frame->Layout();
        WaitFor([this] { return m_frame->IsShownOnScreen(); });
    }

    void TearDown() override
    {
        m_frame->Destroy();
        wxYield();
    }

    // After a popup closed, the window manager would activate the frame again.
    void ActivateFrameAfterPopup(wxWindow* control)
    {
        WaitFor([control] { return !FindPopup(control); });
        m_frame->Raise();
    }

    TextEditWithUnitPopupWindow* WaitForPopup(wxWindow* control)
    {
        WaitFor(
            [control]
            { return FindPopup(control) && wxWindow::FindFocus() == FindPopup(control)->GetTextField(); });
        return FindPopup(control);
    }

    wxFrame* m_frame = nullptr;
    NotificationPanel* m_panel = nullptr;
    wxButton* m_before = nullptr;
    Int32WithUnitCtrl* m_int = nullptr;
    DoubleWithUnitCtrl* m_double = nullptr;
    wxButton* m_after = nullptr;
};
} // namespace

TEST_F(TextWithUnitCtrlTest, TypedDigitEditsAndReturnCommitsThenFocusMovesOn)
{
    PressKey(m_int, '5');
    TextEditWithUnitPopupWindow* popup = WaitForPopup(m_int);
    ASSERT_TRUE(popup);
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT:6047"}));
    EXPECT_EQ(popup->GetTextField()->GetValue(), "5");
    EXPECT_EQ(popup->GetTextField()->GetInsertionPoint(), 1);
    PressKey(popup->GetTextField(), WXK_RETURN);
    ActivateFrameAfterPopup(m_int);
    WaitFor([this] { return wxWindow::FindFocus() == m_double; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT:6047", "CHANGED:6047"}));
    EXPECT_EQ(m_int->GetLabel(), "5");
    EXPECT_EQ(m_int->GetValue(), 5);
    EXPECT_EQ(wxWindow::FindFocus(), m_double);
}

// A click opens the edit with the value selected, and the popup takes the keyboard a moment later:
// what the X server gave the control's window in between, a burst here, reaches the popup, and
// replaces the value as it would in the popup.
TEST_F(TextWithUnitCtrlTest, KeysTypedBeforeThePopupHasTheFocusGoToIt)
{
    ASSERT_TRUE(m_int->StartEdit(m_int->GetValueText(), true));
    const wxWeakRef<TextEditWithUnitPopupWindow> popup(FindPopup(m_int));
    ASSERT_TRUE(popup);
    PressRealBurst(m_int, {'2', '5', WXK_RETURN});
    WaitFor([this] { return !FindPopup(m_int); });
    EXPECT_EQ(m_int->GetValue(), 25);
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT:6047", "CHANGED:6047"}));
}

// Typed quickly into the field: the first digit opens the edit, the next ones follow it before the
// popup has shown or taken the focus, and none of them replaces another. With the popup open, a
// window manager's focus selects nothing that the next key would overwrite.
TEST_F(TextWithUnitCtrlTest, DigitsTypedQuicklyAllReachTheEdit)
{
    m_int->SetFocus();
    WaitFor([this] { return wxWindow::FindFocus() == m_int; });
    PressRealBurst(m_int, {'3', '7'});
    TextEditWithUnitPopupWindow* popup = WaitForPopup(m_int);
    ASSERT_TRUE(popup);
    WaitFor([popup] { return popup->GetTextField()->GetValue() == "37"; });
    EXPECT_EQ(popup->GetTextField()->GetValue(), "37");
    // The keyboard goes to the popup, which selects nothing of what was typed.
    PressRealKey(popup, '5');
    WaitFor([popup]
            { return HasRealFocus(popup->GetTextField()) && popup->GetTextField()->GetValue() != "37"; });
    EXPECT_EQ(popup->GetTextField()->GetValue(), "375");
    PressRealKey(popup, WXK_RETURN);
    WaitFor([this] { return !FindPopup(m_int); });
    EXPECT_EQ(m_int->GetValue(), 375);
}

// Real clicks and keys on a screen without a window manager, where the keyboard follows the pointer
// and the edit opens under it: every edit a double-click opens, not only the first, keeps the
// keyboard until Return confirms it, instead of closing itself as if the user had left it.
TEST_F(TextWithUnitCtrlTest, EveryEditADoubleClickOpensKeepsTheKeyboard)
{
    const wxRect field = WaitUntilInPlace(m_double);
    const int id = m_double->GetId();
    for (const int digit : {'3', '4', '5'})
    {
        SCOPED_TRACE(std::string("typed ") + char(digit));
        m_panel->notes.clear();
        // A third of the field away from the last click: the toolkit reads presses close to each
        // other in place and time as a triple click.
        const int third = digit % 2 ? 1 : 2;
        ClickRealPoint(wxPoint(field.x + field.width * third / 3, field.y + field.height / 2), 2);
        wxWeakRef<TextEditWithUnitPopupWindow> popup;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                popup = FindPopup(m_double);
                return popup && HasRealFocus(popup->GetTextField());
            }))
            << "no edit with the keyboard; notes: " << testing::PrintToString(m_panel->notes);
        PressRealKey(popup, digit);
        PressRealKey(popup, WXK_RETURN);
        WaitFor([&] { return !popup; });
        EXPECT_EQ(m_panel->notes,
                  (std::vector<std::string>{"EDIT:" + std::to_string(id), "CHANGED:" + std::to_string(id)}));
        EXPECT_EQ(m_double->GetValue(), digit - '0');
    }
}

TEST_F(TextWithUnitCtrlTest, ReturnOnControlNotifiesUnlessReadOnlyAndMovesFocus)
{
    PressKey(m_int, WXK_RETURN);
    WaitFor([this] { return wxWindow::FindFocus() == m_double; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"UNCHANGED:6047"}));

    m_panel->notes.clear();
    m_int->SetReadOnly();
    PressKey(m_int, WXK_RETURN);
    WaitFor([this] { return wxWindow::FindFocus() == m_double; });
    EXPECT_TRUE(m_panel->notes.empty());
    EXPECT_EQ(wxWindow::FindFocus(), m_double);
    EXPECT_FALSE(m_int->StartEdit("1", false));
}

TEST_F(TextWithUnitCtrlTest, ShiftTabConfirmMovesFocusBack)
{
    PressKey(m_double, '3');
    TextEditWithUnitPopupWindow* popup = WaitForPopup(m_double);
    ASSERT_TRUE(popup);
    PressKey(popup->GetTextField(), WXK_TAB, wxMOD_SHIFT);
    ActivateFrameAfterPopup(m_double);
    WaitFor([this] { return wxWindow::FindFocus() == m_int; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT:12", "CHANGED:12"}));
    EXPECT_EQ(m_double->GetValue(), 3.0);
    EXPECT_EQ(m_double->GetLabel(), "3.00");
    EXPECT_EQ(wxWindow::FindFocus(), m_int);
}

TEST_F(TextWithUnitCtrlTest, RefusedLetterOpensNothing)
{
    PressKey(m_int, 'q');
    wxYield();
    EXPECT_FALSE(FindPopup(m_int));
    EXPECT_TRUE(m_panel->notes.empty());
    EXPECT_EQ(m_int->GetLabel(), "7");
}

TEST_F(TextWithUnitCtrlTest, DoubleShowsPrecisionButKeepsFullValue)
{
    EXPECT_EQ(m_double->GetLabel(), "");
    EXPECT_EQ(m_double->GetValueText(), "");
    m_double->SetValue(1.23456);
    EXPECT_EQ(m_double->GetLabel(), "1.23");
    EXPECT_EQ(m_double->GetValue(), 1.23456);
    EXPECT_EQ(m_double->GetValueText(), "1.23456");
    EXPECT_EQ(m_double->GetEditHelpText(), "Min value = 1.00 [2] ");

    PressKey(m_double, WXK_F2);
    TextEditWithUnitPopupWindow* popup = WaitForPopup(m_double);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetTextField()->GetValue(), "1.23456");
    // The same number again: unchanged, the value stays whole.
    PressKey(popup->GetTextField(), WXK_RETURN);
    WaitFor([this] { return m_panel->notes.size() == 2; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT:12", "UNCHANGED:12"}));
    EXPECT_EQ(m_double->GetValue(), 1.23456);
    // Return goes on to the next value field (round to the first), past the buttons.
    ActivateFrameAfterPopup(m_double);
    WaitFor([this] { return wxWindow::FindFocus() == m_int; });
    EXPECT_EQ(wxWindow::FindFocus(), m_int);

    // Below "minvalue": the popup refuses and stays open.
    m_panel->notes.clear();
    PressKey(m_double, '0');
    popup = WaitForPopup(m_double);
    ASSERT_TRUE(popup);
    PressKey(popup->GetTextField(), WXK_RETURN);
    WaitFor([popup] { return popup->IsErrorShown(); });
    EXPECT_EQ(popup->GetErrorText(), "Value too small!");
    PressKey(popup->GetTextField(), WXK_ESCAPE);
    WaitFor([this] { return m_panel->notes.size() == 2; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT:12", "CANCELLED:12"}));
    EXPECT_EQ(m_double->GetValue(), 1.23456);
}

TEST_F(TextWithUnitCtrlTest, Int32HexadecimalDisplayAndReadBack)
{
    PropertyMap hex;
    hex.SetBool("display int as hex", true);
    m_int->SetProperties(hex, 3);
    m_int->SetValue(-1);
    EXPECT_EQ(m_int->GetLabel(), "FFFFFFFFFFFFFFFFh");
    EXPECT_EQ(m_int->GetValue(), -1);
    m_int->SetProperty("prec", wxVariant(4L), 3);
    m_int->SetValue(26);
    EXPECT_EQ(m_int->GetLabel(), "001Ah");
    EXPECT_EQ(m_int->GetValue(), 26);
    EXPECT_EQ(m_int->GetId(), 6047);

    m_int->SetProperty("minvalue", wxVariant(10L), 3);
    EXPECT_EQ(m_int->GetEditValidator().CheckText("5"), TextValidator::kTooSmall);
    EXPECT_EQ(m_int->GetEditValidator().CheckText("0x10"), TextValidator::kValid);
}

// Typed digits are decimal with a leading zero too: the range check and the value read back agree.
TEST_F(TextWithUnitCtrlTest, LeadingZeroTypedIsDecimalForRangeAndValue)
{
    m_int->SetProperty("maxvalue", wxVariant(9L), 3);
    PressKey(m_int, '0');
    TextEditWithUnitPopupWindow* popup = WaitForPopup(m_int);
    ASSERT_TRUE(popup);
    // The rest of the number goes into the field as typed text.
    popup->GetTextField()->AppendText("10");
    ASSERT_EQ(popup->GetTextField()->GetValue(), "010");
    PressKey(popup->GetTextField(), WXK_RETURN);
    WaitFor([popup] { return popup->IsErrorShown(); });
    EXPECT_EQ(popup->GetErrorText(), "Value too large!");
    PressKey(popup->GetTextField(), WXK_ESCAPE);
    ActivateFrameAfterPopup(m_int);

    m_int->SetProperty("maxvalue", wxVariant(20L), 3);
    PressKey(m_int, '0');
    popup = WaitForPopup(m_int);
    ASSERT_TRUE(popup);
    popup->GetTextField()->AppendText("10");
    PressKey(popup->GetTextField(), WXK_RETURN);
    ActivateFrameAfterPopup(m_int);
    EXPECT_EQ(m_int->GetLabel(), "010");
    EXPECT_EQ(m_int->GetValue(), 10);
}

TEST_F(TextWithUnitCtrlTest, UnitTextsAndUnsignedLimits)
{
    EXPECT_EQ(m_double->GetUnitDisplayText(), " [2] ");
    m_double->SetUnit("");
    EXPECT_EQ(m_double->GetUnitDisplayText(), " ");
    PropertyMap limits;
    limits.SetULong("maxvalue", 10);
    auto* unsignedCtrl = new UInt32WithUnitCtrl(m_panel, wxID_ANY, "1", "", limits);
    EXPECT_EQ(unsignedCtrl->GetEditValidator().CheckText("11"), TextValidator::kTooLarge);
    EXPECT_EQ(unsignedCtrl->GetEditValidator().CheckText("10"), TextValidator::kValid);
}

// A field that counts the texts it measures in its own window.
class CountingTextWithUnitCtrl : public TextWithUnitCtrl
{
public:
    using TextWithUnitCtrl::TextWithUnitCtrl;
    mutable int measured = 0;

protected:
    void DoGetTextExtent(const wxString& text, int* width, int* height, int* descent, int* leading,
                         const wxFont* font) const override
    {
        ++measured;
        TextWithUnitCtrl::DoGetTextExtent(text, width, height, descent, leading, font);
    }
};

// A value row asks for the width of its value and unit at every refresh of the value: the field
// measures them again after a change of the value, the unit or a font, and only then.
TEST_F(TextWithUnitCtrlTest, WholeTextIsMeasuredOnlyAfterAChange)
{
    auto* field = new CountingTextWithUnitCtrl(m_panel, wxID_ANY, "7", "h", PropertyMap());
    const wxFont larger = field->GetFont().Larger().Larger();
    const wxFont largest = larger.Larger().Larger();
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"value", [&] { field->SetLabel("12345:59:59"); }},
        {"unit", [&] { field->SetUnit("h:mm:ss"); }},
        {"font", [&] { field->SetFont(larger); }},
        {"unit font", [&] { field->SetUnitFont(largest); }},
    };
    int width = field->GetWholeTextWidth();
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        change.apply();
        field->measured = 0;
        const int changed = field->GetWholeTextWidth();
        EXPECT_GT(field->measured, 0);
        EXPECT_GT(changed, width);
        width = changed;
        field->measured = 0;
        EXPECT_EQ(field->GetWholeTextWidth(), width);
        EXPECT_EQ(field->measured, 0);
    }
}

// The field as the control draws it.
wxImage DrawnField(TextWithUnitCtrl* control)
{
    wxBitmap bitmap(control->GetClientSize(), 24);
    wxMemoryDC dc(bitmap);
    control->DrawField(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The first column (left to right) with a dark pixel in the middle rows; -1 when none.
int FirstDarkColumn(const wxImage& image)
{
    for (int x = 0; x < image.GetWidth(); ++x)
    {
        for (int y = image.GetHeight() / 4; y < image.GetHeight() * 3 / 4; ++y)
        {
            if (image.GetRed(x, y) < 128)
                return x;
        }
    }
    return -1;
}

TEST_F(TextWithUnitCtrlTest, PaintsValueRightAlignedBeforeUnitAndDisabledFill)
{
    m_int->SetLabel("123");
    const int width = m_int->GetClientSize().GetWidth();
    const int labelWidth = m_int->GetTextExtent("123").GetWidth();
    const int unitWidth = m_int->GetTextExtent(" kg ").GetWidth();
    const int valueX = width - unitWidth - labelWidth;
    int firstDark = FirstDarkColumn(DrawnField(m_int));
    EXPECT_GE(firstDark, valueX);
    EXPECT_LT(firstDark, valueX + labelWidth / 3 + 1);
    SaveWindowShot(m_frame, "text-with-unit-controls.png");

    m_int->SetLabel("12345678901234567890123456789");
    firstDark = FirstDarkColumn(DrawnField(m_int));
    EXPECT_GE(firstDark, 0);
    EXPECT_LT(firstDark, 4);

    m_int->SetLabel("1");
    EXPECT_TRUE(m_int->Enable(false));
    EXPECT_FALSE(m_int->Enable(false));
    const wxImage disabled = DrawnField(m_int);
    const int y = disabled.GetHeight() / 2;
    EXPECT_EQ(disabled.GetRed(4, y), 212);
    EXPECT_EQ(disabled.GetGreen(4, y), 208);
    EXPECT_EQ(disabled.GetBlue(4, y), 200);
}

TEST_F(TextWithUnitCtrlTest, PopupOverControlLooksRight)
{
    m_double->SetValue(2.5);
    PressKey(m_double, '4');
    TextEditWithUnitPopupWindow* popup = WaitForPopup(m_double);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetTextField()->GetScreenPosition(), m_double->ClientToScreen(wxPoint(1, 1)));
    const wxImage shot = GrabWindow(popup, [](const wxImage& image) { return FirstDarkColumn(image) >= 0; });
    EXPECT_TRUE(SaveShot(shot, "text-with-unit-popup.png"));
    popup->Cancel();
}
