// The main frame's command state: flags and plan applied to menus and tool bar, the document
// state hook, document changes, the state timer, the first idle event and closing.
#include "app/document/ConnectionDisplay.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanMotorDocument.h"
#include "app/docview/DrevanOscilloscopeDocument.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/ViewNames.h"
#include "app/ToolData.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/MenuFunctions.h"
#include "device/DeviceServices.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/protocol/ProtocolSession.h"
#include "frames/core/MainFrameTexts.h"
#include "app/docview/drevanDownloadDocument.h"
#include "frames/ControlMainPanel.h"
#include "frames/MainFrame.h"
#include "app/docview/MainPanel.h"
#include "frames/core/CommandStatePlan.h"
#include "frames/core/MainFrameIds.h"

#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace MainFrameIds;

namespace
{
// Object looked up in a ready device document to decide the flag for the EtherCAT save item.
constexpr uint32_t kEtherCatId = 0x20077;
constexpr uint32_t kProfinetMarkId = 0x700C1;
constexpr uint32_t kParametersReadId = 0x10002;
// Mode handed to WriteToDevice when the link comes back while automatic writing is ticked.
constexpr int kWriteChanged = 3;

// Texts of a menu item that a command step can show or hide. Label and help are references to text
// objects, not strings, so the wording is fetched with GetText each time a step is applied.
struct ShownItem
{
    int id;
    const qzx::ResTextMenu& label;
    const qzx::ResTextMenu& help;
};

// Linear search for an id's texts, giving null for an id that has no row. The show step is then
// skipped, so an id newly shown or hidden by the plan needs a row here as well.
const ShownItem* FindShownItem(int id)
{
    using namespace CatalogueTexts;
    // Built on the first call and kept until the program ends, so a returned pointer stays valid.
    static const ShownItem items[] = {
        {ID_READ, MenuDeviceRead, HelpDeviceRead},
        {ID_WRITE_VALUES, MenuDeviceWriteValues, HelpDeviceWrite},
        {ID_AUTO_WRITE, MenuDeviceAutowrite, HelpDeviceAutowrite},
        {ID_DOWNLOAD, MenuDeviceDownload, HelpDeviceDownload},
        {ID_COMMISSIONING, MenuDeviceComm, HelpDeviceComm},
        {ID_PROFINET_NAME, MainFrameTexts::MenuProfinetName, MainFrameTexts::HelpProfinetName},
        {ID_SAVE_ETHERCAT, MainFrameTexts::MenuSaveEtherCAT, MainFrameTexts::HelpSaveEtherCAT},
    };
    for (const ShownItem& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}
} // namespace

// Takes a fresh snapshot of the document for the planning functions and changes nothing. Without a
// document it returns early, so every flag but none of the widgets is left at its default,
// valuesNeeded included, even if a side bar is present.
CommandStateFlags MainFrame::ComputeFlags() const
{
    CommandStateFlags flags;
    InverterDocument* document = GetDocument();
    if (!document)
        return flags;
    flags.hasDocument = true;
    flags.ready = document->GetState() == InverterDocument::kStateReady;
    flags.connected = document->IsConnected();
    // The content and type flags are filled in only for a ready document. In any earlier state
    // they keep their defaults, although hasDocument and connected are already set.
    if (flags.ready)
    {
        flags.actualValues = document->HasActualValues();
        flags.parameters = document->HasParameters();
        flags.online = document->IsOnline();
        // Being online is not enough for holdsLink: an online document without a communication
        // thread gives online true and holdsLink false.
        flags.holdsLink = flags.online && document->HasComThread();
        flags.errorState = document->HasErrorState();
        flags.oscilloscope = document->CanShowOscilloscope();
        flags.scopeDocument = dynamic_cast<DrevanOscilloscopeDocument*>(document) != nullptr;
        flags.deviceOrParameterDocument = dynamic_cast<DrevanDocument*>(document) != nullptr;
        flags.motorOrDownloadDocument = dynamic_cast<DrevanMotorDocument*>(document) != nullptr ||
                                        dynamic_cast<drevanDownloadDocument*>(document) != nullptr;
    }
    // Reads deviceOrParameterDocument, which is assigned in the ready branch above, so this line
    // has to stay below it.
    flags.etherCat = flags.deviceOrParameterDocument && document->HasObject(kEtherCatId);
    // Worked out in every document state, not only when ready. The ready and connected flags go in
    // as arguments, so the decision rests with IsProfinetShown.
    flags.profinet =
        IsProfinetShown(flags.ready, flags.connected, document->GetULong(kProfinetMarkId, wxS("value"), 0),
                        document->GetFirmwareVersion());
    // A side bar is enough by itself; the centre panel is asked only when there is no side bar.
    flags.valuesNeeded = m_sideBar || (m_centrePanel && m_centrePanel->NeedsValues());
    return flags;
}

// Carries out a finished plan on the menus and tool bar, strictly in list order. What to enable or
// show is decided by the plan functions; here only the widgets are touched. Order matters when a
// separator clean-up follows steps that show or hide items.
void MainFrame::ApplyCommandSteps(const std::vector<CommandStep>& steps)
{
    wxMenuBar* bar = GetMenuBar();
    for (const CommandStep& step : steps)
    {
        switch (step.kind)
        {
        case CommandStepKind::kEnable:
            EnableFrameCommand(this, step.id, step.on);
            break;
        case CommandStepKind::kShow:
        {
            const ShownItem* item = FindShownItem(step.id);
            if (item)
                ShowMenuItem(bar, step.on, step.id, step.referenceId, item->label.GetText(),
                             item->help.GetText(), step.separator, step.check ? wxITEM_CHECK : wxITEM_NORMAL);
            break;
        }
        case CommandStepKind::kRemoveSeparators:
            // Any id other than kDeviceMenuTag means the Extra menu. The menu is named by its
            // current title text, not by a pointer.
            RemoveRedundantMenuSeparators(bar, step.id == kDeviceMenuTag
                                                   ? CatalogueTexts::MenuDevice.GetText()
                                                   : qzx::StandardTexts::MenuExtra.GetText());
            break;
        case CommandStepKind::kConnectionCommands:
            // This comes back into ApplyCommandSteps with a second plan. That plan must hold no
            // kConnectionCommands step, or the two functions would call each other without end.
            UpdateConnectionCommands();
            break;
        }
    }
}

// Full refresh in three stages: snapshot, plan, apply. The flags are computed anew on each call,
// so it can follow any change of the document or its state.
void MainFrame::UpdateCommands()
{
    ApplyCommandSteps(PlanCommandState(ComputeFlags()));
}

// Refreshes only the commands that depend on the connection. It runs on each tick of the state
// timer as well as from a plan step, so a change in whether a connection is possible shows up
// without any event from the document.
void MainFrame::UpdateConnectionCommands()
{
    // Without a tool bar or without this tool the button counts as not pressed.
    bool pressed = false;
    if (wxToolBar* toolBar = GetToolBar())
        if (const wxToolBarToolBase* tool = toolBar->FindById(ID_DISCONNECT))
            pressed = tool->IsToggled();
    InverterDocument* document = GetDocument();
    // A document answers for itself; an empty frame asks the session class instead whether a real
    // session can be created.
    const bool canConnect = document ? document->CanConnect() : ProtocolSession::CanCreateRealSession();
    const CommandStateFlags flags = ComputeFlags();
    ApplyCommandSteps(PlanConnectionCommands(flags, canConnect, pressed));
    // Writes are said to wait in a single case: the document is ready, it is offline and no
    // connection is possible. Ready with canConnect true passes false, which takes the message
    // away again.
    SayWhyWritesWait(flags.ready && !flags.online && !canConnect);
}

// Gives the reason in two places, the tips of the write and download tools and the status line.
// With waiting false it puts the tips from ToolData back and clears its own status text.
void MainFrame::SayWhyWritesWait(bool waiting)
{
    const wxString why = MainFrameTexts::WritesWaitForPort.GetText();
    if (wxToolBar* toolBar = GetToolBar())
        for (const wxString key : {wxS("write"), wxS("download")})
        {
            const ToolData tool(key);
            const wxString tip = waiting ? why : tool.GetShortHelp();
            // The timer brings this round again and again, so a tip is written only when it
            // differs from the one shown.
            if (toolBar->FindById(tool.GetId()) && toolBar->GetToolShortHelp(tool.GetId()) != tip)
                toolBar->SetToolShortHelp(tool.GetId(), tip);
        }
    SayInStatusLine(m_saidWritesWait, waiting ? why : wxString());
}

// Shows a message and remembers it in said, a slot that belongs to one kind of message. An empty
// text clears the bar only if it still shows that message: if said holds A while the bar shows B,
// B stays and only the slot is emptied.
void MainFrame::SayInStatusLine(wxString& said, const wxString& text)
{
    // A repeated text does nothing, so a message that something else has overwritten is not forced
    // back on each tick.
    if (text == said)
        return;
    if (wxStatusBar* statusBar = GetStatusBar())
    {
        if (!text.empty())
            statusBar->SetStatusText(text);
        else if (statusBar->GetStatusText() == said)
            statusBar->SetStatusText(wxEmptyString);
    }
    said = text;
}

// Brings the frame into line with its document: status texts, the reaction to a new state, the
// change to an offline copy, the link display, the automatic write and finally the commands. It
// may be called at any time, since m_lastDocumentState and m_showsOfflineCopy keep the one-time
// reactions from being repeated.
void MainFrame::UpdateDocumentState()
{
    // While the frame is auto-closing, SetDocument takes its panels and menus down, so nothing may
    // be built up again here.
    if (IsAutoClosing())
        return;
    auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar());
    InverterDocument* document = GetDocument();
    // The withheld text applies to an online document only; in all other cases the empty text
    // clears it.
    SayInStatusLine(m_saidWithheld,
                    document && document->IsOnline() ? document->GetWithheldIdentityText() : wxString());
    if (!document)
    {
        UpdateCommands();
        if (statusBar)
            statusBar->RemoveField(ID_FIELD_WORKING);
        return;
    }
    UpdateStatusBar(this, document);
    if (statusBar)
        if (wxTextCtrl* working = statusBar->GetTextField(ID_FIELD_WORKING))
        {
            // This code runs on every update. Without the Unbind each call would add another entry
            // for the same handler; unbinding one that is not bound does no harm and just returns
            // false.
            working->Unbind(wxEVT_LEFT_DCLICK, &MainFrame::OnWorkingTextDClick, this);
            working->Bind(wxEVT_LEFT_DCLICK, &MainFrame::OnWorkingTextDClick, this);
        }

    const int state = document->GetState();
    // Taken before m_lastDocumentState changes. It is false when the document turns ready in this
    // very call, where OnDocumentReady builds the frame, and true when the frame was built earlier
    // and must be rebuilt for an offline copy.
    const bool shownReady = state == m_lastDocumentState;
    if (state != m_lastDocumentState)
    {
        // Stored before the reaction, so that a nested call during the message or the ready
        // handling sees no change and does not react twice.
        m_lastDocumentState = state;
        if (state == InverterDocument::kStateDisconnected)
        {
            ShowErrorMessage(this, CatalogueTexts::E122.GetText());
            // The close command is queued, not processed here, so it runs after this function has
            // finished with the document.
            wxCommandEvent close(wxEVT_MENU, ID_CLOSE);
            close.SetEventObject(this);
            GetEventHandler()->AddPendingEvent(close);
        }
        else if (state == InverterDocument::kStateReady)
            OnDocumentReady();
    }
    // The document may have gone during the ready handling.
    document = GetDocument();
    // Clearing the mark lets a document that goes online and later becomes an offline copy again
    // have its frame rebuilt once more.
    if (!document || !document->IsOfflineCopy())
        m_showsOfflineCopy = false;
    else if (!m_showsOfflineCopy && !document->IsOnline() &&
             document->GetState() == InverterDocument::kStateReady)
    {
        m_showsOfflineCopy = true;
        // A document that turns ready shows without the connection's commands already.
        if (shownReady)
            ShowOfflineCopy();
    }
    if (document && document->IsOnline() && statusBar)
    {
        // A last state of kStateConnected counts as connected even while IsConnected is still
        // false, so that case goes on to the second branch.
        if (!document->IsConnected() && m_lastDocumentState != InverterDocument::kStateConnected)
        {
            statusBar->SetState(qzx::StatusBar::kStateDisconnected);
            ShowDriveState(statusBar->GetTextField(ID_FIELD_DRIVE_STATE), document);
        }
        // Values changed while the link was down go only to the drive they were changed for.
        else if (!document->IsCheckingDrive())
        {
            // The bar's own state serves as the memory of the link: still disconnected at this
            // point means the link has just returned. The write must therefore come before
            // SetState below, which ends the condition and limits it to one write per return.
            // While the drive is being checked neither branch runs, so the write waits for a later
            // call.
            if (statusBar->GetState() == qzx::StatusBar::kStateDisconnected &&
                document->GetState() == InverterDocument::kStateReady && m_autoWriteCheckBox &&
                m_autoWriteCheckBox->GetValue())
                document->WriteToDevice(this, kWriteChanged);
            statusBar->SetState(qzx::StatusBar::kStateConnected);
        }
    }
    if (document)
    {
        // The document holds the setting; check box and menu item only mirror it. This follows the
        // reconnection test, which reads the box as it stood. SetValue sends no check box event,
        // so the change does not come back as a user's choice.
        if (m_autoWriteCheckBox)
            m_autoWriteCheckBox->SetValue(document->IsAutoWrite());
        // Check may be used only on a checkable item, hence the tests before it.
        if (wxMenuBar* bar = GetMenuBar())
            if (wxMenuItem* item = bar->FindItem(ID_AUTO_WRITE);
                item && item->IsEnabled() && item->IsCheckable())
                item->Check(document->IsAutoWrite());
    }
    // Comes last because the steps above, the ready handling and the write among them, can change
    // what the flags report.
    UpdateCommands();
}

// Builds the working frame for a ready document. Menus and tool bar come before UpdateCommands,
// because the plan is applied to the widgets that exist at that moment, and the centre panel comes
// after the bars around it.
void MainFrame::OnDocumentReady()
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    // An offline document gets neither the drive fields nor the listeners.
    if (document->IsOnline())
    {
        if (auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar()))
        {
            statusBar->RemoveField(ID_FIELD_ACCESS_LEVEL);
            ShowDriveState(statusBar->AddTextField(ID_FIELD_DRIVE_STATE), document);
            UpdateAccessLevelField();
        }
        // The event table sends command events under ID_LISTENER to OnParameterNotification.
        // SetDocument unregisters the frame before it takes another document.
        document->RegisterListener(this, ID_LISTENER, kParametersReadId);
        document->RegisterListener(this, ID_LISTENER, InverterDocument::kDriveStateId);
    }
    BuildToolBar();
    BuildSelectionMenu();
    BuildAdministrationMenu();
    UpdateCommands();
    ShowSideBar();
    ShowTaskBar();
    // The AUI manager lays out panes only on Update: this call places the bars, the one at the end
    // takes in the centre panel.
    m_auiManager.Update();
    Refresh();
    if (dynamic_cast<DrevanOscilloscopeDocument*>(document))
        ShowScopePanel();
    else
        ShowDeviceSchematic();
    m_auiManager.Update();
    Refresh();
}

// Rebuilds an already built frame for a document that has become an offline copy. It follows the
// order of OnDocumentReady but leaves out the commands, which UpdateDocumentState applies at its
// end.
void MainFrame::ShowOfflineCopy()
{
    if (auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar()))
    {
        statusBar->RemoveField(ID_FIELD_DRIVE_STATE);
        statusBar->SetState(qzx::StatusBar::kStateNoDevice);
    }
    BuildToolBar();
    BuildSelectionMenu();
    BuildAdministrationMenu();
    ShowSideBar();
    ShowTaskBar();
    // The Control page and window work the connected drive only; the window goes once the views
    // have been told.
    if (dynamic_cast<ControlMainPanel*>(m_centrePanel))
        ShowDeviceSchematic();
    m_auiManager.Update();
    Refresh();
    // Runs once the current event is done. By then the frame may have another document, or none,
    // so the document and its offline state are looked up again.
    CallAfter(
        [this]
        {
            InverterDocument* document = GetDocument();
            wxView* control =
                document && document->IsOfflineCopy() ? document->FindView(InverterViewName(0)) : nullptr;
            // Not forced, so the window can still refuse to close.
            if (wxWindow* window = control ? control->GetFrame() : nullptr)
                window->Close(false);
        });
}

// Moves the frame to another document or to none. The listener must be taken off first, because
// after the base class call GetDocument no longer gives the old document.
void MainFrame::SetDocument(wxDocument* document)
{
    if (InverterDocument* current = GetDocument())
        current->UnregisterListener(this);
    qzx::DocFrame::SetDocument(document);
    // An auto-closing frame removes what it has built and returns before any welcome or empty
    // panel could be shown.
    if (IsAutoClosing())
    {
        RemoveCentrePanel();
        RemoveSideBar();
        RemoveTaskBar();
        CloseOtherViews();
        RemoveToolBar();
        RemoveSelectionMenu();
        RemoveAdministrationMenu();
        return;
    }
    // The old document's state must not be taken for the new one's. If one ready document followed
    // another with this value kept, UpdateDocumentState would see no change and never call
    // OnDocumentReady.
    m_lastDocumentState = 0;
    m_showsOfflineCopy = false;
    m_lastPanelCommand.clear();
    UpdateCommands();
    InverterDocument* shown = GetDocument();
    if (!shown)
    {
        // Without a document the frame must accept input again, even if it was disabled before.
        Enable();
        if (auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar()))
        {
            statusBar->RemoveField(ID_FIELD_DRIVE_STATE);
            statusBar->SetState(qzx::StatusBar::kStateNoDevice);
        }
        ShowWelcomePanel();
    }
    else if (shown->GetState() != InverterDocument::kStateReady)
        ShowEmptyPanel();
}

// Asks for the drive state only with a view and a ready, online document; OnDocumentReady has
// registered the frame as listener for that value. The connection commands are refreshed on every
// tick, even without a document.
void MainFrame::OnTimer(wxTimerEvent&)
{
    InverterDocument* document = GetDocument();
    if (HasView() && document && document->IsOnline() &&
        document->GetState() == InverterDocument::kStateReady)
        document->RequestValue(InverterDocument::kDriveStateId);
    UpdateConnectionCommands();
}

// Does the start-up work once, at the first idle moment at which the AUI manager has its window.
// Until then m_firstIdle stays set and the next idle call tries again. The base class call is
// needed for the idle work of wxWidgets itself.
void MainFrame::OnInternalIdle()
{
    qzx::DocFrame::OnInternalIdle();
    if (!m_firstIdle || !m_auiManager.GetManagedWindow())
        return;
    // Cleared before the work is queued, because the event loop of a modal dialog has idle moments
    // too and must not queue it again.
    m_firstIdle = false;
    // Outside idle processing: the batch job shows modal dialogs.
    CallAfter(
        [this]
        {
            if (GetParts().runBatchJob)
                GetParts().runBatchJob(this);
            // The batch job may have closed the frame, and then no panel may be created in it.
            if (IsBeingDeleted())
                return;
            // The batch job may also have opened a document or a panel, which the welcome panel
            // must not replace.
            if (!GetDocument() && !m_centrePanel)
                ShowWelcomePanel();
            EnsureParameterDefinitionsLoaded(this);
        });
}

// Closes the document first and destroys the frame only if that succeeds. If the document refuses,
// the frame is put back as it was and the event is vetoed where a veto is possible.
void MainFrame::OnClose(wxCloseEvent& event)
{
    // Uses the base class's GetDocument, so that a document that is not an InverterDocument is
    // closed too.
    wxDocument* document = qzx::DocFrame::GetDocument();
    if (!document || m_closing)
    {
        Destroy();
        return;
    }
    // If closing the document sends this frame another close event, the test above destroys the
    // frame at once and does not close the document a second time.
    m_closing = true;
    auto* inverterDocument = dynamic_cast<InverterDocument*>(document);
    if (inverterDocument)
        inverterDocument->SetCloseForced(!event.CanVeto());
    // A close that cannot be vetoed is passed on as forced, and CloseDocument then goes on even if
    // the document refuses. A document without a manager is closed directly.
    const bool closed = document->GetDocumentManager()
                            ? document->GetDocumentManager()->CloseDocument(document, !event.CanVeto())
                            : document->Close();
    if (closed)
    {
        Destroy();
        return;
    }
    if (inverterDocument)
        inverterDocument->SetCloseForced(false);
    // Left set, this would make the next close event destroy the frame with its document still
    // open.
    m_closing = false;
    if (event.CanVeto())
        event.Veto();
}

void MainFrame::OnUpdateReset(wxUpdateUIEvent& event)
{
    InverterDocument* document = GetDocument();
    event.Enable(document && document->IsOnline());
}

void MainFrame::OnUpdateFactorySettings(wxUpdateUIEvent& event)
{
    InverterDocument* document = GetDocument();
    // The disk is touched last and only for an online document with a file name, which matters
    // because update events arrive often.
    event.Enable(document && document->IsOnline() && !document->GetDefaultFileName().empty() &&
                 wxFileExists(document->GetDefaultFileName()));
}

// Selection and Administration menus -------------------------------------------------------------

void MainFrame::RemoveSelectionMenu()
{
    if (!m_selectionMenu)
        return;
    ShowMenuAfter(this, MainFrameTexts::MenuSelection.GetText(), false, nullptr, wxEmptyString);
    // The menu bar owns the menus attached to it, so the menu is deleted only after it has been
    // taken off. The null pointer then tells that there is no such menu.
    delete m_selectionMenu;
    m_selectionMenu = nullptr;
}

// Removes the old menu first, so a repeated call rebuilds it, and a document that is not ready or
// is an oscilloscope document leaves the frame without one.
void MainFrame::BuildSelectionMenu()
{
    RemoveSelectionMenu();
    InverterDocument* document = GetDocument();
    if (!document || document->GetState() != InverterDocument::kStateReady ||
        dynamic_cast<DrevanOscilloscopeDocument*>(document))
        return;
    using namespace CatalogueTexts;
    auto* menu = new wxMenu;
    if (document->HasActualValues())
        menu->Append(ID_ACTUAL_VALUES, MenuTasksActualValues.GetText(), HelpTasksActualValues.GetText());
    if (document->HasParameters())
        menu->Append(ID_PARAMETERS, MenuTasksParameter.GetText(), HelpTasksParameter.GetText());
    if (document->HasDeviceInfo())
        menu->Append(ID_DEVICE_INFO, MainFrameTexts::MenuDeviceInfo.GetText(),
                     MainFrameTexts::HelpDeviceInfo.GetText());
    if (document->HasErrorState())
        menu->Append(ID_ERROR_STATE, MenuTasksErrorState.GetText(), HelpTasksErrorState.GetText());
    // Either condition opens the group, but each entry has its own test. An offline document that
    // can show the oscilloscope but has no parameters adds just the separator, which is left to
    // RemoveRedundantSeparators.
    if (document->IsOnline() || document->CanShowOscilloscope())
    {
        menu->AppendSeparator();
        if (document->IsOnline())
            menu->Append(ID_CONTROL, MenuTasksControl.GetText(), HelpTasksControl.GetText());
        if (document->HasParameters())
            menu->Append(ID_OSCILLOSCOPE, MenuTasksOscilloscope.GetText(), HelpTasksOscilloscope.GetText());
    }
    RemoveRedundantSeparators(menu);
    // Once inserted, the menu is remembered for its later removal. If the insertion fails, nothing
    // else refers to it and it is deleted here.
    if (ShowMenuAfter(this, MainFrameTexts::MenuSelection.GetText(), true, menu, MenuDevice.GetText()))
        m_selectionMenu = menu;
    else
        delete menu;
}

void MainFrame::RemoveAdministrationMenu()
{
    if (!m_administrationMenu)
        return;
    ShowMenuAfter(this, MainFrameTexts::MenuAdministration.GetText(), false, nullptr, wxEmptyString);
    delete m_administrationMenu;
    m_administrationMenu = nullptr;
}

// Needs access level 3 or higher: at level 2 an existing menu is removed and none is built.
// OnAccessLevel rebuilds the frames when the level changes.
void MainFrame::BuildAdministrationMenu()
{
    RemoveAdministrationMenu();
    InverterDocument* document = GetDocument();
    if (!document || document->GetState() != InverterDocument::kStateReady ||
        DeviceServices::Get().GetAccessLevel() < 3 || dynamic_cast<DrevanOscilloscopeDocument*>(document))
        return;
    using namespace MainFrameTexts;
    const bool drevan = dynamic_cast<DrevanDocument*>(document) != nullptr;
    const bool download = dynamic_cast<drevanDownloadDocument*>(document) != nullptr;
    auto* menu = new wxMenu;
    menu->Append(ID_PARAMETER_ADMIN, MenuParameterAdmin.GetText(), HelpParameterAdmin.GetText());
    if (drevan || download)
        menu->Append(ID_MMI_ADMIN, MenuMMIAdmin.GetText(), HelpMMIAdmin.GetText());
    // For a document that is neither kind tested here, nothing follows this separator, and the
    // clean-up below deals with it.
    menu->AppendSeparator();
    if (drevan || download)
        menu->Append(ID_SAVE_MOTOR_DATA, MenuSaveMotorData.GetText(), HelpSaveMotorData.GetText());
    if (drevan)
        menu->Append(ID_SAVE_PARAMETER_UPDATE, MenuSaveParameterUpdate.GetText(),
                     HelpSaveParameterUpdate.GetText());
    RemoveRedundantSeparators(menu);
    // The place depends on m_selectionMenu, so callers build the Selection menu first; without one
    // this menu goes behind Device.
    const wxString after = m_selectionMenu ? MenuSelection.GetText() : CatalogueTexts::MenuDevice.GetText();
    if (ShowMenuAfter(this, MenuAdministration.GetText(), true, menu, after))
        m_administrationMenu = menu;
    else
        delete menu;
}
