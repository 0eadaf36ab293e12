// The built program started on a desktop, a window manager framing its windows: without a file, its
// main window is the first window of the start, whose decorations the toolkit does not know yet.
#include "gui/ProgramRun.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"
#include "support/TestEnvironment.h"
#include "support/ToolkitComplaints.h"

#include <gtest/gtest.h>

#include <chrono>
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

    testsupport::WindowManagerProcess desktop;
};
} // namespace

// The main window comes at its own size at once: held back until the window manager reported its
// decorations, it came at the 2 x 1 pixels it was first made with, its menu bar squeezed (a
// Gtk-CRITICAL at every start without a file, and in about one batch run in three).
TEST_F(StartOnADesktopProcess, MainWindowWithoutAFileComesWithoutAToolkitComplaint)
{
    ProgramProcess program(m_work, m_config, "");
    ASSERT_GT(program.Pid(), 0);
    ProgramWindow window(program.Pid());
    ASSERT_TRUE(window.Connected());
    wxRect framed;
    ASSERT_TRUE(WaitUntil([&] { return window.Find("Inverter") && window.GetFrameRect(framed); },
                          kStartTimeout, Pause))
        << program.Result().err;
    ASSERT_TRUE(window.RequestClose());
    ASSERT_TRUE(program.WaitForExit(kExitTimeout));
    EXPECT_EQ(testsupport::FindToolkitComplaints(program.Result().err), std::vector<std::string>());
}
