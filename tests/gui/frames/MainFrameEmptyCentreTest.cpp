// The centre of the real main frame with the shipped simulator document when the task bar's group
// headers are clicked: a header whose entries choose the panel says so in the empty centre; the
// cockpit's motor link shows the motor page.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/widgets/TaskBarItemGroup.h"
#include "common.wx/gui/widgets/wxGradientButton.h"
#include "frames/MainFrame.h"
#include "app/docview/MainPanel.h"
#include "frames/TaskBarPanel.h"
#include "frames/core/MainFrameTexts.h"
#include "items/decoration/ControlItemClickable.h"
#include "items/schematic/SchematicDialog.h"
#include "items/schematic/SchematicMainPanel.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

namespace
{
class MainFrameEmptyCentreTest : public MainFrameTestKit
{
protected:
    // The hint shown in the frame's centre pane; none when there is no such text.
    static wxStaticText* CentreHint(MainFrame* frame)
    {
        MainPanel* panel = frame->GetCentrePanel();
        return panel ? dynamic_cast<wxStaticText*>(panel->GetPaneWindow()->FindWindow("hint")) : nullptr;
    }
    // What a click on a group header of the task bar sends.
    static void ClickHeader(MainFrame* frame, int group)
    {
        auto* taskBar = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar());
        ASSERT_NE(taskBar, nullptr);
        const qzx::TaskBarItemGroup* found = taskBar->GetTaskBar()->FindGroup(group);
        ASSERT_NE(found, nullptr);
        wxWindow* header = found->GetHeader();
        wxCommandEvent click(wxEVT_BUTTON, header->GetId());
        click.SetEventObject(header);
        header->GetEventHandler()->ProcessEvent(click);
    }

    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(MainFrameEmptyCentreTest, TheParameterHeaderTellsTheUserToChooseAnEntry)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    frame->Move(0, 0);
    ShowOnScreen(frame);
    auto* taskBar = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar());
    ASSERT_NE(taskBar, nullptr);
    // The cockpit first, then the header whose entries choose the panel.
    EXPECT_EQ(CentreHint(frame), nullptr);
    ClickHeader(frame, taskBar->GetActualValuesGroup());
    ASSERT_TRUE(WaitFor([&] { return frame->GetLastPanelCommand() == "actualvaluespanel()"; }));
    EXPECT_EQ(CentreHint(frame), nullptr);
    ClickHeader(frame, taskBar->GetParameterGroup());
    ASSERT_TRUE(WaitFor([&] { return frame->GetLastPanelCommand() == "emptypanel()"; }));
    wxStaticText* hint = CentreHint(frame);
    ASSERT_NE(hint, nullptr) << "the centre is blank";
    EXPECT_TRUE(hint->IsShownOnScreen());
    EXPECT_EQ(hint->GetLabel(), MainFrameTexts::HintChooseEntry.GetText());
    // Whole, in its larger font.
    EXPECT_GE(hint->GetSize().x, hint->GetTextExtent(hint->GetLabel()).x);
    // In the middle of the pane.
    ASSERT_TRUE(WaitFor([&] { return frame->GetCentrePanel()->GetPaneWindow()->GetClientSize().x > 200; }));
    const wxRect pane(frame->GetCentrePanel()->GetPaneWindow()->GetClientSize());
    EXPECT_TRUE(pane.Contains(hint->GetRect())) << hint->GetRect().x << "," << hint->GetRect().y;
    EXPECT_NEAR(hint->GetRect().x + hint->GetRect().width / 2, pane.width / 2, 2);
    SaveWindowShot(frame, "MainFrame-parameter-header.png");
}

TEST_F(MainFrameEmptyCentreTest, TheCockpitsMotorLinkShowsTheMotorPage)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    frame->Move(0, 0);
    ShowOnScreen(frame);
    auto* cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(cockpit, nullptr);
    ControlItemClickable* link = nullptr;
    for (ControlItem* item : cockpit->GetItems())
        if (auto* clickable = dynamic_cast<ControlItemClickable*>(item);
            clickable && clickable->GetCommand() == "schematic(motor.xml)")
            link = clickable;
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(WaitFor([link] { return link->IsShownOnScreen(); }));

    // The click opens the motor page over the frame, with its items bound to the document.
    wxString name;
    size_t items = 0;
    bool picture = false;
    InverterDocument* shown = nullptr;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            auto* motor = dynamic_cast<SchematicDialog*>(dialog);
            if (motor && motor->GetPanel())
            {
                name = motor->GetPanel()->GetName();
                items = motor->GetPanel()->GetItems().size();
                picture = motor->GetPanel()->GetSize().x > 200;
                if (!motor->GetPanel()->GetItems().empty())
                    shown = motor->GetPanel()->GetItems()[0]->GetDocument();
                // Where the frame does not cover it: this X server keeps a window drawn over
                // another of the program black until it is exposed.
                dialog->Move(0, 0);
                SaveWindowShot(dialog, "MainFrame-motor-link.png");
            }
            dialog->EndModal(wxID_CANCEL);
        });
    ClickWindow(link);
    EXPECT_EQ(name, "Motor");
    EXPECT_GE(items, 10u);
    EXPECT_TRUE(picture);
    EXPECT_EQ(shown, frame->GetDocument());
    // The cockpit stays in the centre.
    EXPECT_EQ(frame->GetCentrePanel(), cockpit);
    EXPECT_TRUE(messages.Messages().empty());
}
