// Pictures of the program's windows as a user reaches them: the shipped simulator file and a saved
// parameter file opened through the document templates, driven by menu commands, command texts and
// control events. Each picture must hold more than one colour and no message box may come while it
// is taken. Under Xvfb only the first window a process shows reaches the screen reliably: each test
// takes one picture, and scripts/screenshots.sh runs them one process each.
#include "app/DocumentTemplates.h"
#include "app/DrevanDocumentServices.h"
#include "app/InverterDocument.h"
#include "app/InverterView.h"
#include "app/InverterViewMain.h"
#include "app/InverterViewParameter.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "params/ParameterFrame.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeFrameOffline.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include <string>

using namespace MainFrameIds;

namespace
{
wxString BesideProgram(const wxString& name)
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/" + name;
}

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

class ProgramScreenshots : public testing::Test
{
protected:
    void SetUp() override
    {
        // Parameterised names hold a slash, which a configuration file name cannot.
        wxString name = testing::UnitTest::GetInstance()->current_test_info()->name();
        name.Replace("/", "-");
        qzx::SetAppConfigNames(name, "");
        qzx::CreateAppConfig()->DeleteAll();
        wxTheApp->SetAppDisplayName("DREVANpc");
        services.accessLevel = 3;
        services.developerFolder = BesideProgram("developer");
        folder = testsupport::MakeTempDir("drevan-shots");
        DrevanDocumentServices::Reset();
        MainFrame::GetParts() = MainFrame::Parts();
        manager = new qzx::DocManager;
        templates = CreateDocumentTemplates(manager);
        InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
        { return MainFrame::GetOrCreate(docManager); };
        // As the program makes its parameter frames.
        InverterViewParameter::Maker() = [](wxWindow* parent, InverterDocument& document, int mode, int group,
                                            wxView* view) -> qzx::DocViewFrame*
        { return new ParameterFrame(parent, &document, view, mode, group, wxString(), wxS("frame")); };
        InverterViewMain::Access().updateDocumentState = [](qzx::DocFrame* frame)
        {
            if (auto* main = wxDynamicCast(frame, MainFrame))
                main->UpdateDocumentState();
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        ModalAnswers::Get().Reset();
        for (wxObject* object : manager->GetDocuments())
            static_cast<wxDocument*>(object)->Modify(false);
        DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return false; };
        manager->CloseDocuments(true);
        for (MainFrame* frame : MainFrame::GetMainFrames())
        {
            frame->SetDocument(nullptr);
            frame->ResetDocManager();
            frame->Destroy();
        }
        for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
        {
            frame->ResetDocManager();
            frame->Destroy();
        }
        for (int i = 0; i < 3; ++i)
            wxYield();
        InverterViewMain::ResetAccess();
        InverterViewParameter::Maker() = {};
        DrevanDocumentServices::Reset();
        MainFrame::GetParts() = MainFrame::Parts();
        delete manager;
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(folder);
    }

    // Opens the file as the program does; the main frame once it shows the document.
    MainFrame* Open(const wxString& path, bool show = true)
    {
        auto* document = wxDynamicCast(manager->CreateDocument(path, wxDOC_SILENT), InverterDocument);
        if (!document)
            return nullptr;
        MainFrame* shown = nullptr;
        for (MainFrame* frame : MainFrame::GetMainFrames())
            if (frame->GetDocument() == document)
                shown = frame;
        if (!shown)
            return nullptr;
        if (show)
            shown->Show();
        const bool ready = WaitFor(
            [shown]
            {
                shown->UpdateDocumentState();
                return shown->GetTaskBar() != nullptr && shown->GetCentrePanel() != nullptr;
            });
        return ready ? shown : nullptr;
    }
    MainFrame* OpenSimulator(bool show = true) { return Open(BesideProgram("files/@SIMULATOR@.inv"), show); }
    MainFrame* OpenParameterFile(bool show = true)
    {
        const wxString path = wxString(folder) + "/saved.inv";
        return wxCopyFile(BesideProgram("files/@SIMULATOR@.inv"), path) ? Open(path, show) : nullptr;
    }
    static void Send(MainFrame* frame, const wxString& text)
    {
        qzxCommandEvent command(text);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    static void Menu(wxWindow* frame, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    // Lets the live values reach the windows.
    static void Settle()
    {
        const wxLongLong until = wxGetLocalTimeMillis() + 1500;
        WaitFor([until] { return wxGetLocalTimeMillis() >= until; });
    }
    // Checks and saves a picture: more than one colour and no message box since the last one.
    void Keep(const wxImage& image, const wxString& name)
    {
        EXPECT_TRUE(HasContent(image)) << name;
        for (const qzx::MessageRequest& request : messages.Take())
            ADD_FAILURE() << name << ": message box \"" << request.message.ToStdString() << "\"";
        EXPECT_TRUE(SaveShot(image, name)) << name;
    }
    // The window alone on screen at the top left, painted, and its picture kept.
    void Shoot(wxWindow* window, const wxString& name)
    {
        wxWindow* top = wxGetTopLevelParent(window);
        for (wxWindow* other : wxTopLevelWindows)
            if (other != top && other->IsShown())
                other->Hide();
        top->Move(0, 0);
        ShowOnScreen(top);
        top->Raise();
        top->Refresh();
        top->Update();
        for (int i = 0; i < 3; ++i)
            wxYield();
        Keep(GrabWindow(window), name);
    }
    // The modal dialog the menu command opens, taken once it is on screen and cancelled.
    void ShootDialogOf(wxWindow* frame, int id, const wxString& name)
    {
        wxImage shot;
        ActOnShownDialog(
            [&shot](wxDialog* dialog)
            {
                dialog->Move(0, 0);
                dialog->Raise();
                dialog->Refresh();
                dialog->Update();
                shot = CopyWindowPixels(dialog);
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

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::string folder;
    qzx::DocManager* manager = nullptr;
    DocumentTemplates templates;
};
} // namespace

TEST_F(ProgramScreenshots, WelcomePanel)
{
    MainFrame* frame = MainFrame::GetOrCreate(manager);
    ShowOnScreen(frame);
    ASSERT_TRUE(WaitFor([&] { return frame->GetCentrePanel() != nullptr; }));
    Shoot(frame, "01-welcome");
}

namespace
{
struct CentrePanelShot
{
    const char* command; // empty: the cockpit the simulator opens with; "console": the Batch Log
    const char* name;
    const char* test;
};

class ProgramCentrePanelShots : public ProgramScreenshots, public testing::WithParamInterface<CentrePanelShot>
{
};

const CentrePanelShot kCentrePanelShots[] = {
    {"", "02-cockpit", "Cockpit"},
    {"actualvaluespanel()", "03-actual-values", "ActualValues"},
    {"controlpanel()", "04-control", "Control"},
    {"errorpanel()", "05-error-history", "ErrorHistory"},
    {"console", "06-batch-log", "BatchLog"},
};
} // namespace

TEST_P(ProgramCentrePanelShots, OfTheSimulator)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->GetDocument()->IsOnline());
    const wxString command = GetParam().command;
    if (command == "console")
        frame->ShowConsolePanel();
    else if (!command.empty())
        Send(frame, command);
    Settle();
    Shoot(frame, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(ProgramScreenshots, ProgramCentrePanelShots, testing::ValuesIn(kCentrePanelShots),
                         [](const testing::TestParamInfo<CentrePanelShot>& info)
                         { return std::string(info.param.test); });

TEST_F(ProgramScreenshots, ParameterFrameOfASavedFile)
{
    MainFrame* frame = OpenParameterFile(false);
    ASSERT_NE(frame, nullptr);
    Menu(frame, ID_PARAMETERS);
    auto* parameters = wxDynamicCast(FrameOf(wxCLASSINFO(ParameterFrame)), ParameterFrame);
    ASSERT_NE(parameters, nullptr);
    ShowOnScreen(parameters);
    ASSERT_TRUE(WaitFor([&] { return !parameters->IsActivationPending(); }));
    Shoot(parameters, "07-parameter-frame");
}

namespace
{
// Starts a short recording of the output frequency in the simulator's online oscilloscope.
OscilloscopeFrameOnline* StartRecording(MainFrame* frame)
{
    wxCommandEvent open(wxEVT_MENU, ID_OSCILLOSCOPE);
    frame->GetEventHandler()->ProcessEvent(open);
    OscilloscopeFrameOnline* scope = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* online = wxDynamicCast(window, OscilloscopeFrameOnline))
            scope = online;
    if (!scope)
        return nullptr;
    OscilloscopeControlPanelOnline& panel = *scope->GetControlPanel();
    panel.GetDurationCtrl()->SetValue(4);
    panel.GetDurationCtrl()->SetUnit("s");
    panel.GetIntervalCtrl()->SetValue(0.05);
    panel.SetRollMode(false);
    panel.AssignSignal(0, 0x60068);
    if (!WaitFor([&] { return panel.GetButtonMode() == OscilloscopeControlPanelOnline::kModeStart; }))
        return nullptr;
    wxCommandEvent start(wxEVT_BUTTON, panel.GetStartButton()->GetId());
    start.SetEventObject(panel.GetStartButton());
    panel.GetStartButton()->GetEventHandler()->ProcessEvent(start);
    return WaitFor([&] { return panel.GetStartButton()->GetLabel() == "&Stop"; }) ? scope : nullptr;
}
} // namespace

TEST_F(ProgramScreenshots, OscilloscopeDuringARecording)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    OscilloscopeFrameOnline* scope = StartRecording(frame);
    ASSERT_NE(scope, nullptr);
    Settle();
    Shoot(scope, "08-oscilloscope-recording");
}

TEST_F(ProgramScreenshots, OscilloscopeOfAScopeFile)
{
    MainFrame* frame = OpenSimulator(false);
    ASSERT_NE(frame, nullptr);
    OscilloscopeFrameOnline* scope = StartRecording(frame);
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(WaitFor([&] { return scope->GetControlPanel()->GetStartButton()->GetLabel() == "&Reset"; }));
    const wxString saved = wxString(folder) + "/recording.invscope";
    ASSERT_TRUE(frame->GetDocument()->SaveScopeFile(saved));
    scope->Destroy();
    wxDocument* file = manager->CreateDocument(saved, wxDOC_SILENT);
    ASSERT_NE(file, nullptr);
    auto* offline = wxDynamicCast(FrameOf(wxCLASSINFO(OscilloscopeFrameOffline)), OscilloscopeFrameOffline);
    if (!offline)
    {
        InverterView* view = CreateInverterView(file, 4);
        ASSERT_NE(view, nullptr);
        offline = wxDynamicCast(view->GetFrame(), OscilloscopeFrameOffline);
    }
    ASSERT_NE(offline, nullptr);
    Shoot(offline, "09-oscilloscope-file");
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
