/*
 * Tests the combo box, check box and spin button wrappers on a panel in a shown frame. The combo
 * box tests drive it from code and check that its items and numbers stay in step without events.
 * The check box and spin button tests look at what is forwarded to the inner window and what
 * reaches the parent. Tests that depend on focus, clicks or keys raise the frame first and wait
 * for the result, because such input arrives through the event loop.
 */
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "common.wx/gui/widgets/ComboBox.h"
#include "common.wx/gui/widgets/SpinButton.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <string>
#include <vector>

namespace
{
class SmallControls : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "controls", FreshFramePosition(), wxSize(300, 200));
        panel = new wxPanel(frame);
        ShowOnScreen(frame);
    }
    // The panel and the controls on it are children of the frame and go with it, so the tests do
    // not delete them.
    void TearDown() override { CloseTestWindow(frame); }

    std::vector<wxString> Items(const wxComboBox* combo) const
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            items.push_back(combo->GetString(i));
        return items;
    }
    // Reads the number behind each item by selecting the items in turn, so it is not const in
    // effect: the last item stays selected afterwards.
    std::vector<long> Numbers(qzx::ComboBox* combo) const
    {
        std::vector<long> numbers;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
        {
            combo->SetSelection(static_cast<int>(i));
            numbers.push_back(combo->GetSelectedData());
        }
        return numbers;
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(SmallControls, ComboBoxReconcilesItemsAndSelectsByNumberQuietly)
{
    int events = 0;
    // Command events travel up to the parent, so the panel would count a selection event from the
    // combo box. The count is checked at the end, after the changes made from code.
    panel->Bind(wxEVT_COMBOBOX, [&events](wxCommandEvent&) { ++events; });
    auto* combo = new qzx::ComboBox;
    // The table is a list of number:label pairs. "b" matches the label B without regard to case,
    // which gives index 1 and number 2.
    ASSERT_TRUE(combo->Create(panel, "b", "1:A,2:B,3:C"));
    EXPECT_EQ(combo->GetId(), 6046);
    EXPECT_EQ(combo->GetName(), "qzxComboBox");
    EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(combo->GetSelectedData(), 2);

    combo->SetValueTable("1:A,3:C");
    EXPECT_EQ(Items(combo), (std::vector<wxString>{"A", "C"}));
    EXPECT_EQ(Numbers(combo), (std::vector<long>{1, 3}));

    // Numbers() has left C selected, so this asks for the item that is already current.
    combo->SelectData(3);
    // No item has the number 5: the call reports failure and the selection stays on 3.
    EXPECT_FALSE(combo->SelectData(5));
    EXPECT_EQ(combo->GetSelectedData(), 3);
    EXPECT_TRUE(combo->SelectData(1));
    EXPECT_EQ(combo->GetSelection(), 0);

    // Number 1 stays but its label changes from A to a, and 3 is dropped because the new table
    // lacks it.
    combo->SetValueTable("1:a");
    EXPECT_EQ(Items(combo), (std::vector<wxString>{"a"}));
    // The table names 2 first, yet One comes before Two in the list. The numbers must move with
    // their labels, so that index 0 still means 1.
    combo->SetValueTable("2:Two,1:One");
    EXPECT_EQ(Items(combo), (std::vector<wxString>{"One", "Two"}));
    EXPECT_EQ(Numbers(combo), (std::vector<long>{1, 2}));

    // Clearing the selection gives -1 as the number, so a table that used -1 itself could not be
    // told apart from no selection.
    combo->SetSelection(wxNOT_FOUND);
    EXPECT_FALSE(combo->HasSelection());
    EXPECT_EQ(combo->GetSelectedData(), -1);
    // Lets events that were only queued arrive before they are counted.
    for (int i = 0; i < 3; ++i)
        wxYield();
    EXPECT_EQ(events, 0);
}

TEST_F(SmallControls, ComboBoxValueMatchesIgnoringCaseOrSelectsNothing)
{
    auto* combo = new qzx::ComboBox;
    // A value without a matching label leaves the box empty and does not fall back to the first
    // item; Create() still succeeds.
    ASSERT_TRUE(combo->Create(panel, "none", "4:Auto,5:Manual"));
    EXPECT_FALSE(combo->HasSelection());
    auto* other = new qzx::ComboBox;
    ASSERT_TRUE(other->Create(panel, "MANUAL", "4:Auto,5:Manual"));
    EXPECT_EQ(other->GetSelectedData(), 5);
}

TEST_F(SmallControls, CheckBoxWrapsItsBoxWithAMargin)
{
    auto* box = new qzx::CheckBox(panel, 4711, "Label");
    wxCheckBox* inner = box->GetInnerCheckBox();
    ASSERT_NE(inner, nullptr);
    // The caller's id goes to the inner box, the one that sends the events. The outer window needs
    // a different id, or a search by id could find the wrong one.
    EXPECT_EQ(inner->GetId(), 4711);
    EXPECT_NE(box->GetId(), 4711);
    EXPECT_EQ(box->GetName(), "qzxCheckBox");
    // The best size adds 6 pixels in each direction to the inner box, for example 80 x 20 becomes
    // 86 x 26.
    EXPECT_EQ(box->GetBestSize(), inner->GetSize() + wxSize(6, 6));

    // Only the inner box is disabled; the outer window keeps its own enabled flag.
    EXPECT_TRUE(box->Enable(false));
    EXPECT_FALSE(inner->IsEnabled());
    EXPECT_TRUE(box->IsThisEnabled());
    EXPECT_EQ(box->AcceptsFocus(), inner->AcceptsFocus());
    box->Enable(true);
    EXPECT_TRUE(inner->IsEnabled());

    box->SetValue(true);
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(inner->GetValue());
    // The tip is handed on to the inner box, and the outer window keeps none.
    box->SetToolTip("tip");
    EXPECT_EQ(inner->GetToolTipText(), "tip");
    EXPECT_EQ(box->GetToolTip(), nullptr);
    box->UnsetToolTip();
    EXPECT_EQ(inner->GetToolTip(), nullptr);
}

TEST_F(SmallControls, CheckBoxClickReachesTheParentWithTheCallersId)
{
    auto* box = new qzx::CheckBox(panel, 4712, "Click me");
    // No sizer lays out this panel, so the box is given its size by hand before it is clicked.
    box->SetSize(box->GetBestSize());
    std::vector<int> clicks;
    panel->Bind(wxEVT_CHECKBOX, [&clicks](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    frame->Raise();
    ClickWindow(box->GetInnerCheckBox());
    EXPECT_TRUE(WaitFor([&clicks] { return !clicks.empty(); }));
    // Exactly one event may arrive; a wrapper that sent its own copy as well would show up as a
    // second entry.
    EXPECT_EQ(clicks, std::vector<int>{4712});
    EXPECT_TRUE(box->GetValue());
}

TEST_F(SmallControls, UnlabelledCheckBoxDrawsFocusOnlyWhileFocused)
{
    auto* bare = new qzx::CheckBox(panel, wxID_ANY, "");
    auto* labelled = new qzx::CheckBox(panel, wxID_ANY, "With label");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bare);
    sizer->Add(labelled);
    panel->SetSizer(sizer);
    panel->Layout();
    frame->Raise();

    // Focus given to the outer window must end up on the inner box. The rectangle is expected only
    // for a box without a label; the labelled one is checked while it has the focus.
    bare->SetFocus();
    EXPECT_TRUE(WaitFor([bare] { return bare->DrawsFocusRectangle(); }));
    EXPECT_EQ(wxWindow::FindFocus(), bare->GetInnerCheckBox());
    labelled->GetInnerCheckBox()->SetFocus();
    EXPECT_TRUE(WaitFor([bare] { return !bare->DrawsFocusRectangle(); }));
    EXPECT_FALSE(labelled->DrawsFocusRectangle());
}

TEST_F(SmallControls, SpinButtonKeepsTheLibraryRange)
{
    auto* spin =
        new qzx::SpinButton(panel, 4713, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 100);
    EXPECT_EQ(spin->GetName(), "wxSpinButton");
    EXPECT_STREQ(spin->GetClassInfo()->GetClassName(), L"SpinButton");
    // Creation by name depends on the class being registered under "SpinButton". The object has no
    // window or parent yet, so the test owns it and deletes it.
    wxObject* made = wxCreateDynamicObject("SpinButton");
    EXPECT_NE(dynamic_cast<qzx::SpinButton*>(made), nullptr);
    delete made;
}

// Return and the keypad's Enter move the focus on from the check boxes (the library's and the toolkit's)
// and the spin button as from a value field, to the next value field: the check boxes (one may switch
// on a drive's manual control) are not ticked, and the spin button does not step (the toolkit took
// them as a press of its "-"). Space ticks the box.
TEST_F(SmallControls, ReturnAndKeypadEnterMoveOnFromTheCheckBoxAndTheSpinButton)
{
    auto* box = new qzx::CheckBox(panel, 4714, "");
    auto* spin =
        new qzx::SpinButton(panel, 4715, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
    // 50 is well inside the range of 0 to 100, so a step in either direction would change the
    // value.
    spin->SetValue(50);
    auto* after = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, wxEmptyString, "s", PropertyMap(),
                                              wxSize(80, wxDefaultCoord), 0, "text");
    // Created after the value field, so Enter has to lead from here round to a control that comes
    // earlier.
    auto* plain = new wxCheckBox(panel, wxID_ANY, "plain");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control : std::vector<wxWindow*>{box, spin, after, plain})
        sizer->Add(control, 0, wxALL, 4);
    panel->SetSizer(sizer);
    panel->Layout();
    std::vector<std::string> events;
    panel->Bind(wxEVT_CHECKBOX, [&events](wxCommandEvent&) { events.push_back("ticked"); });
    const auto stepped = [&events](wxSpinEvent&) { events.push_back("stepped"); };
    panel->Bind(wxEVT_SPIN, stepped);
    panel->Bind(wxEVT_SPIN_UP, stepped);
    panel->Bind(wxEVT_SPIN_DOWN, stepped);
    frame->Raise();
    const auto focusOn = [](wxWindow* window)
    {
        // Returns whether the focus arrived. The callers assert it, since a key pressed with the
        // focus elsewhere would prove nothing.
        window->SetFocus();
        return WaitFor([window] { return wxWindow::FindFocus() == window; });
    };

    for (const int key : {WXK_RETURN, WXK_NUMPAD_ENTER})
    {
        SCOPED_TRACE(key == WXK_RETURN ? "Return" : "keypad Enter");
        // Past the spin button, to the field.
        for (wxWindow* from : {static_cast<wxWindow*>(box->GetInnerCheckBox()), static_cast<wxWindow*>(spin),
                               static_cast<wxWindow*>(plain)})
        {
            ASSERT_TRUE(focusOn(from));
            PressRealKey(from, key);
            EXPECT_TRUE(WaitFor([after] { return wxWindow::FindFocus() == after; }));
        }
        EXPECT_FALSE(box->GetValue());
        EXPECT_FALSE(plain->GetValue());
        EXPECT_EQ(spin->GetValue(), 50);
        // Catches a tick or step that was undone again, which the values alone would not show.
        EXPECT_EQ(events, std::vector<std::string>());
    }
    ASSERT_TRUE(focusOn(box->GetInnerCheckBox()));
    // The same list was empty until now, so a single "ticked" means that one press of Space gives
    // one event.
    PressRealKey(box, ' ');
    EXPECT_TRUE(WaitFor([box] { return box->GetValue(); }));
    EXPECT_EQ(events, std::vector<std::string>{"ticked"});
}
} // namespace
