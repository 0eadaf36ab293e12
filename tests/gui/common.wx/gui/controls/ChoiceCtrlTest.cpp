/*
 * Drives a choice field and its popup list through simulated keys and mouse, and checks what the
 * field shows, what value it keeps and what it reports to its parent. A panel turns the field's
 * four notifications into strings such as "EDIT=0", so a test can compare the whole course of an
 * edit, its order included. Most tests press a key on the closed field, wait for the popup, act on
 * its list and then compare notes, value and focus. Popups appear and close through the event
 * loop, so the steps wait for a condition before going on.
 */
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"

#include "gui/DialogDriver.h"
#include "gui/ToolkitLayout.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowShot.h"
#include "common.wx/base/values/VariantConversion.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

using namespace qzx;

namespace
{
// Parent of the fields under test. The notifications are command events, which travel from a
// control up to its parent, so binding here catches those of each field on the panel.
class ChoicePanel : public wxPanel
{
public:
    explicit ChoicePanel(wxWindow* parent) : wxPanel(parent)
    {
        for (const auto& [type, name] :
             {std::pair{qzxEVT_CHOICECTRL_EDIT, "EDIT"}, std::pair{qzxEVT_CHOICECTRL_CHANGED, "CHANGED"},
              std::pair{qzxEVT_CHOICECTRL_UNCHANGED, "UNCHANGED"},
              std::pair{qzxEVT_CHOICECTRL_CANCELLED, "CANCELLED"}})
        {
            // The handler outlives the loop, so it captures a string of its own instead of the
            // loop's structured binding.
            const std::string text = name;
            // The number in a note is the value the event carries: confirming entry 14 gives
            // "CHANGED=14".
            Bind(type, [this, text](wxCommandEvent& event)
                 { notes.push_back(text + "=" + std::to_string(event.GetInt())); });
        }
    }
    // Notes in order of arrival. Tests clear them between edits, since a comparison covers the
    // whole vector.
    std::vector<std::string> notes;
};

// Builds a fresh frame for each test with a button, a plain list field, a field with a value
// table, and another button. The order in which they are created is also their tab order, on which
// the focus tests rely.
class ChoiceCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "choices", wxPoint(80, 80), wxSize(400, 220));
        m_panel = new ChoicePanel(m_frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_before = new wxButton(m_panel, wxID_ANY, "before");
        m_choice = new ChoiceCtrl(m_panel);
        // The table pairs numbers with texts, and the starting value 1 picks "On". The plain list
        // below has no numbers of its own, so there a value is the position of the entry.
        PropertyMap table;
        table.SetString("value_table", "0:Off,1:On");
        table.Set(SetMode::AssignOrAdd, "value", MakeLongVariant(1));
        m_table = new ChoiceCtrl(m_panel, table, 77);
        m_after = new wxButton(m_panel, wxID_ANY, "after");
        for (wxWindow* w : {static_cast<wxWindow*>(m_before), static_cast<wxWindow*>(m_choice),
                            static_cast<wxWindow*>(m_table), static_cast<wxWindow*>(m_after)})
            sizer->Add(w, 0, wxALL, 4);
        m_panel->SetSizer(sizer);
        m_choice->AddChoice("Apple");
        m_choice->AddChoice("Banana");
        m_choice->AddChoice("Berry");
        m_choice->SetValue(0);
        m_frame->Show();
        m_frame->Layout();
        // Keys and focus need a window that is really on the screen, so no test starts before the
        // frame is shown.
        WaitFor([this] { return m_frame->IsShownOnScreen(); });
    }

    void TearDown() override
    {
        // Destroying a top-level window only queues its deletion. The yield lets the event loop
        // get to it, so that the old frame does not linger into the next test.
        m_frame->Destroy();
        wxYield();
    }

    // Returns null when no popup came up in time, so callers assert the result before they use it.
    ChoicePopupWindow* WaitForPopup()
    {
        WaitFor([] { return FindShownWindow<ChoicePopupWindow>() != nullptr; });
        ChoicePopupWindow* popup = FindShownWindow<ChoicePopupWindow>();
        if (popup)
            WaitFor([popup] { return popup->IsShownOnScreen(); });
        return popup;
    }

    // After a popup closed, the window manager would activate the frame again.
    void ActivateFrameAfterPopup()
    {
        // Waits until the popup is gone before raising the frame, so that the two do not compete
        // for the activation.
        WaitFor([] { return FindShownWindow<ChoicePopupWindow>() == nullptr; });
        m_frame->Raise();
    }

    // Ends an edit without confirming it. The dropped list is closed first and its events are
    // handled before the popup itself is cancelled. The last wait keeps a following WaitForPopup
    // from finding the old popup. Null is accepted.
    void Close(ChoicePopupWindow* popup)
    {
        if (!popup)
            return;
        popup->GetList()->Dismiss();
        wxYield();
        popup->Cancel();
        WaitFor([] { return FindShownWindow<ChoicePopupWindow>() == nullptr; });
    }

    // The frame owns the panel and the panel its controls, so these are plain pointers that are
    // not deleted here.
    wxFrame* m_frame = nullptr;
    ChoicePanel* m_panel = nullptr;
    wxButton* m_before = nullptr;
    ChoiceCtrl* m_choice = nullptr;
    ChoiceCtrl* m_table = nullptr;
    wxButton* m_after = nullptr;
};
} // namespace

TEST_F(ChoiceCtrlTest, ShowsTableEntryAndListPosition)
{
    EXPECT_EQ(m_table->GetShownText(), "1: On");
    EXPECT_EQ(m_choice->GetShownText(), "Apple");
    // The field was created without an id and so has its default one.
    EXPECT_EQ(m_choice->GetId(), 6047);
    // SetValue tells whether the value changed: true for going from 0 to 2, false for 2 once more.
    EXPECT_TRUE(m_choice->SetValue(2));
    EXPECT_FALSE(m_choice->SetValue(2));
    EXPECT_EQ(m_choice->GetShownText(), "Berry");
    // A position past the three entries is no error, the field merely shows nothing. The same
    // holds for position 0 once the list is empty.
    m_choice->SetValue(5);
    EXPECT_EQ(m_choice->GetShownText(), "");
    m_choice->ClearChoices();
    m_choice->SetValue(0);
    EXPECT_EQ(m_choice->GetShownText(), "");
}

TEST_F(ChoiceCtrlTest, TypedCapitalSelectsFirstMatchingEntryLowerCaseDoesNot)
{
    PressKey(m_choice, 'B', wxMOD_SHIFT);
    ChoicePopupWindow* popup = WaitForPopup();
    ASSERT_TRUE(popup);
    // "Banana" at 1 and "Berry" at 2 both begin with B, and the first one wins.
    EXPECT_EQ(popup->GetList()->GetSelection(), 1);
    EXPECT_EQ(popup->GetList()->GetId(), 6003);
    // The edit reports the value it starts from. Selecting an entry in the popup reports nothing
    // until the edit ends.
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=0"}));
    Close(popup);

    // Also drops the CANCELLED note that closing the first popup has just added.
    m_panel->notes.clear();
    // A key of no entry selects none and stays in sight; confirming would keep the value.
    PressKey(m_choice, 'b');
    popup = WaitForPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(popup->GetList()->GetValue(), "b");
    Close(popup);
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=0", "CANCELLED=0"}));
}

// In the open popup typed characters select the first entry beginning with them, as on the closed
// control (case-sensitive); after the list's own keys typing begins anew.
TEST_F(ChoiceCtrlTest, TypingInTheOpenPopupSelectsTheFirstMatchingEntry)
{
    PressKey(m_choice, WXK_F2);
    ChoicePopupWindow* popup = WaitForPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetList()->GetSelection(), 0);
    PressKey(popup->GetList(), 'B', wxMOD_SHIFT);
    WaitFor([popup] { return popup->GetList()->GetSelection() == 1; });
    EXPECT_EQ(popup->GetList()->GetSelection(), 1);
    // The characters add up: "Be" no longer fits "Banana" and moves the selection on to "Berry".
    PressKey(popup->GetList(), 'e');
    WaitFor([popup] { return popup->GetList()->GetSelection() == 2; });
    EXPECT_EQ(popup->GetList()->GetSelection(), 2);
    // The text is now "BeA", which begins no entry. "Apple" would be selected if the A were taken
    // by itself.
    PressKey(popup->GetList(), 'A', wxMOD_SHIFT);
    WaitFor([popup] { return popup->GetList()->GetSelection() == wxNOT_FOUND; });
    EXPECT_EQ(popup->GetList()->GetSelection(), wxNOT_FOUND);
    // The arrow key ends the typed text, so the B after it counts as a first character and selects
    // "Banana" again.
    PressKey(popup->GetList(), WXK_DOWN);
    PressKey(popup->GetList(), 'B', wxMOD_SHIFT);
    WaitFor([popup] { return popup->GetList()->GetSelection() == 1; });
    PressKey(popup->GetList(), WXK_RETURN);
    WaitFor([this] { return m_panel->notes.size() == 2; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=0", "CHANGED=1"}));
    EXPECT_EQ(m_choice->GetValue(), 1);
}

// Keys typed in a row through the X server, as a user types them, the first into the closed control,
// which opens the popup, and the rest into the control before the popup has the keyboard or into the
// open list: digits select the entry of their number, letters (umlauts too) the entry whose text
// begins with them; Return then writes what is selected, and nothing when no entry is, while the
// typed text stays in sight.
TEST_F(ChoiceCtrlTest, RealKeysTypedInARowSelectTheEntryOfTheirNumberOrText)
{
    // The numbers jump from 6 to 14, so that number and position differ: "14" is the entry at
    // position 7. The fields made here come after the fixture's in the tab order.
    PropertyMap sources;
    sources.SetString("value_table", "0:Keypad,1:Digital input 1,2:Digital input 2,3:Digital input 3,"
                                     "4:Digital input 4,5:Digital input 5,6:Fieldbus,14:PC control");
    auto* table = new ChoiceCtrl(m_panel, sources, 78);
    PropertyMap words;
    words.SetString("choice_list", wxString::FromUTF8("Motor,Möbel,Mühle,Übung,ähnlich"));
    auto* list = new ChoiceCtrl(m_panel, words, 79);
    m_panel->GetSizer()->Add(table, 0, wxALL, 4);
    m_panel->GetSizer()->Add(list, 0, wxALL, 4);
    m_frame->SetClientSize(400, 300);
    m_panel->Layout();

    struct Case
    {
        const char* name;
        ChoiceCtrl* control;
        const char* intoField; // UTF-8
        const char* intoList;
        // Position in the popup's list, or wxNOT_FOUND when the typed text fits no entry.
        int selection;
        // Value of the field after Return: the number for the table, the position for the plain
        // list, and the starting 0 when nothing was selected.
        int32_t value;
    };
    // For "12" the first digit alone would select entry 1, but the whole text fits no number, so
    // nothing may stay selected. "PC" shows that the text behind the number is matched too.
    const Case cases[] = {
        {"digits of a number past a gap", table, "14", "", 7, 14},
        {"the second digit into the open list", table, "1", "4", 7, 14},
        {"digits of no number", table, "12", "", wxNOT_FOUND, 0},
        {"a single digit of no number", table, "7", "", wxNOT_FOUND, 0},
        {"letters of no entry", list, "Mx", "", wxNOT_FOUND, 0},
        {"letters after the number", table, "PC", "", 7, 14},
        {"an umlaut further on", list, "M\xC3\xBC", "", 2, 2},
        {"an umlaut into the open list", list, "M", "\xC3\xB6", 1, 1},
        {"a capital umlaut first", list, "\xC3\x9C", "", 3, 3},
        {"a small umlaut first", list, "\xC3\xA4", "", 4, 4},
    };
    for (const Case& c : cases)
    {
        // Each case starts from 0, which makes the first note "EDIT=0" throughout. The notes are
        // cleared after this, so that setting the value cannot add to them.
        c.control->SetValue(0);
        m_panel->notes.clear();
        c.control->SetFocus();
        ASSERT_TRUE(WaitFor([&c] { return wxWindow::FindFocus() == c.control; })) << c.name;
        TypeRealText(c.control, wxString::FromUTF8(c.intoField));
        ChoicePopupWindow* popup = WaitForPopup();
        ASSERT_TRUE(popup) << c.name;
        if (*c.intoList)
            TypeRealText(popup->GetList(), wxString::FromUTF8(c.intoList));
        // A text of no entry stays in sight.
        const wxString shown = c.selection == wxNOT_FOUND ? wxString::FromUTF8(c.intoField) + c.intoList
                                                          : popup->GetEntries().texts[size_t(c.selection)];
        // Return confirms whatever is selected at that moment, so both selection and text must
        // have settled before it is pressed.
        EXPECT_TRUE(WaitFor(
            [&] {
                return popup->GetList()->GetSelection() == c.selection &&
                       popup->GetList()->GetValue() == shown;
            }))
            << c.name << ": " << popup->GetList()->GetSelection() << " \"" << popup->GetList()->GetValue()
            << "\"";
        PressRealKey(popup->GetList(), WXK_RETURN);
        EXPECT_TRUE(WaitFor([this] { return m_panel->notes.size() == 2; })) << c.name;
        // Since each case starts from 0, an expected 0 means that nothing was written: "14" ends
        // in "CHANGED=14", "12" in "UNCHANGED=0".
        const std::string note = (c.value == 0 ? "UNCHANGED=" : "CHANGED=") + std::to_string(c.value);
        EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=0", note})) << c.name;
        EXPECT_EQ(c.control->GetValue(), c.value) << c.name;
        ActivateFrameAfterPopup();
        // The focus moves on to the next control, as after every confirmed edit.
        EXPECT_TRUE(
            WaitFor([&c] { return wxWindow::FindFocus() != nullptr && wxWindow::FindFocus() != c.control; }))
            << c.name;
    }
}

TEST_F(ChoiceCtrlTest, F4AndDoubleClickDropTheListF2AndTypingDoNot)
{
    // Counts over the whole test. The count stays at 1 through the F2 and typing edits and reaches
    // 2 only with the double click.
    DropDownCounter dropDowns;
    PressKey(m_table, WXK_F4);
    ChoicePopupWindow* popup = WaitForPopup();
    ASSERT_TRUE(popup);
    WaitFor([&dropDowns] { return dropDowns.count == 1; });
    EXPECT_EQ(dropDowns.count, 1);
    SaveWindowShot(popup, "choice-popup.png");
    Close(popup);

    PressKey(m_table, WXK_F2);
    popup = WaitForPopup();
    ASSERT_TRUE(popup);
    // Gives a list that would drop by mistake the time to do so before the count is checked.
    wxYield();
    EXPECT_EQ(dropDowns.count, 1);
    Close(popup);

    PressKey(m_choice, 'A', wxMOD_SHIFT);
    popup = WaitForPopup();
    ASSERT_TRUE(popup);
    wxYield();
    EXPECT_EQ(dropDowns.count, 1);
    Close(popup);

    // A double click of the pointer, whose press GTK takes as the trigger of the dropped list.
    wxUIActionSimulator sim;
    sim.MouseMove(WaitUntilLaidOut(m_table).GetPosition() + wxPoint(5, m_table->GetSize().y / 2));
    wxYield();
    sim.MouseDblClick();
    popup = WaitForPopup();
    ASSERT_TRUE(popup);
    WaitFor([&dropDowns] { return dropDowns.count == 2; });
    EXPECT_EQ(dropDowns.count, 2);
    Close(popup);
}

// A popup whose owner goes while the list is dropped (a window closed by the program) is deleted with
// its list still open: the list's closing, which its destruction reports, reaches nothing of the
// popup, whose own part is gone by then.
TEST_F(ChoiceCtrlTest, PopupDeletedWithItsListDroppedHearsNothingOfTheList)
{
    DropDownCounter dropDowns;
    PressKey(m_table, WXK_F4);
    ChoicePopupWindow* popup = WaitForPopup();
    ASSERT_TRUE(popup);
    // Without a dropped list the deletion below would not exercise the case, so the test stops
    // here if it did not open.
    ASSERT_TRUE(WaitFor([&dropDowns] { return dropDowns.count == 1; }));
    // A weak reference turns null when its window is deleted, whereas the raw popup pointer could
    // not be tested afterwards.
    const wxWeakRef<wxWindow> alive(popup);
    // The field goes with its window, and the popup with the field.
    m_table->Destroy();
    // The field is gone, so the fixture must not keep pointing at it.
    m_table = nullptr;
    EXPECT_FALSE(alive);
    // Runs events still queued from the deletion, so that a late one meant for the popup would
    // show up within this test.
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    EXPECT_EQ(FindShownWindow<ChoicePopupWindow>(), nullptr);
}

TEST_F(ChoiceCtrlTest, ConfirmingNotifiesWithValueAndMovesFocus)
{
    PressKey(m_table, WXK_F2);
    ChoicePopupWindow* popup = WaitForPopup();
    ASSERT_TRUE(popup);
    SaveWindowShot(popup, "choice-popup-closed-list.png");
    popup->GetList()->SetSelection(0);
    PressKey(popup->GetList(), WXK_TAB);
    // The focus can be checked only once the frame is active again.
    ActivateFrameAfterPopup();
    WaitFor([this] { return wxWindow::FindFocus() == m_after; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=1", "CHANGED=0"}));
    EXPECT_EQ(m_table->GetValue(), 0);
    EXPECT_EQ(m_table->GetShownText(), "0: Off");
    EXPECT_EQ(wxWindow::FindFocus(), m_after);

    m_panel->notes.clear();
    // Nothing is selected anew this time, so the edit ends as UNCHANGED with 0. Shift+Tab still
    // confirms, but moves the focus back to the field before.
    PressKey(m_table, WXK_F2);
    popup = WaitForPopup();
    ASSERT_TRUE(popup);
    PressKey(popup->GetList(), WXK_TAB, wxMOD_SHIFT);
    ActivateFrameAfterPopup();
    WaitFor([this] { return wxWindow::FindFocus() == m_choice; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=0", "UNCHANGED=0"}));
    EXPECT_EQ(wxWindow::FindFocus(), m_choice);

    m_panel->notes.clear();
    PressKey(m_table, WXK_F2);
    popup = WaitForPopup();
    ASSERT_TRUE(popup);
    popup->GetList()->SetSelection(1);
    PressKey(popup->GetList(), WXK_RETURN);
    WaitFor([this] { return m_panel->notes.size() == 2; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=0", "CHANGED=1"}));
}

TEST_F(ChoiceCtrlTest, ValueOutsideListConfirmsUnchanged)
{
    m_choice->SetValue(7);
    PressKey(m_choice, WXK_F2);
    ChoicePopupWindow* popup = WaitForPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetList()->GetSelection(), wxNOT_FOUND);
    // The argument does not choose an entry: "Berry" is at position 2, yet the value stays 7. With
    // no entry selected the edit ends as UNCHANGED.
    popup->ConfirmSelection(2);
    WaitFor([this] { return m_panel->notes.size() == 2; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"EDIT=7", "UNCHANGED=7"}));
    EXPECT_EQ(m_choice->GetValue(), 7);
}

TEST_F(ChoiceCtrlTest, ReadOnlyReturnOnlyMovesFocus)
{
    // Return on the closed field confirms the value without an edit, so there is no EDIT note
    // before UNCHANGED.
    PressKey(m_table, WXK_RETURN);
    WaitFor([this] { return m_panel->notes.size() == 1; });
    EXPECT_EQ(m_panel->notes, (std::vector<std::string>{"UNCHANGED=1"}));

    // On to the next value field (round to the first), past the button.
    m_panel->notes.clear();
    m_table->SetReadOnly();
    PressKey(m_table, WXK_RETURN);
    WaitFor([this] { return wxWindow::FindFocus() == m_choice; });
    // A read-only field passes the focus on but reports nothing, and below it also refuses to
    // start an edit.
    EXPECT_TRUE(m_panel->notes.empty());
    EXPECT_EQ(wxWindow::FindFocus(), m_choice);
    EXPECT_FALSE(m_table->StartEdit("", false));
}

TEST_F(ChoiceCtrlTest, DisabledFillAndSetPropertiesMerge)
{
    PropertyMap extra;
    // Only the template is passed. The value table set at creation has to survive, or "On" could
    // not be shown below.
    extra.SetString("value_table_generate_template", "$");
    EXPECT_TRUE(m_table->SetProperties(extra, 3));
    EXPECT_EQ(m_table->GetShownText(), "1: On");
    // New properties alone leave the shown text as it was. It is built again here, now from the
    // template and so without the number.
    m_table->UpdateText();
    EXPECT_EQ(m_table->GetShownText(), "On");
    EXPECT_TRUE(m_table->Enable(false));
    // Like SetValue, Enable returns whether it changed anything.
    EXPECT_FALSE(m_table->Enable(false));
    wxBitmap bitmap(m_table->GetClientSize(), 24);
    wxMemoryDC dc(bitmap);
    m_table->DrawField(dc);
    // A bitmap has to be released from its device context before it is converted.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    // Samples near the right edge at half height, away from the short text, to read the fill of
    // the disabled field.
    const int x = image.GetWidth() - 4;
    const int y = image.GetHeight() / 2;
    EXPECT_EQ(image.GetRed(x, y), 212);
    EXPECT_EQ(image.GetGreen(x, y), 208);
    EXPECT_EQ(image.GetBlue(x, y), 200);
}
