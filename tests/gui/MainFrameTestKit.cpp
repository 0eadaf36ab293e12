/*
 * Builds a main frame environment of its own for each test and drives it with the menu and button
 * events a user would cause. SetUp prepares configuration, services and templates and then hooks
 * the main frame in as the main view; TearDown closes documents first, then frames, and deletes
 * the manager they refer to near the end. The helpers in between send an event and use WaitFor
 * until the wanted state shows, returning null when it does not. Dialogs met on the way are
 * answered by handlers in ModalAnswers, which must be queued before the event is sent.
 */
#include "MainFrameTestKit.h"

#include "app/docview/DrevanDocumentServices.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewMain.h"
#include "app/docview/InverterViewParameter.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "support/TestEnvironment.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

void MainFrameTestKit::SetUp()
{
    // Parameterised names hold a slash, which a configuration file name cannot.
    wxString name = testing::UnitTest::GetInstance()->current_test_info()->name();
    name.Replace("/", "-");
    qzx::SetAppConfigNames(name, "");
    // The names must be set first, as they decide which configuration is created; DeleteAll drops
    // what an earlier run of the same test stored.
    qzx::CreateAppConfig()->DeleteAll();
    wxTheApp->SetAppDisplayName("DREVANpc");
    services.accessLevel = 3;
    services.developerFolder = BesideProgram("developer");
    folder = testsupport::MakeTempDir("drevan-mainframe");
    DrevanDocumentServices::Reset();
    // The parts are shared by all main frames and outlive a test, so they start from a default
    // value here and return to it in TearDown.
    MainFrame::GetParts() = MainFrame::Parts();
    manager = new qzx::DocManager;
    templates = CreateDocumentTemplates(manager);
    WireMainView();
}

void MainFrameTestKit::WireMainView()
{
    InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
    {
        MainFrame* frame = MainFrame::GetOrCreate(docManager);
        frame->Move(FreshFramePosition());
        return frame;
    };
    InverterViewMain::Access().updateDocumentState = [](qzx::DocFrame* frame)
    {
        if (auto* main = dynamic_cast<MainFrame*>(frame))
            main->UpdateDocumentState();
    };
}

void MainFrameTestKit::UseParameterFrames()
{
    InverterViewParameter::Maker() = [](wxWindow* parent, InverterDocument& document, int mode, int group,
                                        wxView* view) -> qzx::DocViewFrame*
    { return new ParameterFrame(parent, &document, view, mode, group, wxString(), wxS("frame")); };
}

void MainFrameTestKit::TearDown()
{
    // Handlers a test left unused go first, so that none of them answers a dialog brought up by
    // the closing below.
    ModalAnswers::Get().Reset();
    for (wxObject* object : manager->GetDocuments())
    {
        // wxWidgets asks whether to save a modified document on closing; with the flag cleared
        // there is nothing to ask.
        static_cast<wxDocument*>(object)->Modify(false);
        // A finished or running recording is let go, as the oscilloscope's Reset does.
        auto* document = dynamic_cast<InverterDocument*>(object);
        if (document && (document->GetScopeState() == InverterDocument::kScopeComplete ||
                         document->GetScopeState() == InverterDocument::kScopeRecording))
            document->ControlOscilloscope(3, 0, 0, false, false, false);
    }
    // Modified data is also reported through this service, apart from the documents' own flag, so
    // it answers no before CloseDocuments runs.
    DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return false; };
    manager->CloseDocuments(true);
    for (MainFrame* frame : MainFrame::GetMainFrames())
    {
        // Destroy only schedules the deletion of a top-level window, so the frame lives on for a
        // while and is parted from its document and manager beforehand.
        frame->SetDocument(nullptr);
        frame->ResetDocManager();
        frame->Destroy();
    }
    // Views of other kinds left open.
    for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
        if (!frame->IsBeingDeleted())
        {
            frame->ResetDocManager();
            frame->Destroy();
        }
    // Gives the event loop a chance to carry out the pending deletions while the manager and the
    // configuration still exist.
    for (int i = 0; i < 3; ++i)
        wxYield();
    InverterViewMain::ResetAccess();
    InverterViewParameter::Maker() = {};
    DrevanDocumentServices::Reset();
    MainFrame::GetParts() = MainFrame::Parts();
    delete manager;
    manager = nullptr;
    // Set returns the configuration that was current, so one step takes it out of use and frees
    // it; deleting null does nothing.
    delete wxConfigBase::Set(nullptr);
    qzx::SetAppConfigNames("", "");
    testsupport::RemoveTree(folder);
}

wxString MainFrameTestKit::BesideProgram(const wxString& name)
{
    // GetPath drops the program's own file name: for /build/guitests and "developer" the result is
    // /build/developer.
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/" + name;
}

MainFrame* MainFrameTestKit::Open(const wxString& path, bool show)
{
    auto* document = dynamic_cast<InverterDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
    if (!document)
        return nullptr;
    // CreateDocument returns only the document; its frame comes from the view through the hook set
    // in WireMainView, so it is searched for by its document.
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
            // Each poll brings the frame up to date itself before looking for the task bar and
            // centre panel, both of which must exist before a test uses the frame.
            shown->UpdateDocumentState();
            return shown->GetTaskBar() != nullptr && shown->GetCentrePanel() != nullptr;
        });
    return ready ? shown : nullptr;
}

MainFrame* MainFrameTestKit::OpenParameterFile(const wxString& name, bool show)
{
    const wxString path = wxString(folder) + "/" + name;
    // Working on a copy keeps the shipped file as it is, whatever a test saves; a failed copy
    // gives null without an attempt to open.
    return wxCopyFile(ShippedSimulatorFile(), path) ? Open(path, show) : nullptr;
}

MainFrame* MainFrameTestKit::Connect(const wxString& port)
{
    auto* frame = new MainFrame(manager, "DREVANpc");
    frame->Move(FreshFramePosition());
    frame->Show();
    // Both answers are queued before the event because ProcessEvent runs the handler at once. They
    // are used in this order, the port dialog first and the progress dialog second.
    AnswerPort(port);
    // The read of everything shows its progress and ends it.
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    wxCommandEvent connect(wxEVT_MENU, MainFrameIds::ID_CONNECT);
    frame->GetEventHandler()->ProcessEvent(connect);
    const bool ready = WaitFor(
        [frame]
        {
            // The frame was made without a document, so this can be null until the connection has
            // created one.
            InverterDocument* document = frame->GetDocument();
            return document && document->GetState() == InverterDocument::kStateReady &&
                   document->IsConnected() && frame->GetCentrePanel() != nullptr;
        });
    return ready ? frame : nullptr;
}

MainFrame* MainFrameTestKit::OpenedFrame(const std::vector<MainFrame*>& known)
{
    // Known frames are ruled out by pointer, so the caller collects them before it triggers the
    // opening of another.
    for (MainFrame* frame : MainFrame::GetMainFrames())
        if (std::find(known.begin(), known.end(), frame) == known.end() && frame->GetDocument() &&
            frame->GetDocument()->GetState() == InverterDocument::kStateReady &&
            frame->GetDocument()->IsConnected())
            return frame;
    return nullptr;
}

void MainFrameTestKit::AnswerPort(const wxString& port)
{
    ModalAnswers::Get().Expect(
        [port](wxDialog* dialog) -> int
        {
            // A dialog of another class is ended with wxID_ABORT, so it is never confirmed by
            // mistake.
            auto* ports = dynamic_cast<qzx::SelectComPortDialog*>(dialog);
            if (!ports)
                return wxID_ABORT;
            ChoosePort(ports, port);
            return wxID_OK;
        });
}

OscilloscopeFrameOnline* MainFrameTestKit::StartRecording(MainFrame* frame, double seconds)
{
    wxCommandEvent open(wxEVT_MENU, MainFrameIds::ID_OSCILLOSCOPE);
    frame->GetEventHandler()->ProcessEvent(open);
    OscilloscopeFrameOnline* scope = nullptr;
    // There is no early exit, so the last matching window in the list is taken when several
    // oscilloscopes are open.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* online = dynamic_cast<OscilloscopeFrameOnline*>(window))
            scope = online;
    if (!scope)
        return nullptr;
    OscilloscopeControlPanelOnline& panel = *scope->GetControlPanel();
    panel.GetDurationCtrl()->SetValue(seconds);
    panel.GetDurationCtrl()->SetUnit("s");
    panel.GetIntervalCtrl()->SetValue(0.05);
    panel.SetRollMode(false);
    panel.AssignSignal(0, 0x60068);
    // The duration, interval and signal are set before this wait, and the button is pressed only
    // once the panel offers to start.
    if (!WaitFor([&] { return panel.GetButtonMode() == OscilloscopeControlPanelOnline::kModeStart; }))
        return nullptr;
    // No real click stands behind this event, so it is given the button's id and object for
    // handlers that look at them.
    wxCommandEvent start(wxEVT_BUTTON, panel.GetStartButton()->GetId());
    start.SetEventObject(panel.GetStartButton());
    panel.GetStartButton()->GetEventHandler()->ProcessEvent(start);
    // The label is compared with its mnemonic mark, as GetLabel keeps the ampersand.
    return WaitFor([&] { return panel.GetStartButton()->GetLabel() == "&Stop"; }) ? scope : nullptr;
}

void MainFrameTestKit::Send(MainFrame* frame, const wxString& text)
{
    qzxCommandEvent command(text);
    frame->GetEventHandler()->ProcessEvent(command);
}
