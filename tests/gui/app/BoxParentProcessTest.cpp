// The built program's error boxes seen from outside, as the window manager sees them: a box of the
// start-up or of a batch run is transient for the program's window group, the main window's, so that
// it stays on top of it and of every other window of the program.
#include "gui/ProgramRun.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowShot.h"
#include "support/TestEnvironment.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using testsupport::ProgramProcess;
using testsupport::ProgramWindow;

constexpr auto kBoxTimeout = std::chrono::seconds(60);
constexpr auto kExitTimeout = std::chrono::seconds(30);

class BoxParentProcess : public testsupport::ProgramRunTest
{
protected:
    // Starts the program, waits for its error box and checks that the box is transient for the
    // main window's group; then closes the box as the user would and returns the program's exit status.
    int ExpectBoxOverMainWindow(const std::string& arguments, const std::string& shot = std::string())
    {
        EXPECT_NE(std::getenv("DISPLAY"), nullptr) << "the test needs the X display of the gui tests";
        // An empty port folder: no port answers, whatever the machine has.
        const std::string ports = m_work + "/ports";
        EXPECT_TRUE(wxFileName::Mkdir(ports));
        ProgramProcess program(m_work, m_config, arguments, "ZRP_COM_DIR='" + ports + "'");
        ProgramWindow box(program.Pid());
        ProgramWindow frame(program.Pid());
        EXPECT_TRUE(box.Connected() && frame.Connected());
        // The main window is the largest window of the program; the box is titled "Error - " and
        // the program's name.
        const bool shown = testsupport::WaitUntil(
            [&] {
                return !program.Running() ||
                       (box.Find("Error - ") && frame.Find("") && frame.Id() != box.Id());
            },
            kBoxTimeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
        EXPECT_TRUE(shown && program.Running()) << "no error box over a main window\n"
                                                << program.Result().err;
        if (!shown || !program.Running())
            return -1;
        EXPECT_TRUE(box.IsTransientForItsGroup() && box.GroupLeader() == frame.GroupLeader())
            << "the box '" << box.Title() << "' is not transient for the group of '" << frame.Title() << "'";
        // The main window as the server holds it, the box over it.
        if (!shot.empty())
        {
            EXPECT_TRUE(SaveShot(frame.Grab(), shot));
        }
        box.RequestClose();
        if (!program.WaitForExit(kExitTimeout))
        {
            // Not a batch run: the main window stays until it is closed.
            if (frame.Find(""))
                frame.RequestClose();
            program.WaitForExit(kExitTimeout);
        }
        return program.Result().status;
    }
};
} // namespace

TEST_F(BoxParentProcess, ABatchStepsErrorBoxIsOnTheBatchLog)
{
    // No drive on the port: E102 on the log, the box over it, and the run ends with 1 once it is closed.
    EXPECT_EQ(ExpectBoxOverMainWindow("--batch --interface=COM9 --reset", "BoxParent-batch-error-over-log"),
              1);
}

TEST_F(BoxParentProcess, AStartFileThatCannotBeOpenedReportsOverTheMainWindow)
{
    {
        std::ofstream bad(m_work + "/bad.inv", std::ios::binary);
        bad << "no parameter file";
    }
    ExpectBoxOverMainWindow("bad.inv");
}
