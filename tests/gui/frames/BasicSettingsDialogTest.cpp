// The basic settings of the simulator demo, the schematic dialog that the cockpit's Parameters box
// opens, on a desktop: as large as its page, a right-click on a row offers "Add to sidebar", and the
// keyboard goes round its three fields without stopping where nothing shows; the editor a field opens
// comes above the dialog.
#include "common.wx/gui/controls/PopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/SideBarPanel.h"
#include "items/ControlItem.h"
#include "items/core/SchematicScale.h"
#include "items/schematic/SchematicDialog.h"
#include "items/schematic/SchematicMainPanel.h"
#include "items/values/ControlItemText.h"
#include "items/values/ControlItemWithChoice.h"
#include "items/values/ControlItemWithEdit.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/PopupMenuAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/PressLog.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
using Desktop = testsupport::WindowManagerProcess;

constexpr uint32_t kMinFrequency = 0x20000;
constexpr uint32_t kMaxFrequency = 0x20001;
constexpr uint32_t kStopMode = 0x20006;

class BasicSettingsDialogTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameTestKit::SetUp();
    }

    // Opens the basic settings of the simulator demo as the cockpit's Parameters box does and runs the
    // action once the window manager has framed the dialog.
    void RunInBasicSettings(const std::function<void(SchematicDialog* dialog)>& action)
    {
        frame = OpenSimulator();
        ASSERT_NE(frame, nullptr);
        bool acted = false;
        ActOnShownDialog(
            [&](wxDialog* shown)
            {
                acted = true;
                auto* dialog = dynamic_cast<SchematicDialog*>(shown);
                ASSERT_NE(dialog, nullptr);
                wxRect framed;
                ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(dialog, framed); }));
                action(dialog);
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
        Send(frame, "schematic(basicsettings.xml)");
        EXPECT_TRUE(acted) << "no dialog";
    }

    Desktop desktop;
    MainFrame* frame = nullptr;
};

// The value id of the item whose field holds the window, 0 for none.
uint32_t FieldIdOf(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* item = dynamic_cast<ControlItem*>(window))
            return dynamic_cast<ControlItemWithEdit*>(item) || dynamic_cast<ControlItemWithChoice*>(item)
                       ? item->GetNativeID()
                       : 0;
    return 0;
}

// The field of the dialog's page that has the keyboard, once the toolkit gave it; 0 for none.
uint32_t FocusedField()
{
    uint32_t id = 0;
    WaitFor(
        [&]
        {
            wxWindow* focus = wxWindow::FindFocus();
            id = focus && focus->IsShownOnScreen() && HasRealFocus(focus) ? FieldIdOf(focus) : 0;
            return id != 0;
        });
    return id;
}

// The label of the row of the id.
wxStaticText* RowLabel(SchematicDialog* dialog, uint32_t id)
{
    for (ControlItem* item : dialog->GetPanel()->GetItems())
        if (item->GetNativeID() == id)
        {
            if (auto* edit = dynamic_cast<ControlItemWithEdit*>(item))
                return edit->GetLabelText();
            if (auto* choice = dynamic_cast<ControlItemWithChoice*>(item))
                return choice->GetLabelText();
        }
    return nullptr;
}

wxPoint Middle(const wxRect& rect)
{
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

} // namespace

// The page of 420 x 225 pixels at its own scale, with the margin of the automatic scale round it; as
// wide as the title needs.
TEST_F(BasicSettingsDialogTest, IsAsLargeAsItsPage)
{
    RunInBasicSettings(
        [](SchematicDialog* dialog)
        {
            SchematicMainPanel* page = dialog->GetPanel();
            EXPECT_EQ(wxSize(420, 225), page->GetPageSize());
            EXPECT_EQ(1.0, page->GetScale());
            const wxSize client = dialog->GetClientSize();
            const int margin = SchematicScale::kMargin;
            EXPECT_EQ(225 + margin, client.y);
            EXPECT_LE(client.x, std::max(420 + margin, dialog->GetTextExtent(dialog->GetTitle()).x + 150));
            EXPECT_TRUE(
                wxRect(dialog->ClientToScreen(wxPoint(0, 0)), client).Contains(page->GetScreenRect()));
        });
}

// A right-click on the words of a row offers "Add to sidebar", which puts the row's value into My
// Controls; over the page's title no menu opens.
TEST_F(BasicSettingsDialogTest, RightClickOnARowAddsItToTheSidebar)
{
    PopupMenuAnswers menus;
    RunInBasicSettings(
        [&](SchematicDialog* dialog)
        {
            wxStaticText* label = RowLabel(dialog, kMaxFrequency);
            ASSERT_NE(label, nullptr);
            menus.Choose(SchematicDialog::ID_ADD_TO_SIDEBAR);
            ClickRealPoint(Middle(WaitUntilInPlace(label)), 1, 3);
            ASSERT_TRUE(WaitFor([&] { return menus.Menus().size() == 1; })) << "no menu";
            EXPECT_EQ(std::vector<int>{SchematicDialog::ID_ADD_TO_SIDEBAR}, menus.Menus()[0].ids);
            EXPECT_EQ(std::vector<wxString>{"&Add to sidebar"}, menus.Menus()[0].labels);

            ControlItem* title = dialog->GetPanel()->GetItems().front();
            ASSERT_NE(dynamic_cast<ControlItemText*>(title), nullptr);
            // The menus are looked at once the click's release has reached the dialog.
            EventCounter released({wxEVT_RIGHT_UP},
                                  [dialog](wxEvent& event)
                                  {
                                      auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                                      return window && wxGetTopLevelParent(window) == dialog;
                                  });
            PressLog presses;
            ClickRealPoint(Middle(WaitUntilInPlace(title)), 1, 3);
            ASSERT_TRUE(WaitFor([&] { return released.count > 0; }))
                << "the right-click did not reach the dialog: " << presses.Pressed();
            HandleServerEvents();
            EXPECT_EQ(1u, menus.Menus().size()) << "a menu over the title";
        });
    auto* sideBar = dynamic_cast<SideBarPanel*>(frame->GetSideBar());
    ASSERT_NE(sideBar, nullptr);
    EXPECT_TRUE(WaitFor(
        [&]
        {
            for (ControlItem* item : sideBar->GetItems())
                if (item->GetProperties().GetAsULong("valueid", 0) == kMaxFrequency)
                    return true;
            return false;
        }))
        << "not in My Controls";
}

// The dialog opens with the keyboard in its first field; Tab goes round the three fields, and Return in
// the last one goes to a field too. F2 there opens the field's editor above the dialog, and Escape then
// closes the editor, not the dialog.
TEST_F(BasicSettingsDialogTest, TabAndReturnGoRoundTheFields)
{
    RunInBasicSettings(
        [](SchematicDialog* dialog)
        {
            EXPECT_EQ(kMinFrequency, FocusedField());
            for (const uint32_t next : {kMaxFrequency, kStopMode, kMinFrequency, kMaxFrequency, kStopMode})
            {
                wxWindow* focus = wxWindow::FindFocus();
                PressRealKey(focus, WXK_TAB);
                EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != focus; })) << "Tab stayed";
                EXPECT_EQ(next, FocusedField()) << "Tab went to a stop that shows nothing";
            }
            PressRealKey(wxWindow::FindFocus(), WXK_RETURN);
            EXPECT_TRUE(WaitFor([] { return FieldIdOf(wxWindow::FindFocus()) != kStopMode; }));
            const uint32_t field = FocusedField();
            EXPECT_NE(0u, field) << "Return went to a stop that shows nothing";
            ASSERT_TRUE(dialog->IsModal());

            wxWindow* focus = wxWindow::FindFocus();
            PressRealKey(focus, WXK_F2);
            qzx::PopupWindow* editor = nullptr;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    for (wxWindow* window = focus; window && !editor; window = window->GetParent())
                        editor = qzx::PopupWindow::FindOpen(window);
                    return editor && editor->IsShownOnScreen();
                }))
                << "F2 opened no editor";
            EXPECT_EQ(wxGetTopLevelParent(editor), dialog) << "the editor lies outside the dialog";
            wxWindow* owner = editor->GetOwner();
            ASSERT_TRUE(WaitFor([&] { return HasRealFocus(editor); })) << "the editor has no keyboard";
            // The dialog is looked at once the key's release has reached the program.
            EventCounter released({wxEVT_KEY_UP}, [](wxEvent& event)
                                  { return static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE; });
            PressRealKey(editor, WXK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return !qzx::PopupWindow::FindOpen(owner); }));
            EXPECT_TRUE(WaitFor([&] { return released.count > 0; })) << "the release of Escape did not come";
            HandleServerEvents();
            EXPECT_TRUE(dialog->IsModal()) << "Escape in the editor closed the dialog";
        });
}
