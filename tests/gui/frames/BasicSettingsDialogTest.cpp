// The basic settings of the simulator demo, the schematic dialog that the cockpit's Parameters box
// opens, on a desktop: as large as its page, and a right-click on a row offers "Add to sidebar".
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
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
using Desktop = testsupport::WindowManagerProcess;

constexpr uint32_t kMaxFrequency = 0x20001;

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
            ClickRealPoint(Middle(WaitUntilInPlace(title)), 1, 3);
            for (int i = 0; i < 10; ++i)
                wxYield();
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
