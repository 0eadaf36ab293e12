// The built program started on a desktop, a window manager framing its windows: without a file, its
// main window is the first window of the start, whose decorations the toolkit does not know yet.
#include "gui/ProgramRun.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"
#include "support/TestEnvironment.h"
#include "support/ToolkitComplaints.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using testsupport::ProgramProcess;
using testsupport::ProgramWindow;
using testsupport::WaitUntil;

// Start-up and the end (settings saved, a sanitizer's leak check) take long on a loaded machine.
constexpr auto kStartTimeout = 25s;
constexpr auto kExitTimeout = 60s;
constexpr auto kPoll = 100ms;

void Pause()
{
    std::this_thread::sleep_for(kPoll);
}

class StartOnADesktopProcess : public testsupport::ProgramRunTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        ProgramRunTest::SetUp();
    }

    // Waits until the window manager framed the program's main window.
    static void WaitForMainWindow(ProgramProcess& program, ProgramWindow& window, wxRect& framed)
    {
        ASSERT_GT(program.Pid(), 0);
        ASSERT_TRUE(window.Connected());
        ASSERT_TRUE(WaitUntil([&] { return window.Find("Inverter") && window.GetFrameRect(framed); },
                              kStartTimeout, Pause))
            << program.Result().err;
    }
    // Closes the main window as its close box does; the program ends without a toolkit complaint.
    static void CloseNormally(ProgramProcess& program, const ProgramWindow& window)
    {
        ASSERT_TRUE(window.RequestClose());
        ASSERT_TRUE(program.WaitForExit(kExitTimeout));
        EXPECT_EQ(program.Result().status, 0);
        EXPECT_EQ(testsupport::FindToolkitComplaints(program.Result().err), std::vector<std::string>());
    }

    testsupport::WindowManagerProcess desktop;
};

// The main window's place as the program stored it, the frame's outer rectangle; none when it stored
// none.
std::optional<wxRect> StoredMainWindowPlace(const std::string& settingsFile)
{
    wxFileConfig settings(wxString(), wxString(), wxString::FromUTF8(settingsFile), wxString(),
                          wxCONFIG_USE_LOCAL_FILE);
    settings.SetPath("/LastRun/WndMainFrame");
    long x = 0;
    long y = 0;
    long width = 0;
    long height = 0;
    if (!settings.Read("XPosition", &x) || !settings.Read("YPosition", &y) ||
        !settings.Read("Width", &width) || !settings.Read("Height", &height))
        return std::nullopt;
    return wxRect(int(x), int(y), int(width), int(height));
}

std::string Text(const wxRect& rect)
{
    return wxString::Format("(%d, %d, %d x %d)", rect.x, rect.y, rect.width, rect.height).ToStdString();
}
} // namespace

// The main window comes at its own size at once: held back until the window manager reported its
// decorations, it came at the 2 x 1 pixels it was first made with, its menu bar squeezed (a
// Gtk-CRITICAL at every start without a file, and in about one batch run in three).
TEST_F(StartOnADesktopProcess, MainWindowWithoutAFileComesWithoutAToolkitComplaint)
{
    ProgramProcess program(m_work, m_config, "");
    ProgramWindow window(program.Pid());
    wxRect framed;
    WaitForMainWindow(program, window, framed);
    CloseNormally(program, window);
}

// Closed normally and started again, the main window comes back where it was left: where it came at
// the first start (the work area's top-left corner), and where the user moved it then and made it
// smaller. Each start shows it before the toolkit knows the decorations of any window.
TEST_F(StartOnADesktopProcess, MainWindowComesBackWhereItWasLeft)
{
    const std::string settingsFile = m_config + "/Inverter/Inverter.conf";
    const wxRect moved(150, 100, 900, 700);
    // Left where it came, started again and moved, started again.
    std::optional<wxRect> left;
    for (int start = 1; start <= 3; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramProcess program(m_work, m_config, "");
        ProgramWindow window(program.Pid());
        wxRect framed;
        WaitForMainWindow(program, window, framed);
        if (left)
        {
            EXPECT_TRUE(WaitUntil([&] { return window.GetFrameRect(framed) && framed == *left; },
                                  kStartTimeout, Pause))
                << Text(framed) << " instead of " << Text(*left);
        }
        // The program has placed its window as it meant to; a user moves it only then.
        ASSERT_TRUE(window.WaitForIdle(kStartTimeout));
        if (start == 2)
        {
            ASSERT_TRUE(window.PlaceFrame(moved.GetPosition(), moved.GetSize()));
            ASSERT_TRUE(WaitUntil(
                [&]
                {
                    return window.GetFrameRect(framed) && framed.GetPosition() == moved.GetPosition() &&
                           window.ClientRect().GetSize() == moved.GetSize();
                },
                kStartTimeout, Pause));
            ASSERT_TRUE(window.WaitForIdle(kStartTimeout));
        }
        ASSERT_TRUE(window.GetFrameRect(framed));
        CloseNormally(program, window);
        // Stored where it was left.
        left = StoredMainWindowPlace(settingsFile);
        ASSERT_TRUE(left);
        EXPECT_EQ(*left, framed) << Text(*left) << " stored, left at " << Text(framed);
    }
}
