// Damaged settings of the parameter windows and their grid as the program meets them on the
// simulator demo: the window, the grid's columns and its sort open at their defaults where a stored
// value is out of its range, and a settings file that could not be read whole is said in the main
// frame's status line and once on the error stream. The sort the user chooses in the parameter
// administration is stored when the window closes, also over a damaged one, and comes back.
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "frames/MainFrame.h"
#include "frames/SettingsFileNotice.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ToolkitLayout.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct Entry
{
    const char* key;
    const char* value;
};

struct DamagedWindowSettings
{
    const char* name;
    std::vector<Entry> entries;
};

void PrintTo(const DamagedWindowSettings& settings, std::ostream* out)
{
    *out << settings.name;
}

const DamagedWindowSettings kCases[] = {
    {"NegativeColumnWidth", {{"/LastRun/GridParValue/Column0", "-5"}}},
    {"ColumnWidthBeyondThirtyTwoBits", {{"/LastRun/GridParValue/Column0", "4294967296"}}},
    {"ZeroWindowSize",
     {{"/LastRun/WndParValue/XPosition", "300"},
      {"/LastRun/WndParValue/YPosition", "100"},
      {"/LastRun/WndParValue/Width", "0"},
      {"/LastRun/WndParValue/Height", "0"}}},
    {"WindowSizeBeyondThirtyTwoBits",
     {{"/LastRun/WndParValue/XPosition", "300"},
      {"/LastRun/WndParValue/YPosition", "100"},
      {"/LastRun/WndParValue/Width", "4294967296"},
      {"/LastRun/WndParValue/Height", "4294967296"}}},
};

using Desktop = testsupport::WindowManagerProcess;

class DamagedWindowSettingsTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        UseParameterFrames();
    }

    // The frame's parameter window that the command opens, shown, filled and framed by the window
    // manager; none when it did not open.
    static ParameterFrame* OpenParameterWindow(MainFrame* frame, int id = MainFrameIds::ID_PARAMETERS)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
        ParameterFrame* parameters = FindParameterWindow();
        if (!parameters)
            return nullptr;
        wxRect framed;
        const bool shown = WaitFor(
            [&] { return !parameters->IsActivationPending() && Desktop::Framed(parameters, framed); });
        return shown ? parameters : nullptr;
    }

    static ParameterFrame* FindParameterWindow()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<ParameterFrame*>(window); found && !found->IsBeingDeleted())
                return found;
        return nullptr;
    }

    // Closes the window as its Exit command does, which stores its settings.
    static bool CloseParameterWindow(ParameterFrame* parameters)
    {
        if (!parameters)
            return false;
        parameters->Close();
        return WaitFor([] { return FindParameterWindow() == nullptr; });
    }
};

// On a desktop, as a user has one.
template <typename Case>
class OnADesktop : public DamagedWindowSettingsTest, public testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        DamagedWindowSettingsTest::SetUp();
    }

    Desktop desktop;
};

class DamagedWindowSettingsCase : public OnADesktop<DamagedWindowSettings>
{
};

// A sort of the parameter administration stored as a number the grid does not know.
class DamagedSortCriteria : public OnADesktop<const char*>
{
};

// The sort the user chooses by a click on a column label, over what was stored before.
struct ChosenSort
{
    const char* name;
    const char* stored; // none: nothing stored
    int storedSort;     // the sort the window opens with
    const char* label;  // the key of the column clicked
    int chosenSort;
};

void PrintTo(const ChosenSort& sort, std::ostream* out)
{
    *out << sort.name;
}

const ChosenSort kChosenSorts[] = {
    {"ByNumberWhereNothingIsStored", nullptr, 1, "drevan_id", 0},
    {"ByNumberOverADamagedSort", "7", 1, "drevan_id", 0},
    {"ByIndexOverAStoredSortByNumber", "0", 0, "index", 1},
};

class ChosenSortComesBack : public OnADesktop<ChosenSort>
{
protected:
    // A click of the mouse on the middle of the column's label.
    static void ClickLabel(ParameterGrid* grid, int col)
    {
        int x = 0, y = 0;
        const wxRect cell = grid->CellToRect(0, col);
        grid->CalcScrolledPosition(cell.x + cell.width / 2, 0, &x, &y);
        WaitUntilLaidOut(grid->GetGridColLabelWindow());
        ClickRealPoint(
            grid->GetGridColLabelWindow()->ClientToScreen(wxPoint(x, grid->GetColLabelSize() / 2)));
    }

    // The entry as the settings file holds it once written; empty when it holds none.
    static wxString StoredInFile(const wxString& key)
    {
        qzx::GetAppConfig()->Flush();
        wxFileConfig file(wxString(), wxString(), qzx::GetAppConfigFilePath(), wxString(),
                          wxCONFIG_USE_LOCAL_FILE);
        return file.Read(key, wxString());
    }
};
} // namespace

TEST_P(DamagedWindowSettingsCase, ParameterWindowOpensWithItsDefaultsWhereAValueIsOutOfRange)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxConfigBase* config = qzx::GetAppConfig();
    const auto store = [config](const std::vector<Entry>& entries)
    {
        config->DeleteGroup("/LastRun/WndParValue");
        config->DeleteGroup("/LastRun/GridParValue");
        for (const Entry& entry : entries)
            config->Write(entry.key, wxString(entry.value));
    };
    // The window and its grid where nothing is stored (once opened before, as the damaged one is).
    ASSERT_TRUE(CloseParameterWindow(OpenParameterWindow(frame)));
    store({});
    ParameterFrame* parameters = OpenParameterWindow(frame);
    ASSERT_NE(parameters, nullptr);
    const wxSize size = parameters->GetSize();
    std::vector<int> widths;
    for (int column = 0; column < parameters->GetGrid()->GetNumberCols(); ++column)
        widths.push_back(parameters->GetGrid()->GetColSize(column));
    ASSERT_TRUE(CloseParameterWindow(parameters));

    store(GetParam().entries);
    parameters = OpenParameterWindow(frame);
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->GetSize(), size);
    const wxRect rect = parameters->GetRect();
    EXPECT_TRUE(IsRectOnScreen(rect.x, rect.y, rect.width, rect.height));
    for (int column = 0; column < int(widths.size()); ++column)
        EXPECT_EQ(parameters->GetGrid()->GetColSize(column), widths[size_t(column)]) << "column " << column;
    EXPECT_TRUE(SaveWindowShot(parameters, wxString("DamagedWindowSettings-") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedWindowSettingsCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamagedWindowSettings>& info)
                         { return info.param.name; });

TEST_F(DamagedWindowSettingsTest, AFileNotReadWholeIsSaidInTheStatusLineAndOnceOnTheErrorStream)
{
    const std::string path(qzx::GetAppConfigFilePath().utf8_str());
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    std::ofstream(path, std::ios::binary) << "[LastRun]\nBroken=" << std::string(3, '\0') << "\n";
    wxConfigBase* config = qzx::CreateAppConfig();
    const size_t lines = GetConsoleLines().size();
    SettingsFileNotice::Watch(config);

    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    const wxString status = frame->GetStatusBar()->GetStatusText(0);
    EXPECT_TRUE(status.StartsWith("E10218 The settings file '" + wxString::FromUTF8(path) +
                                  "' could not be read whole (line 2 is not UTF-8 text)"))
        << status;
    const wxArrayString& console = GetConsoleLines();
    ASSERT_EQ(console.size(), lines + 1);
    EXPECT_TRUE(console.Last().EndsWith(status)) << console.Last();

    // The end of the run, which does not write the file, does not say it again.
    config->Write("/LastRun/App/AccessLevel", 3L);
    EXPECT_FALSE(config->Flush());
    EXPECT_EQ(GetConsoleLines().size(), lines + 1);
}

TEST_P(DamagedSortCriteria, ParameterAdministrationSortsByIndexWithoutAnInternalError)
{
    services.accessLevel = 5;
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    // Where the window keeps its sort: once opened, it is known.
    ParameterFrame* admin = OpenParameterWindow(frame, MainFrameIds::ID_PARAMETER_ADMIN);
    ASSERT_NE(admin, nullptr);
    ParameterGrid* grid = admin->GetGrid();
    ASSERT_EQ(grid->GetName(), "ParAdmin");
    const wxString group = WindowConfigPath(grid->GetParent());
    const std::vector<uint32_t> byIndex = grid->GetIds();
    ASSERT_TRUE(CloseParameterWindow(admin));

    wxConfigBase* config = qzx::GetAppConfig();
    config->Write(group + "/SortCriteria", wxString(GetParam()));
    qzx::MessageRecorder messages;
    admin = OpenParameterWindow(frame, MainFrameIds::ID_PARAMETER_ADMIN);
    ASSERT_NE(admin, nullptr);
    grid = admin->GetGrid();
    EXPECT_EQ(grid->GetSortCriteria(), 1);
    EXPECT_EQ(grid->GetIds(), byIndex);
    EXPECT_TRUE(SaveWindowShot(admin, wxString("DamagedSortCriteria-") + GetParam()));
    ASSERT_TRUE(CloseParameterWindow(admin));
    for (const qzx::MessageRequest& message : messages.Messages())
        ADD_FAILURE() << message.message;
}

TEST_P(ChosenSortComesBack, AtTheNextOpeningOfParameterAdministration)
{
    const ChosenSort& sort = GetParam();
    services.accessLevel = 5;
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    // Where the window keeps its sort: once opened, it is known.
    ParameterFrame* admin = OpenParameterWindow(frame, MainFrameIds::ID_PARAMETER_ADMIN);
    ASSERT_NE(admin, nullptr);
    const wxString key = WindowConfigPath(admin->GetGrid()->GetParent()) + "/SortCriteria";
    ASSERT_TRUE(CloseParameterWindow(admin));
    wxConfigBase* config = qzx::GetAppConfig();
    config->DeleteEntry(key);
    if (sort.stored)
        config->Write(key, wxString(sort.stored));

    admin = OpenParameterWindow(frame, MainFrameIds::ID_PARAMETER_ADMIN);
    ASSERT_NE(admin, nullptr);
    ParameterGrid* grid = admin->GetGrid();
    ASSERT_EQ(grid->GetSortCriteria(), sort.storedSort);
    const std::vector<uint32_t> before = grid->GetIds();
    const int column = grid->FindColumn(sort.label);
    ASSERT_GE(column, 0);
    ClickLabel(grid, column);
    ASSERT_TRUE(WaitFor([&] { return grid->GetSortCriteria() == sort.chosenSort; }));
    const std::vector<uint32_t> chosen = grid->GetIds();
    ASSERT_NE(chosen, before);
    // The grid's other setting kept on closing, the width of a column, comes back with it.
    const int widened = grid->GetColSize(column) + 37;
    grid->SetColSize(column, widened);
    ASSERT_TRUE(CloseParameterWindow(admin));
    EXPECT_EQ(StoredInFile(key), wxString::Format("%d", sort.chosenSort));

    admin = OpenParameterWindow(frame, MainFrameIds::ID_PARAMETER_ADMIN);
    ASSERT_NE(admin, nullptr);
    grid = admin->GetGrid();
    EXPECT_EQ(grid->GetSortCriteria(), sort.chosenSort);
    EXPECT_EQ(grid->GetSortColumn(), column);
    EXPECT_EQ(grid->GetIds(), chosen);
    EXPECT_EQ(grid->GetColSize(column), widened);
    EXPECT_TRUE(SaveWindowShot(admin, wxString("ChosenSort-") + sort.name));
    ASSERT_TRUE(CloseParameterWindow(admin));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenSortComesBack, testing::ValuesIn(kChosenSorts),
                         [](const testing::TestParamInfo<ChosenSort>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSortCriteria, testing::Values("7", "-2147483648"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.param[0] == '-' ? std::string("SmallestInt") : std::string("Seven");
                         });
