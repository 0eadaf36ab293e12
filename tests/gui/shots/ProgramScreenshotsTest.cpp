// Pictures of the program's windows as a user reaches them: the shipped simulator file and a saved
// parameter file opened through the document templates, driven by menu commands, command texts and
// control events. Each picture must show a painted window (more than one colour, not the bare black
// screen) and no message box may come while it is taken. Each test takes one picture, and
// scripts/screenshots.sh runs them one process each.
#include "app/core/startup/BatchJob.h"
#include "app/core/CommandTexts.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterView.h"
#include "app/docview/InverterViewMain.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/widgets/ComboBox.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "frames/MainFrame.h"
#include "frames/MainPanelConsole.h"
#include "frames/ParameterMainPanel.h"
#include "params/ParameterGrid.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ActualValuesFrame.h"
#include "frames/document/ParameterFrame.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeFrameOffline.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "service/AccessLevelDialog.h"

#include "gui/DialogDriver.h"
#include "gui/LaunchRecorder.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <functional>
#include <string>

#include <dlfcn.h>

using namespace MainFrameIds;

namespace
{
// True when the picture holds at least two colours.
bool HasContent(const wxImage& image)
{
    if (!image.IsOk())
        return false;
    const unsigned char* data = image.GetData();
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()) * 3;
    for (size_t i = 3; i < bytes; i += 3)
        if (data[i] != data[0] || data[i + 1] != data[1] || data[i + 2] != data[2])
            return true;
    return false;
}

// True when a window of the program fills the picture: more than one colour, and not half of it
// the black of the bare screen that a window not yet mapped leaves.
bool ShowsAWindow(const wxImage& image)
{
    if (!HasContent(image))
        return false;
    const unsigned char* data = image.GetData();
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    size_t black = 0;
    for (size_t i = 0; i < pixels; ++i)
        if (data[3 * i] == 0 && data[3 * i + 1] == 0 && data[3 * i + 2] == 0)
            ++black;
    return black * 2 < pixels;
}

// Under Xvfb only the first window a process shows reaches the screen reliably: the pictures are
// checked, and waited for, when the test runs alone in its process (as the script and ctest run it).
bool RunsAlone()
{
    return testing::UnitTest::GetInstance()->test_to_run_count() == 1;
}

// What a grab waits for: a painted window when the test runs alone, else pixels that hold still.
std::function<bool(const wxImage&)> Painted()
{
    return RunsAlone() ? std::function<bool(const wxImage&)>(ShowsAWindow) : nullptr;
}

class ProgramScreenshots : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        // As the program starts: its name and the English texts with the customer texts.
        appName = wxTheApp->GetAppName();
        wxTheApp->SetAppName("DREVANpc");
        ASSERT_TRUE(LoadLanguageTexts("en_US", nullptr));
        messages.Take();
        UseParameterFrames();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        MainFrameTestKit::TearDown();
        wxTheApp->SetAppName(appName);
    }

    static void Menu(wxWindow* frame, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    // Lets the live values reach the windows.
    static void Settle(int milliseconds = 1500)
    {
        const wxLongLong until = wxGetLocalTimeMillis() + milliseconds;
        WaitFor([until] { return wxGetLocalTimeMillis() >= until; });
    }
    // Checks and saves a picture: a window in it and no message box since the last one.
    void Keep(const wxImage& image, const wxString& name)
    {
        if (RunsAlone())
        {
            EXPECT_TRUE(ShowsAWindow(image)) << name;
        }
        for (const qzx::MessageRequest& request : messages.Take())
            ADD_FAILURE() << name << ": message box \"" << request.message.ToStdString() << "\"";
        EXPECT_TRUE(SaveShot(image, name)) << name;
    }
    // The window alone on screen at the top left in the given size (its own when none), painted,
    // and its picture kept.
    void Shoot(wxWindow* window, const wxString& name, const wxSize& size = wxDefaultSize)
    {
        Front(window, size);
        Keep(GrabWindow(window, Painted()), name);
    }
    // The window's top-level window alone on screen at the top left, in the size when one is given.
    static void Front(wxWindow* window, const wxSize& size)
    {
        wxWindow* top = wxGetTopLevelParent(window);
        for (wxWindow* other : wxTopLevelWindows)
            if (other != top && other->IsShown())
                other->Hide();
        if (size.IsFullySpecified())
            top->SetSize(size);
        top->Move(0, 0);
        ShowOnScreen(top);
        top->Raise();
        top->Refresh();
        top->Update();
        for (int i = 0; i < 3; ++i)
            wxYield();
    }
    // The modal dialog the menu command opens, taken once it is painted on screen, and cancelled.
    void ShootDialogOf(wxWindow* frame, int id, const wxString& name)
    {
        wxImage shot;
        ActOnShownDialog(
            [&shot](wxDialog* dialog)
            {
                dialog->Move(0, 0);
                dialog->Raise();
                shot = GrabWindow(dialog, Painted());
                dialog->EndModal(wxID_CANCEL);
            });
        Menu(frame, id);
        Keep(shot, name);
    }
    static wxTopLevelWindow* FrameOf(wxClassInfo* kind)
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsKindOf(kind) && !window->IsBeingDeleted())
                return static_cast<wxTopLevelWindow*>(window);
        return nullptr;
    }

    qzx::MessageRecorder messages;
    wxString appName;
};

// The main frame fills the screen, so that the centre panels show whole.
const wxSize kScreen(1280, 1024);
// A group of the simulator demo's parameters.
const char* const kRampGroup = "Setpoints and ramps";
// Its acceleration time.
constexpr int32_t kAccelTimeId = 0x20003;
// Its control mode, a choice of long entries.
constexpr uint32_t kControlModeId = 0x20170;
} // namespace

TEST_F(ProgramScreenshots, WelcomePanel)
{
    MainFrame* frame = MainFrame::GetOrCreate(manager);
    ShowOnScreen(frame);
    ASSERT_TRUE(WaitFor([&] { return frame->GetCentrePanel() != nullptr; }));
    Shoot(frame, "01-welcome", kScreen);
}

// The first window of a user with fresh settings, in the size the program gives it.
TEST_F(ProgramScreenshots, FirstWindowWithFreshSettings)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    Settle();
    Shoot(frame, "00-first-window");
}

// The Actual Values page with the whole screen to itself, task bar and side bar shown.
TEST_F(ProgramScreenshots, ActualValuesOnTheWholeScreen)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    Send(frame, "actualvaluespanel()");
    Front(frame, wxDefaultSize);
    frame->Maximize();
    if (!WaitFor([&] { return frame->IsMaximized(); }))
        frame->SetSize(wxDisplay(0u).GetClientArea());
    Settle();
    Shoot(frame, "03-actual-values-maximised");
}

namespace
{
struct CentrePanelShot
{
    const char* command; // empty: the cockpit the simulator opens with
    const char* name;
    const char* test;
    bool alone; // the panel is wider than the room beside the task bar and the side bar
};

class ProgramCentrePanelShots : public ProgramScreenshots, public testing::WithParamInterface<CentrePanelShot>
{
};

const CentrePanelShot kCentrePanelShots[] = {
    {"", "02-cockpit", "Cockpit", false},
    {"actualvaluespanel()", "03-actual-values", "ActualValues", true},
    {"controlpanel()", "04-control", "Control", true},
    {"errorpanel()", "05-error-history", "ErrorHistory", false},
};
} // namespace

TEST_P(ProgramCentrePanelShots, OfTheSimulator)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->GetDocument()->IsOnline());
    const wxString command = GetParam().command;
    if (!command.empty())
        Send(frame, command);
    if (GetParam().alone)
    {
        // As the user unticks Window > My Controls and Window > Taskbar.
        for (int id : {ID_SIDE_BAR, ID_TASK_BAR})
        {
            frame->GetMenuBar()->Check(id, false);
            Menu(frame, id);
        }
    }
    Settle();
    Shoot(frame, GetParam().name, kScreen);
}

INSTANTIATE_TEST_SUITE_P(ProgramScreenshots, ProgramCentrePanelShots, testing::ValuesIn(kCentrePanelShots),
                         [](const testing::TestParamInfo<CentrePanelShot>& info)
                         { return std::string(info.param.test); });

// A batch job of the command line run on the simulator: a parameter file downloaded to the drive
// and its error reset. Each step asks for the port, which the configuration preselects; the
// transfer dialog runs and ends by itself.
TEST_F(ProgramScreenshots, BatchLogAfterABatchRun)
{
    MainFrame* frame = MainFrame::GetOrCreate(manager);
    ShowOnScreen(frame);
    ASSERT_TRUE(WaitFor([&] { return frame->GetCentrePanel() != nullptr; }));
    ASSERT_TRUE(WriteWindowConfigString(frame, CommandNames::kFilterSelect, wxS("Simulator")));
    BatchJob job;
    job.reset = true;
    const wxString download = wxString(folder) + "/download.inv";
    ASSERT_TRUE(wxCopyFile(ShippedSimulatorFile(), download));
    job.downloadFiles.Add(download);
    const int port = wxID_OK;   // the preselected port
    const int runs = wxID_NONE; // a transfer dialog
    for (int answer : {port, runs, port})
        ModalAnswers::Get().ExpectAnswer(answer);
    const size_t before = GetConsoleLines().size();
    frame->SetBatchJob(&job);
    frame->RunBatchJob();
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    EXPECT_TRUE(services.reported.empty()) << services.reported.front().ToStdString();
    const wxArrayString& lines = GetConsoleLines();
    ASSERT_GE(lines.size(), before + 2);
    EXPECT_EQ(lines[before], "File download: '" + download + "'");
    EXPECT_EQ(lines.back(), "Reset error");
    frame->ShowConsolePanel();
    ASSERT_NE(dynamic_cast<MainPanelConsole*>(frame->GetCentrePanel()), nullptr);
    Shoot(frame, "06-batch-log", kScreen);
}

namespace
{
// GTK's menu functions of the running program, looked up by name: the tests are not built against
// GTK, and a menu of the menu bar is dropped down only through its toolkit.
template <typename Function>
Function GtkFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void CloseMenus(void* shell)
{
    using Deactivate = void (*)(void*);
    if (const auto deactivate = GtkFunction<Deactivate>("gtk_menu_shell_deactivate"))
        deactivate(shell);
}
} // namespace

// Help > Manuals dropped down over the welcome panel; its entries open the manuals in the viewer.
TEST_F(ProgramScreenshots, HelpManualsMenu)
{
    LaunchRecorder launches;
    MainFrame* frame = MainFrame::GetOrCreate(manager);
    ShowOnScreen(frame);
    ASSERT_TRUE(WaitFor([&] { return frame->GetCentrePanel() != nullptr; }));
    wxMenu* help = nullptr;
    wxMenuItem* manuals = frame->GetMenuBar()->FindItem(ID_MANUALS, &help);
    ASSERT_NE(manuals, nullptr);
    wxMenu* entries = manuals->GetSubMenu();
    ASSERT_NE(entries, nullptr);
    ASSERT_GE(entries->GetMenuItemCount(), 1u);
    Menu(frame, ID_MANUAL_FIRST);
    ASSERT_EQ(launches.urls.size(), 1u);
    EXPECT_TRUE(launches.urls[0].Lower().EndsWith(".pdf")) << launches.urls[0];

    Front(frame, kScreen);
    void* bar = GtkFunction<void* (*)(void*)>("gtk_widget_get_parent")(help->m_owner);
    // Dropped down with keys, as a user drops them: each key is what GTK takes as the trigger of
    // its menu.
    const auto mapped = GtkFunction<int (*)(void*)>("gtk_widget_get_mapped");
    ASSERT_NE(mapped, nullptr);
    PressKey(nullptr, 'h', wxMOD_ALT);
    ASSERT_TRUE(WaitFor([&] { return mapped(help->m_menu) != 0; }));
    PressKey(nullptr, WXK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return mapped(entries->m_menu) != 0; }));
    // The menus are on screen once the picture holds still (a process's first picture is the one
    // that is reliable, so there is none of the closed menus to compare with).
    wxImage shot;
    int steady = 0;
    const bool shown = WaitFor(
        [&]
        {
            const wxImage next = CopyWindowPixels(frame);
            const bool same =
                shot.IsOk() && next.GetSize() == shot.GetSize() &&
                std::equal(next.GetData(), next.GetData() + 3 * next.GetWidth() * next.GetHeight(),
                           shot.GetData());
            steady = same ? steady + 1 : 0;
            shot = next;
            return steady >= 10;
        });
    CloseMenus(bar);
    ASSERT_TRUE(shown);
    Keep(shot, "10-help-manuals");
}

// A saved parameter file with both data sets, one group of its parameters chosen.
TEST_F(ProgramScreenshots, ParameterFrameOfASavedFile)
{
    MainFrame* frame = OpenParameterFile("saved.inv", false);
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    // The grid reads the data sets switch when it is made.
    document->GetParameters().SetProperty(static_cast<int32_t>(InverterDocument::kDataSetsId), wxS("value"),
                                          wxVariant(1.0), SetMode::AssignOrAdd);
    ASSERT_TRUE(document->HasDataSets());
    // A slower ramp-up in the second data set.
    ASSERT_TRUE(document->GetParameters().SetProperty(kAccelTimeId, wxS("value_2"), wxVariant(10.0),
                                                      SetMode::AssignOrAdd));
    Menu(frame, ID_PARAMETERS);
    auto* parameters = dynamic_cast<ParameterFrame*>(FrameOf(wxCLASSINFO(ParameterFrame)));
    ASSERT_NE(parameters, nullptr);
    ShowOnScreen(parameters);
    ASSERT_TRUE(WaitFor([&] { return !parameters->IsActivationPending(); }));
    qzx::ComboBox* groups = parameters->GetGroupChoice();
    const int ramps = groups->FindString(kRampGroup, true);
    ASSERT_NE(ramps, wxNOT_FOUND);
    groups->SetSelection(ramps);
    wxCommandEvent chosen(wxEVT_COMBOBOX, groups->GetId());
    chosen.SetEventObject(groups);
    groups->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_EQ(parameters->GetGroup(), groups->GetSelectedData());
    Shoot(parameters, "07-parameter-frame", wxSize(1000, 640));
}

// The parameter page of the simulator with the choice editor open over a value cell, opened with F2
// as a user would.
TEST_F(ProgramScreenshots, ParameterGridWithTheChoiceEditorOpen)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    frame->ShowParameterPanel(InverterDocument::kGroupAll);
    auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(page, nullptr);
    ParameterGrid* grid = page->GetGrid();
    Front(frame, kScreen);
    Settle(500);
    const int row = grid->FindRow(kControlModeId);
    const int col = grid->FindColumn("value");
    ASSERT_GE(row, 0);
    ASSERT_GE(col, 0);
    grid->SetGridCursor(row, col);
    grid->MakeCellVisible(row, col);
    PressKey(grid, WXK_F2);
    ASSERT_TRUE(WaitFor([] { return FindShownWindow<qzx::ChoicePopupWindow>() != nullptr; }));
    Keep(GrabWindow(frame, Painted()), "16-parameter-grid-choice-editor");
    EXPECT_NE(FindShownWindow<qzx::ChoicePopupWindow>(), nullptr) << "the editor closed before the picture";
}

TEST_F(ProgramScreenshots, OscilloscopeDuringARecording)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    // The demo starts the motor about two seconds in; the picture is taken while it ramps up.
    OscilloscopeFrameOnline* scope = StartRecording(frame, 8);
    ASSERT_NE(scope, nullptr);
    Settle(4000);
    EXPECT_EQ(scope->GetControlPanel()->GetStartButton()->GetLabel(), "&Stop");
    Shoot(scope, "08-oscilloscope-recording", wxSize(1100, 800));
    // Reset, so that closing asks nothing about the recording.
    frame->GetDocument()->ControlOscilloscope(3, 0, 0, false, false, false);
}

TEST_F(ProgramScreenshots, OscilloscopeOfAScopeFile)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    OscilloscopeFrameOnline* scope = StartRecording(frame, 4);
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(WaitFor([&] { return scope->GetControlPanel()->GetStartButton()->GetLabel() == "&Reset"; }));
    const wxString saved = wxString(folder) + "/recording.invscope";
    ASSERT_TRUE(frame->GetDocument()->SaveScopeFile(saved));
    scope->Destroy();
    wxDocument* file = manager->CreateDocument(saved, wxDOC_SILENT);
    ASSERT_NE(file, nullptr);
    auto* offline = dynamic_cast<OscilloscopeFrameOffline*>(FrameOf(wxCLASSINFO(OscilloscopeFrameOffline)));
    if (!offline)
    {
        InverterView* view = CreateInverterView(file, 4);
        ASSERT_NE(view, nullptr);
        offline = dynamic_cast<OscilloscopeFrameOffline*>(view->GetFrame());
    }
    ASSERT_NE(offline, nullptr);
    Shoot(offline, "09-oscilloscope-file", wxSize(1100, 800));
}

// The oscilloscope that the tool bar opens after a change of the access level, on a desktop: a window
// manager frames the windows, and a window was closed just before (the level change closes the old
// main frame; the Actual Values window, opened and closed, makes that certain here).
TEST_F(ProgramScreenshots, OscilloscopeAfterALevelChange)
{
    const testsupport::WindowManagerProcess windowManager;
    ASSERT_TRUE(windowManager.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    // The dialog reads and sets the level of the test's services.
    struct LevelAccessOfTheTest
    {
        explicit LevelAccessOfTheTest(testsupport::RecordingDeviceServices& services)
            : previous(AccessLevelDialog::InstallLevelAccess({[&services] { return services.accessLevel; },
                                                              [&services](int level)
                                                              { services.accessLevel = level; }}))
        {
        }
        ~LevelAccessOfTheTest() { AccessLevelDialog::InstallLevelAccess(previous); }
        AccessLevelDialog::LevelAccess previous;
    } levelAccess(services);
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxRect rect;
    ASSERT_TRUE(WaitFor([&] { return testsupport::WindowManagerProcess::Framed(frame, rect); }));
    ActOnShownDialog(
        [](wxDialog* dialog)
        {
            auto* levels = dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"));
            ASSERT_NE(levels, nullptr);
            levels->SetSelection(4 - AccessLevelDialog::kFirstLevel);
            ClickWindow(dialog->FindWindow(wxID_OK));
        });
    Menu(frame, ID_ACCESS_LEVEL);
    ASSERT_EQ(services.accessLevel, 4);
    ASSERT_TRUE(WaitFor(
        [&] { return MainFrame::GetMainFrames().size() == 1 && qzx::DocFrame::GetFrames().size() == 1; }));
    frame = MainFrame::GetMainFrames()[0];
    ASSERT_TRUE(WaitFor([&] { return testsupport::WindowManagerProcess::Framed(frame, rect); }));
    Menu(frame, ID_ACTUAL_VALUES);
    auto* values = FrameOf(wxCLASSINFO(ActualValuesFrame));
    ASSERT_NE(values, nullptr);
    ASSERT_TRUE(WaitFor([&] { return testsupport::WindowManagerProcess::Framed(values, rect); }));
    testsupport::WindowManagerProcess::CloseOnceLetGo(values);

    Menu(frame, ID_OSCILLOSCOPE);
    auto* scope = FrameOf(wxCLASSINFO(OscilloscopeFrameOnline));
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(WaitFor([&] { return testsupport::WindowManagerProcess::Framed(scope, rect); }));
    Keep(GrabWindow(scope, Painted()), "17-oscilloscope-after-level-change");
}

namespace
{
struct DialogShot
{
    int menuId;
    const char* name;
    const char* test;
};

class ProgramDialogShots : public ProgramScreenshots, public testing::WithParamInterface<DialogShot>
{
};

const DialogShot kDialogShots[] = {
    {ID_COMMISSIONING, "11-self-commissioning", "SelfCommissioning"},
    {ID_PROFINET_NAME, "12-profinet-name", "ProfinetName"},
    {ID_ACCESS_LEVEL, "13-access-level", "AccessLevel"},
    {ID_ABOUT, "14-about", "About"},
    {ID_AMORTISATION, "15-amortisation", "Amortisation"},
};
} // namespace

// The menu command's dialog over the simulator's main frame, which stays off screen.
TEST_P(ProgramDialogShots, FromTheMenu)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    ShootDialogOf(frame, GetParam().menuId, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(ProgramScreenshots, ProgramDialogShots, testing::ValuesIn(kDialogShots),
                         [](const testing::TestParamInfo<DialogShot>& info)
                         { return std::string(info.param.test); });
