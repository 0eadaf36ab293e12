// The built program started on a desktop, a window manager framing its windows: without a file, its
// main window is the first window of the start, whose decorations the toolkit does not know yet; on
// the simulator demo, the windows it opens from its menus come back where they were left.
#include "gui/ProgramRun.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"
#include "support/TestEnvironment.h"
#include "support/ToolkitComplaints.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <chrono>
#include <fstream>
#include <iterator>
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

// A window's place as the program stored it in the group, the frame's outer rectangle; none when it
// stored none.
std::optional<wxRect> StoredPlace(const std::string& settingsFile,
                                  const char* group = "/LastRun/WndMainFrame")
{
    wxFileConfig settings(wxString(), wxString(), wxString::FromUTF8(settingsFile), wxString(),
                          wxCONFIG_USE_LOCAL_FILE);
    settings.SetPath(group);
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
        left = StoredPlace(settingsFile);
        ASSERT_TRUE(left);
        EXPECT_EQ(*left, framed) << Text(*left) << " stored, left at " << Text(framed);
    }
}

namespace
{
// A window of the simulator demo that the main window's menus open (Alt with the menu's letter, then
// the entry's letter), and its place before the first start.
struct MenuWindow
{
    const char* title; // a part of its title that no other window's title holds
    const char* group;
    const char* menu;
    const char* entry;
    wxRect stored;
    wxRect moved; // where the user puts it, and the inside's size, right after it came back
};

const MenuWindow kMenuWindows[] = {
    {" - Parameter : ", "/LastRun/WndParValue", "s", "p", wxRect(180, 140, 602, 660),
     wxRect(260, 180, 600, 635)},
    {" - Parameter Administration : ", "/LastRun/WndParAdmin", "a", "p", wxRect(640, 100, 560, 620),
     wxRect(600, 60, 520, 560)},
};

// Opens the window from the main window's menus and waits until the window manager framed it and the
// program has done what it does after the show. The keys go to the main window once the window manager
// has made it the active one.
void OpenFromMenu(ProgramWindow& main, ProgramWindow& window, const MenuWindow& which, wxRect& framed)
{
    ASSERT_TRUE(main.Activate());
    ASSERT_TRUE(WaitUntil([&] { return main.IsActive(); }, kStartTimeout, Pause));
    ASSERT_TRUE(main.WaitForIdle(kStartTimeout));
    ASSERT_TRUE(main.PressKey(which.menu, true));
    ASSERT_TRUE(main.WaitForIdle(kStartTimeout));
    ASSERT_TRUE(main.PressKey(which.entry));
    ASSERT_TRUE(WaitUntil([&] { return window.Find(which.title) && window.GetFrameRect(framed); },
                          kStartTimeout, Pause))
        << which.title << " did not open";
    ASSERT_TRUE(window.WaitForIdle(kStartTimeout));
    ASSERT_TRUE(window.GetFrameRect(framed));
}
} // namespace

// The Parameter window and Parameter Administration of the simulator demo, opened from the menus at
// each start and left open while the program is closed, come back where and as large as they were
// left, start after start: not smaller by the decorations, nor at the screen's corner. Moved right
// after they came back, they stay where they were put, and come back there.
TEST_F(StartOnADesktopProcess, MenuWindowsComeBackWhereTheyWereLeft)
{
    const std::string settingsFile = m_config + "/Inverter/Inverter.conf";
    wxFileName::Mkdir(m_config + "/Inverter", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    {
        std::ofstream settings(settingsFile);
        settings << "[LastRun/App]\nAccessLevel=5\n";
        for (const MenuWindow& which : kMenuWindows)
            settings << "[" << std::string(which.group).substr(1) << "]\nXPosition=" << which.stored.x
                     << "\nYPosition=" << which.stored.y << "\nWidth=" << which.stored.width
                     << "\nHeight=" << which.stored.height << "\nState=normal\n";
    }
    const std::string demo =
        wxFileName(testsupport::ProgramPath()).GetPath().ToStdString() + "/files/@SIMULATOR@.inv";
    std::vector<wxRect> left;
    for (const MenuWindow& which : kMenuWindows)
        left.push_back(which.stored);
    for (int start = 1; start <= 5; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramProcess program(m_work, m_config, "'" + demo + "'");
        ProgramWindow main(program.Pid());
        ASSERT_TRUE(main.Connected());
        ASSERT_TRUE(WaitUntil([&] { return main.Find(" - Inverter "); }, kStartTimeout, Pause))
            << program.Result().err;
        for (size_t n = 0; n < std::size(kMenuWindows); ++n)
        {
            const MenuWindow& which = kMenuWindows[n];
            SCOPED_TRACE(which.title);
            ProgramWindow window(program.Pid());
            wxRect framed;
            OpenFromMenu(main, window, which, framed);
            EXPECT_EQ(framed, left[n]) << Text(framed) << " instead of " << Text(left[n]);
            if (start == 2)
            {
                // Dragged as soon as it is there.
                ASSERT_TRUE(window.PlaceFrame(which.moved.GetPosition(), which.moved.GetSize()));
                ASSERT_TRUE(WaitUntil(
                    [&]
                    {
                        return window.GetFrameRect(framed) &&
                               framed.GetPosition() == which.moved.GetPosition() &&
                               window.ClientRect().GetSize() == which.moved.GetSize();
                    },
                    kStartTimeout, Pause));
                ASSERT_TRUE(window.WaitForIdle(kStartTimeout));
                ASSERT_TRUE(window.GetFrameRect(framed));
                EXPECT_EQ(framed.GetPosition(), which.moved.GetPosition())
                    << "sprang back to " << Text(framed);
            }
            left[n] = framed;
        }
        CloseNormally(program, main);
        for (size_t n = 0; n < std::size(kMenuWindows); ++n)
        {
            const std::optional<wxRect> stored = StoredPlace(settingsFile, kMenuWindows[n].group);
            ASSERT_TRUE(stored) << kMenuWindows[n].group;
            EXPECT_EQ(*stored, left[n])
                << kMenuWindows[n].group << ": " << Text(*stored) << " stored, left at " << Text(left[n]);
        }
    }
}
