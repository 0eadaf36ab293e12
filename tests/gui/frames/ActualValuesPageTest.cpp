// The Actual Values page of the simulator demo in the real main frame, maximised on the whole screen:
// every value shows without scrolling, with the side panes at their default widths and after the
// user closes and opens them again.
#include "app/document/InverterDocument.h"
#include "frames/ActualValuesMainPanel.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "items/ControlItem.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/menu.h>

#include <string>

using namespace MainFrameIds;

namespace
{
class ActualValuesPageTest : public MainFrameTestKit
{
protected:
    void TearDown() override
    {
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        MainFrameTestKit::TearDown();
    }

    // The value ids of the page's items that do not lie wholly within the visible part of its pane.
    static std::string Hidden(ActualValuesMainPanel* page)
    {
        wxWindow* pane = page->GetPaneWindow();
        const wxRect visible(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize());
        std::string hidden;
        for (ControlItem* item : page->GetItems())
        {
            const wxRect rect(item->GetParent()->ClientToScreen(item->GetPosition()), item->GetSize());
            if (!item->IsShownOnScreen() || !visible.Contains(rect))
                hidden +=
                    wxString::Format("%#x; ", item->GetProperties().GetAsLong("valueid", 0)).ToStdString();
        }
        return hidden;
    }

    // Switches a side pane off or on through its Window menu item.
    static void Toggle(MainFrame* frame, int id, bool shown)
    {
        frame->GetMenuBar()->Check(id, shown);
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    }
};
} // namespace

TEST_F(ActualValuesPageTest, EveryValueShowsOnTheMaximisedMainWindow)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    Send(frame, "actualvaluespanel()");
    auto* page = dynamic_cast<ActualValuesMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(page, nullptr);
    ASSERT_GT(frame->GetDocument()->GetActualValueIds().size(), 20u);
    frame->Maximize();
    // Without a window manager the frame takes the screen's work area itself.
    const wxRect area = wxDisplay(0u).GetClientArea();
    if (!frame->IsMaximized())
        frame->SetSize(area);
    ASSERT_TRUE(WaitFor([&] { return frame->IsMaximized() || frame->GetRect() == area; }));

    struct Step
    {
        const char* what;
        int pane;
        bool shown;
    };
    const Step steps[] = {
        {"side panes at their default widths", 0, true}, {"My Controls closed", ID_SIDE_BAR, false},
        {"Taskbar closed too", ID_TASK_BAR, false},      {"Taskbar open again", ID_TASK_BAR, true},
        {"My Controls open again", ID_SIDE_BAR, true},
    };
    for (const Step& step : steps)
    {
        if (step.pane)
            Toggle(frame, step.pane, step.shown);
        ASSERT_EQ(frame->GetCentrePanel(), page) << step.what;
        WaitFor([&] { return Hidden(page).empty(); });
        EXPECT_EQ(Hidden(page), "") << step.what << ", pane " << page->GetPaneWindow()->GetSize().x << " x "
                                    << page->GetPaneWindow()->GetSize().y;
    }
    EXPECT_NE(frame->GetSideBar(), nullptr);
    EXPECT_NE(frame->GetTaskBar(), nullptr);
}
