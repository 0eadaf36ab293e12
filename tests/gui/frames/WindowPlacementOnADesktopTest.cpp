// Windows that store their place, on a desktop: the first main frame of a start comes back where
// it was stored, although the toolkit does not know the decorations of any window yet; windows of
// the simulator demo, closed and opened again, come back where and as large as they were, not
// smaller by the title bar and borders the window manager takes back on closing, nor a pixel
// taller, each time.
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Desktop = testsupport::WindowManagerProcess;

struct ReopenedWindow
{
    const char* test;
    int command; // the main frame's command that opens it
};

const ReopenedWindow kReopenedWindows[] = {
    {"Parameter", MainFrameIds::ID_PARAMETERS},
    {"ErrorState", MainFrameIds::ID_ERROR_STATE},
};
// Windows as large as their contents: only their place is stored.
const ReopenedWindow kFixedSizeWindows[] = {
    {"ActualValues", MainFrameIds::ID_ACTUAL_VALUES},
    {"Control", MainFrameIds::ID_CONTROL},
};

class WindowPlacementOnADesktop : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameTestKit::SetUp();
        UseParameterFrames();
    }

    // The window the main frame's command opens, once the window manager has framed it.
    static wxTopLevelWindow* Open(MainFrame* frame, int command)
    {
        return Desktop::FramedAfter(
            [&]
            {
                wxCommandEvent open(wxEVT_MENU, command);
                open.SetEventObject(frame);
                frame->GetEventHandler()->ProcessEvent(open);
            });
    }

    // Closed with its close box and opened again three times, the window comes back as it was closed.
    static void ExpectReopenedAsClosed(MainFrame* frame, int command, wxTopLevelWindow* window,
                                       const wxRect& closed)
    {
        for (int reopening = 1; reopening <= 3; ++reopening)
        {
            // The close box, and the window manager lets go of the window before it is deleted.
            Desktop::CloseOnceLetGo(window);
            ASSERT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(window); }));
            window = Open(frame, command);
            ASSERT_NE(window, nullptr);
            wxRect shown;
            EXPECT_TRUE(WaitFor([&] { return Desktop::Framed(window, shown) && shown == closed; }))
                << "reopening " << reopening << ": " << shown.x << "," << shown.y << " " << shown.width << "x"
                << shown.height << " instead of " << closed.x << "," << closed.y << " " << closed.width << "x"
                << closed.height;
        }
    }

    Desktop desktop;
};

class WindowPlacementOnADesktopTest : public WindowPlacementOnADesktop,
                                      public testing::WithParamInterface<ReopenedWindow>
{
};
using FixedSizeWindowPlacementTest = WindowPlacementOnADesktopTest;
} // namespace

TEST_F(WindowPlacementOnADesktop, TheFirstMainFrameComesBackWhereItWasStored)
{
    const wxRect stored(100, 50, 1000, 800);
    wxConfigBase* config = qzx::GetAppConfig();
    config->SetPath("/LastRun/WndMainFrame");
    config->Write("XPosition", long(stored.x));
    config->Write("YPosition", long(stored.y));
    config->Write("Width", long(stored.width));
    config->Write("Height", long(stored.height));
    config->Write("State", "normal");
    config->SetPath("/");

    MainFrame* frame = MainFrame::GetOrCreate(manager);
    ASSERT_NE(frame, nullptr);
    frame->Show();
    wxRect shown;
    EXPECT_TRUE(WaitFor([&] { return Desktop::Framed(frame, shown) && shown == stored; }))
        << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
}

TEST_P(WindowPlacementOnADesktopTest, TheReopenedWindowIsAsLargeAsItWasClosed)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxTopLevelWindow* window = Open(frame, GetParam().command);
    ASSERT_NE(window, nullptr);
    window->SetSize(120, 90, 700, 520);
    wxRect closed;
    // Given a size inside the screen, the window takes it: the rows of a filled parameter list do not
    // make it taller than the screen.
    ASSERT_TRUE(
        WaitFor([&] { return Desktop::Framed(window, closed) && closed == wxRect(120, 90, 700, 520); }))
        << closed.x << "," << closed.y << " " << closed.width << "x" << closed.height;

    ExpectReopenedAsClosed(frame, GetParam().command, window, closed);
}

INSTANTIATE_TEST_SUITE_P(WindowPlacementOnADesktop, WindowPlacementOnADesktopTest,
                         testing::ValuesIn(kReopenedWindows),
                         [](const testing::TestParamInfo<ReopenedWindow>& info)
                         { return std::string(info.param.test); });

TEST_P(FixedSizeWindowPlacementTest, TheReopenedWindowComesBackWhereItWasClosed)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxTopLevelWindow* window = Open(frame, GetParam().command);
    ASSERT_NE(window, nullptr);
    // Moved down until it rests on the bottom of the work area, where no pixel of it may go past.
    wxRect closed;
    ASSERT_TRUE(Desktop::Framed(window, closed));
    const wxRect area = wxDisplay(0u).GetClientArea();
    window->Move(closed.x, area.GetBottom() + 1 - closed.height);
    ASSERT_TRUE(
        WaitFor([&] { return Desktop::Framed(window, closed) && closed.GetBottom() == area.GetBottom(); }))
        << closed.x << "," << closed.y << " " << closed.width << "x" << closed.height;

    ExpectReopenedAsClosed(frame, GetParam().command, window, closed);
}

INSTANTIATE_TEST_SUITE_P(WindowPlacementOnADesktop, FixedSizeWindowPlacementTest,
                         testing::ValuesIn(kFixedSizeWindows),
                         [](const testing::TestParamInfo<ReopenedWindow>& info)
                         { return std::string(info.param.test); });
