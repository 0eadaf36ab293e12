#include "gui/BlockedWindowClicks.h"

#include "common.wx/gui/windows/WindowFunctions.h"

#include "gui/DialogDriver.h"
#include "gui/ToolkitLayout.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

#include <unistd.h>

#include <chrono>
#include <string>

namespace
{
using Desktop = testsupport::WindowManagerProcess;
using testsupport::ProgramWindow;

constexpr auto kTimeout = std::chrono::seconds(10);

// The box framed where it stays, as the window manager shows it (a file chooser sizes itself without
// telling wx).
bool FramedSteadily(ProgramWindow& shown, wxTopLevelWindow* box, wxRect& rect)
{
    wxRect last;
    int steady = 0;
    return WaitFor(
        [&]
        {
            const bool framed = shown.Find(box->GetTitle().utf8_string()) && shown.GetFrameRect(rect);
            steady = framed && rect == last ? steady + 1 : 0;
            last = rect;
            return steady >= 10;
        });
}

// A point of the window that neither the box nor, unless it is a modal dialog (which lies above
// them), another window of the program covers.
bool FindUncoveredPoint(wxTopLevelWindow* window, const wxRect& box, wxPoint& point)
{
    const wxRect outer = GetOuterRect(window);
    const bool onTop = dynamic_cast<wxDialog*>(window) != nullptr;
    for (int y = outer.y + 30; y < outer.GetBottom() - 10; y += 10)
        for (int x = outer.x + 10; x < outer.GetRight() - 10; x += 10)
        {
            bool covered = box.Contains(x, y);
            for (wxWindow* other : wxTopLevelWindows)
                if (auto* top = dynamic_cast<wxTopLevelWindow*>(other); !onTop && top && top != window &&
                                                                        top->IsShownOnScreen() &&
                                                                        !dynamic_cast<wxFileDialog*>(top))
                    covered = covered || GetOuterRect(top).Contains(x, y);
            if (!covered)
            {
                point = wxPoint(x, y);
                return true;
            }
        }
    return false;
}
} // namespace

void ClickEachBlockedWindow(wxDialog* box, const std::vector<wxTopLevelWindow*>& blocked)
{
    // The chooser shows its message as its title, which wx does not report: the window manager's
    // windows are found by their titles.
    if (auto* files = dynamic_cast<wxFileDialog*>(box))
        files->SetTitle(files->GetMessage());
    ProgramWindow shown(getpid());
    wxRect boxRect;
    ASSERT_TRUE(FramedSteadily(shown, box, boxRect)) << "the box was not framed";
    const wxRect area = wxDisplay(0u).GetClientArea();
    ASSERT_TRUE(shown.PlaceFrame(wxPoint(area.x, area.GetBottom() + 1 - boxRect.height),
                                 shown.ClientRect().GetSize()));
    ASSERT_TRUE(WaitFor([&] { return shown.GetFrameRect(boxRect) && boxRect.x == area.x; }));
    ASSERT_TRUE(FramedSteadily(shown, box, boxRect));
    const ProgramWindow self(getpid());
    for (wxTopLevelWindow* clicked : blocked)
    {
        SCOPED_TRACE("clicked '" + clicked->GetTitle().utf8_string() + "'");
        wxPoint point;
        WaitUntilLaidOut(clicked);
        ASSERT_TRUE(FindUncoveredPoint(clicked, boxRect, point)) << "the window is covered";
        ClickRealPoint(point);
        // The window manager raised what the click raised, and the program took in what it did.
        ASSERT_TRUE(self.WaitForWindowManager(kTimeout, [] { wxYield(); }));
        const int boxAt = Desktop::StackingPosition(box);
        for (wxTopLevelWindow* window : blocked)
        {
            EXPECT_GT(boxAt, Desktop::StackingPosition(window))
                << "the box went under '" << window->GetTitle() << "'";
            // A modal dialog under the box stays above the windows it blocks too.
            if (!dynamic_cast<wxDialog*>(window))
                continue;
            for (wxTopLevelWindow* other : blocked)
            {
                if (!dynamic_cast<wxDialog*>(other))
                {
                    EXPECT_GT(Desktop::StackingPosition(window), Desktop::StackingPosition(other))
                        << "the dialog went under '" << other->GetTitle() << "'";
                }
            }
        }
        EXPECT_TRUE(WaitFor([&] { return shown.IsActive(); })) << "the box did not get the keys";
    }
}
