// The program started on the simulator demo with a damaged settings file, one damage per row: it
// starts within the screen, takes the defaults where a value is out of its range, says once on its
// error stream as it starts when the file cannot be read whole or written, and leaves such a file
// as it was; a file it writes again holds each group and each entry of a group once.
#include "gui/ProgramRun.h"
#include "gui/ProgramWindow.h"
#include "support/TestEnvironment.h"

#include <wx/display.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;
using testsupport::ChildRun;
using testsupport::ProgramProcess;
using testsupport::ProgramWindow;
using testsupport::WaitUntil;

const std::string kSimulatorName = "@SIMULATOR@.inv";
// Start and end on a loaded machine, in a sanitizer build, may take long.
constexpr auto kStartTimeout = 40s;
constexpr auto kCloseWait = 5s;
constexpr auto kExitTimeout = 60s;

// The settings as the program writes them, with a placement that fits the test's screen.
const std::string kGoodSettings =
    "[LastRun/WndMainFrame]\n"
    "Sidebar=name=SideBar;caption=My Controls;state=2099148;dir=2;layer=1;row=0;pos=0;prop=100000;"
    "bestw=310;besth=212;minw=100;minh=100;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1\n"
    "Taskbar=name=TaskBar;caption=Tasks;state=2099148;dir=4;layer=1;row=0;pos=0;prop=100000;"
    "bestw=193;besth=345;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1\n"
    "XPosition=100\n"
    "YPosition=80\n"
    "Width=900\n"
    "Height=700\n"
    "State=normal\n"
    "WndSideBar=1\n"
    "WndTaskBar=1\n";
const wxRect kGoodPlacement(100, 80, 900, 700);
// The main frame's first size, without a stored placement: the work area (here the screen, there is
// no window manager) up to 1440 x 960.
constexpr int kFirstWidth = 1440;
constexpr int kFirstHeight = 960;

enum class Damage
{
    kValues,         // the replacements in the good settings
    kZeroBytes,      // a line of zero bytes ahead of the good settings
    kFolderInPlace,  // a folder where the file belongs
    kLockedFile,     // the file without write permission
    kLockedFolder,   // the file with write permission in a folder without
    kLongLine,       // a line of 10 MB ahead of the good settings
    kManyGroups,     // 100,000 groups of one entry after the good settings (3.5 MB)
    kRepeatedGroups, // the frame's group and the recent files repeated in capitals
};

struct Replacement
{
    const char* from;
    const char* to;
};

struct DamagedSettings
{
    const char* name;
    Damage damage;
    std::vector<Replacement> replacements;
    // The good placement is taken (the damage lies elsewhere), else the frame's first one.
    bool placementTaken;
    // The message said once: "E10218" (not read whole), "E10219" (cannot be written) or none.
    const char* message;
};

const DamagedSettings kCases[] = {
    {"XPositionAtTheLargestInt",
     Damage::kValues,
     {{"XPosition=100", "XPosition=2147483647"}},
     false,
     nullptr},
    {"HeightOfSixHundredMillion", Damage::kValues, {{"Height=700", "Height=600000000"}}, false, nullptr},
    {"XPositionAndWidthAtTheSmallestInt",
     Damage::kValues,
     {{"XPosition=100", "XPosition=-2147483648"}, {"Width=900", "Width=-2147483648"}},
     false,
     nullptr},
    {"SideBarRowAtTheLargestInt",
     Damage::kValues,
     {{"dir=2;layer=1;row=0", "dir=2;layer=1;row=2147483647"}},
     true,
     nullptr},
    {"SideBarLayerAtTheLargestInt",
     Damage::kValues,
     {{"dir=2;layer=1;", "dir=2;layer=2147483647;"}},
     true,
     nullptr},
    {"TaskBarRowAtTheLargestInt",
     Damage::kValues,
     {{"dir=4;layer=1;row=0", "dir=4;layer=1;row=2147483647"}},
     true,
     nullptr},
    {"TaskBarLeastSizeBeyondTheScreen",
     Damage::kValues,
     {{"minw=-1;minh=-1", "minw=32767;minh=32767"}},
     true,
     nullptr},
    {"SideBarLeastSizeBeyondTheScreen",
     Damage::kValues,
     {{"minw=100;minh=100", "minw=32767;minh=32767"}},
     true,
     nullptr},
    {"RepeatedGroupsInCapitals", Damage::kRepeatedGroups, {}, true, nullptr},
    {"ZeroBytes", Damage::kZeroBytes, {}, true, "E10218"},
    {"FolderInTheFilesPlace", Damage::kFolderInPlace, {}, false, "E10218"},
    {"LockedFile", Damage::kLockedFile, {}, true, "E10219"},
    {"LockedFolder", Damage::kLockedFolder, {}, true, "E10219"},
    {"LineOfTenMegabytes", Damage::kLongLine, {}, false, "E10218"},
    {"HundredThousandGroups", Damage::kManyGroups, {}, false, "E10218"},
};

// The case's name in test output.
void PrintTo(const DamagedSettings& settings, std::ostream* out)
{
    *out << settings.name;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

void Pause()
{
    std::this_thread::sleep_for(200ms);
}

// A group's header or an entry's name as the configuration compares them: regardless of case.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The first group header or entry name (as "[group] name") the settings text holds twice; empty
// when each is there once.
std::string Repeated(const std::string& text)
{
    std::set<std::string> seen;
    std::string group;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        std::string name = line[0] == '[' ? line : group + " " + line.substr(0, line.find('='));
        if (line[0] == '[')
            group = line;
        if (!seen.insert(Lower(name)).second)
            return name;
    }
    return std::string();
}

class DamagedSettingsProcess : public testsupport::ProgramRunTest,
                               public testing::WithParamInterface<DamagedSettings>
{
protected:
    // The program's settings file: its brand name as folder and file name.
    std::string SettingsFolder() const { return m_config + "/Inverter"; }
    std::string SettingsFile() const { return SettingsFolder() + "/Inverter.conf"; }

    // Writes the case's settings; false when the damage cannot be made.
    bool WriteDamagedSettings()
    {
        const DamagedSettings& param = GetParam();
        std::string text = kGoodSettings;
        for (const Replacement& replacement : param.replacements)
        {
            const size_t at = text.find(replacement.from);
            if (at == std::string::npos)
                return false;
            text.replace(at, std::string(replacement.from).size(), replacement.to);
        }
        if (param.damage == Damage::kZeroBytes)
            text = "[LastRun]\nBroken=" + std::string(5, '\0') + "\n" + text;
        if (param.damage == Damage::kLongLine)
            text = "[LastRun]\nLong=" + std::string(10'000'000, 'x') + "\n" + text;
        for (int group = 0; param.damage == Damage::kManyGroups && group < 100'000; ++group)
            text += "[LastRun/Wnd" + std::to_string(group) + "]\nXPosition=" + std::to_string(group) + "\n";
        if (param.damage == Damage::kRepeatedGroups)
            text = "[LastRun/Files]\nfile1=/home/a.inv\n" + text +
                   "[LASTRUN/WNDMAINFRAME]\nWidth=900\n[LASTRUN/FILES]\nfile1=/home/b.inv\n";
        if (mkdir(SettingsFolder().c_str(), 0700) != 0)
            return false;
        if (param.damage == Damage::kFolderInPlace)
            return mkdir(SettingsFile().c_str(), 0700) == 0;
        std::ofstream(SettingsFile(), std::ios::binary) << text;
        if (param.damage == Damage::kLockedFile)
            return chmod(SettingsFile().c_str(), 0400) == 0;
        if (param.damage == Damage::kLockedFolder)
            return chmod(SettingsFolder().c_str(), 0500) == 0;
        return true;
    }

    void TearDown() override
    {
        chmod(SettingsFolder().c_str(), 0700);
        ProgramRunTest::TearDown();
    }

    // What the settings hold where the file was: its bytes, or a mark for a folder.
    std::string Stored(const std::string& path) const
    {
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            return "(none)";
        if (S_ISDIR(st.st_mode))
            return "(folder)";
        return testsupport::ReadFileText(path);
    }
};

std::string Text(const wxRect& rect)
{
    return wxString::Format("(%d, %d, %d x %d)", rect.x, rect.y, rect.width, rect.height).ToStdString();
}
} // namespace

TEST_P(DamagedSettingsProcess, StartsOnTheScreenWithDefaultsAndSaysOnceWhatWasNotRead)
{
    const DamagedSettings& param = GetParam();
    if ((param.damage == Damage::kLockedFile || param.damage == Damage::kLockedFolder) && geteuid() == 0)
        GTEST_SKIP() << "permissions do not keep the super-user out";
    ASSERT_TRUE(WriteDamagedSettings());
    const bool kept = param.message != nullptr;
    const std::string before = Stored(SettingsFile());
    const std::string simulator =
        wxFileName(testsupport::ProgramPath()).GetPath().ToStdString() + "/files/" + kSimulatorName;

    ProgramProcess program(m_work, m_config, "'" + simulator + "'");
    ASSERT_GT(program.Pid(), 0);
    ProgramWindow window(program.Pid());
    ASSERT_TRUE(window.Connected());
    const bool shown =
        WaitUntil([&] { return !program.Running() || window.Find(kSimulatorName); }, kStartTimeout, Pause);
    ASSERT_TRUE(shown && program.Running()) << "no main window with the demo\n" << program.Result().err;

    // Within the screen (no window manager here: the window is where the program put it).
    const wxRect screen = wxDisplay(0u).GetGeometry();
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] { return !(rect = window.ClientRect()).IsEmpty(); }, 5s, Pause));
    EXPECT_TRUE(screen.Contains(rect)) << Text(rect) << " on a screen of " << Text(screen);
    // What cannot be read or written is said as the program starts, not when it ends.
    if (param.message)
    {
        EXPECT_TRUE(
            WaitUntil([&] { return Count(program.Result().err, param.message) > 0; }, kStartTimeout, Pause))
            << program.Result().err;
    }
    if (param.placementTaken)
        EXPECT_EQ(rect, kGoodPlacement) << Text(rect);
    else
        EXPECT_EQ(rect.GetSize(),
                  wxSize(std::min(screen.width, kFirstWidth), std::min(screen.height, kFirstHeight)))
            << Text(rect);

    // Closed as a user closes it; once more should the program have been busy when asked (its
    // window may be gone by then, while the program ends).
    ASSERT_TRUE(window.RequestClose());
    bool ended = program.WaitForExit(kCloseWait);
    if (!ended)
    {
        window.RequestClose();
        ended = program.WaitForExit(kExitTimeout);
    }
    ASSERT_TRUE(ended) << "the program did not end when its window was closed";
    const ChildRun run = program.Result();
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* report : {"runtime error:", "ERROR: AddressSanitizer", "assert"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;

    // Said once, and only what was wrong.
    for (const char* code : {"E10218", "E10219"})
        EXPECT_EQ(Count(run.err, code), param.message && std::string(param.message) == code ? 1u : 0u)
            << code << " in:\n"
            << run.err;
    if (kept)
        EXPECT_TRUE(Stored(SettingsFile()) == before) << "the settings file was not left as it was";
    else
    {
        // Written again at the end, with the values the run used.
        const std::string after = Stored(SettingsFile());
        for (const Replacement& replacement : param.replacements)
            EXPECT_EQ(after.find(replacement.to), std::string::npos) << after;
        EXPECT_NE(after.find("XPosition="), std::string::npos) << after;
        EXPECT_EQ(Repeated(after), "") << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettingsProcess, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamagedSettings>& info) { return info.param.name; });
