// The built program as a user starts it on the simulator file: the cockpit shows the simulated
// motor turning, and closing the main window ends the program cleanly with its settings saved.
#include "gui/ProgramRun.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowShot.h"
#include "support/TestEnvironment.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using testsupport::ChildRun;
using testsupport::ProgramProcess;
using testsupport::ProgramWindow;
using testsupport::WaitUntil;

const std::string kSimulatorName = "@SIMULATOR@.inv";
// Start-up on a loaded machine may take long; the speed must change within 10 s of the window.
constexpr auto kStartTimeout = 25s;
constexpr auto kSpeedTimeout = 10s;
// A close the program does not act on (it may be busy at that moment) is repeated, as a user
// clicks again.
constexpr auto kCloseWait = 5s;
constexpr int kCloseAttempts = 4;
// Once its window is gone the program is ending: saving its settings and, in a sanitizer build, the
// leak check at exit take long on a loaded machine.
constexpr auto kExitTimeout = 60s;
constexpr auto kGrabPeriod = 200ms;

// Gauge pointers of a connected document are drawn in this colour (grey while offline).
const wxColour kPointerColour(255, 0, 0);
// Fewer pointer pixels together are not a pointer.
constexpr size_t kMinPointerPixels = 10;
// Pointer pixels at most this far apart belong to one pointer (the hub and the text may cut it).
constexpr int kPointerGap = 3;

const char* const kSanitizerReports[] = {"ERROR: AddressSanitizer",
                                         "runtime error:", "WARNING: ThreadSanitizer", "LeakSanitizer"};

using Pixels = std::vector<std::pair<int, int>>; // (x, y), sorted

// The pixels of the leftmost gauge pointer in the picture: on the cockpit that is the output
// frequency gauge. Empty when no pointer of a connected document shows.
Pixels FrequencyPointer(const wxImage& image)
{
    if (!image.IsOk())
        return {};
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const unsigned char* data = image.GetData();
    std::vector<char> open(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < open.size(); ++i)
        open[i] = data[3 * i] == kPointerColour.Red() && data[3 * i + 1] == kPointerColour.Green() &&
                  data[3 * i + 2] == kPointerColour.Blue();

    Pixels leftmost;
    int leftmostX = width;
    for (size_t start = 0; start < open.size(); ++start)
    {
        if (!open[start])
            continue;
        open[start] = 0;
        Pixels group{{static_cast<int>(start % width), static_cast<int>(start / width)}};
        int groupX = group[0].first;
        for (size_t next = 0; next < group.size(); ++next)
        {
            const auto [x, y] = group[next];
            for (int ny = std::max(0, y - kPointerGap); ny <= std::min(height - 1, y + kPointerGap); ++ny)
                for (int nx = std::max(0, x - kPointerGap); nx <= std::min(width - 1, x + kPointerGap); ++nx)
                {
                    char& pixel = open[static_cast<size_t>(ny) * width + nx];
                    if (!pixel)
                        continue;
                    pixel = 0;
                    group.emplace_back(nx, ny);
                    groupX = std::min(groupX, nx);
                }
        }
        if (group.size() >= kMinPointerPixels && groupX < leftmostX)
        {
            leftmostX = groupX;
            leftmost = std::move(group);
        }
    }
    std::sort(leftmost.begin(), leftmost.end());
    return leftmost;
}

class SimulatorProgramProcess : public testsupport::ProgramRunTest
{
protected:
    static std::string SimulatorFile()
    {
        return wxFileName(testsupport::ProgramPath()).GetPath().ToStdString() + "/files/" + kSimulatorName;
    }

    // Every file below the configuration folder.
    std::vector<std::string> ConfigFiles() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_config, &files);
        std::vector<std::string> result;
        for (const wxString& file : files)
            result.push_back(file.ToStdString());
        return result;
    }
};

void Pause()
{
    std::this_thread::sleep_for(kGrabPeriod);
}
} // namespace

TEST_F(SimulatorProgramProcess, CockpitShowsTheMotorTurningAndACloseEndsTheProgramCleanly)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the test needs the X display of the gui tests";
    ASSERT_TRUE(wxFileExists(SimulatorFile())) << SimulatorFile();
    ProgramProcess program(m_work, m_config, "'" + SimulatorFile() + "'");
    ASSERT_GT(program.Pid(), 0);
    ProgramWindow window(program.Pid());
    ASSERT_TRUE(window.Connected());

    // The main window with the simulator document.
    const bool shown =
        WaitUntil([&] { return !program.Running() || window.Find(kSimulatorName); }, kStartTimeout, Pause);
    ASSERT_TRUE(shown && program.Running()) << "no main window with " << kSimulatorName << "\n"
                                            << program.Result().err;
    const auto speedDeadline = std::chrono::steady_clock::now() + kSpeedTimeout;

    // The output frequency gauge's pointer moves: the first picture with a connected pointer is the
    // reference, a later one must show the pointer elsewhere.
    wxImage first;
    wxImage last;
    Pixels reference;
    const bool turned = WaitUntil(
        [&]
        {
            last = window.Grab();
            const Pixels pointer = FrequencyPointer(last);
            if (pointer.empty())
                return false;
            if (reference.empty())
            {
                reference = pointer;
                first = last;
                return false;
            }
            return pointer != reference;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(speedDeadline -
                                                              std::chrono::steady_clock::now()),
        Pause);
    if (!turned)
    {
        SaveShot(first, "SimulatorProgram-first");
        SaveShot(last, "SimulatorProgram-last");
    }
    EXPECT_FALSE(reference.empty()) << "no gauge pointer of a connected document on " << window.Title()
                                    << "; picture " << ShotPath("SimulatorProgram-last");
    EXPECT_TRUE(turned) << "the output frequency did not change on screen within 10 s; pictures "
                        << ShotPath("SimulatorProgram-first") << ", " << ShotPath("SimulatorProgram-last");

    // The window manager's close, repeated while the program does not end and its window stays.
    int attempts = 0;
    bool ended = false;
    while (!ended && attempts < kCloseAttempts && window.RequestClose())
    {
        ++attempts;
        ended = program.WaitForExit(kCloseWait);
    }
    if (!ended && attempts > 0)
        ended = program.WaitForExit(kExitTimeout);
    ASSERT_TRUE(ended) << attempts << " close requests did not end the program";
    if (attempts > 1)
        std::cout << "the program ended after " << attempts << " close requests\n";

    const ChildRun run = program.Result();
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* report : kSanitizerReports)
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;

    // The settings of the run, written on the way out.
    const std::vector<std::string> files = ConfigFiles();
    ASSERT_EQ(files.size(), 1u);
    const wxFileName settings(files[0]);
    EXPECT_EQ(settings.GetName(), settings.GetDirs().Last()) << files[0];
    EXPECT_EQ(settings.GetExt(), "conf") << files[0];
    const std::string stored = testsupport::ReadFileText(files[0]);
    EXPECT_NE(stored.find("[LastRun/WndMainFrame]"), std::string::npos) << stored;
}
