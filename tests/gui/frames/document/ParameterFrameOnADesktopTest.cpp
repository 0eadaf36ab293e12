// The Parameter window of the simulator demo, opened on a desktop at the size it opens with: its
// tool bar holds the group choice and the auto-write box within the window, where the user reaches
// them.
#include "common.wx/gui/widgets/ComboBox.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace
{
using Desktop = testsupport::WindowManagerProcess;

// The window manager is a member, so it starts before SetUp() and stops only after TearDown(),
// outlasting the frames a test opens in between.
class ParameterFrameOnADesktop : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        // A failed assertion leaves SetUp() at once and gtest then skips the test body, so no
        // window is measured without a window manager.
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameTestKit::SetUp();
        UseParameterFrames();
    }

    Desktop desktop;
};

// A control's place on the tool bar, for the failure text.
std::string Describe(wxWindow* control)
{
    const wxRect rect = control->GetRect();
    return control->GetName().utf8_string() + " at " + std::to_string(rect.x) + " + " +
           std::to_string(rect.width);
}

TEST_F(ParameterFrameOnADesktop, TheToolBarControlsAreWithinTheWindowAtItsOpeningSize)
{
    MainFrame* main = OpenSimulator();
    ASSERT_NE(main, nullptr);
    // ProcessEvent() runs the menu handler inside the callback, so the parameter window is created
    // while FramedAfter() is watching for it.
    wxTopLevelWindow* window = Desktop::FramedAfter(
        [&]
        {
            wxCommandEvent open(wxEVT_MENU, MainFrameIds::ID_PARAMETERS);
            open.SetEventObject(main);
            main->GetEventHandler()->ProcessEvent(open);
        });
    auto* frame = dynamic_cast<ParameterFrame*>(window);
    ASSERT_NE(frame, nullptr);
    // The auto-write box is null until the frame's pending activation has built the tool bar.
    ASSERT_TRUE(WaitFor([&] { return !frame->IsActivationPending() && frame->GetAutoWriteBox(); }));
    wxRect shown;
    ASSERT_TRUE(Desktop::Framed(frame, shown));
    EXPECT_EQ(frame->GetSize(), wxSize(450, 600));
    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    const std::vector<wxWindow*> controls = {frame->GetGroupChoice(), frame->GetAutoWriteBox()};
    // Geometry is read anew at each call, so WaitFor() can poll until the layout settles.
    // GetRight() is x + width - 1: in a client area 450 wide, a control at 380 with width 70 ends
    // at 449 and passes, with width 71 it fails.
    const auto within = [&]
    {
        const int width = frame->GetClientSize().x;
        if (tools->GetSize().x != width)
            return false;
        for (wxWindow* control : controls)
            if (control->GetRect().x < 0 || control->GetRect().GetRight() >= width)
                return false;
        return true;
    };
    // The text is put together only on failure, after the wait, and so shows the last geometry.
    EXPECT_TRUE(WaitFor(within)) << "window " << frame->GetClientSize().x << " wide, "
                                 << Describe(controls[0]) << ", " << Describe(controls[1]);
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "parameter-frame-on-a-desktop"));
}
} // namespace
