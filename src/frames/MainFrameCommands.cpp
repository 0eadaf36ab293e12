// The main frame's event table, its command-text dispatcher and its small command handlers.
#include "app/DREVANpc.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/CommandTexts.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "device/DeviceServices.h"
#include "frames/MainFrame.h"
#include "app/docview/MainPanel.h"
#include "frames/TaskBarPanel.h"
#include "frames/core/ControlCommand.h"
#include "frames/core/MainFrameIds.h"
#include "frames/core/MainFrameTexts.h"
#include "service/AboutDialog.h"
#include "service/AccessLevelDialog.h"
#include "service/core/AccessLevelDialogTexts.h"
#include "service/core/ProfinetNameTexts.h"
#include "service/ProfinetNameDialog.h"

#include <wx/filehistory.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <utility>

using namespace MainFrameIds;

namespace
{
const wxString kSerialPrefix = wxS("serial://");
// Opens a document without asking (wxDOC_SILENT).
constexpr long kSilent = wxDOC_SILENT;

// "<title> : <application's display name>"
wxString DialogTitle(const wxString& name)
{
    return name + wxS(" : ") + wxTheApp->GetAppDisplayName();
}

// A line of text in the middle of the panel's pane, kept there when the pane changes its size.
void ShowCentreHint(MainPanel* panel, const wxString& text)
{
    // The centre panel may be missing, and then there is nowhere to put the hint.
    if (!panel)
        return;
    wxWindow* pane = panel->GetPaneWindow();
    // As a child of the pane the label is destroyed together with it, so nobody has to keep or
    // delete the pointer.
    auto* hint = new wxStaticText(pane, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL, wxS("hint"));
    hint->SetFont(hint->GetFont().Larger());
    // GTK measures the label in its new font only once it is drawn.
    wxSize size = hint->GetBestSize();
    // Takes the larger value in each direction: a best size of 80 by 20 and a text extent of 96 by
    // 18 give 96 by 20.
    size.IncTo(hint->GetTextExtent(text));
    hint->SetSize(size);
    hint->CentreOnParent();
    // The handler holds a plain pointer, so the label must not be destroyed before the pane. Skip
    // lets the pane's own size handling, such as its layout, still run.
    pane->Bind(wxEVT_SIZE,
               [hint](wxSizeEvent& event)
               {
                   hint->CentreOnParent();
                   event.Skip();
               });
}
} // namespace

// Devices are opened as documents and so can get into the list of recent files. This takes them
// out again and leaves real files alone.
void MainFrame::RemoveHistoryDevices()
{
    wxDocManager* manager = GetDocumentManager();
    wxFileHistory* history = manager ? manager->GetFileHistory() : nullptr;
    if (!history)
        return;
    // Goes from the end to the start, because removing an entry moves the later ones down by one.
    // With three entries i takes the values 2, 1 and 0; with none the body is not entered.
    for (size_t i = history->GetCount(); i-- > 0;)
        if (history->GetHistoryFile(i).StartsWith(kSerialPrefix))
            history->RemoveFileFromHistory(i);
}

// Opens a document for the port at once, or puts the port aside while a modal dialog is open.
// OpenWaitingDevices calls it again for each port put aside.
void MainFrame::OpenDevice(const wxString& port)
{
    // The new document's window would come over the dialog, whose grab keeps the user's clicks from
    // it: the program would look frozen.
    if (IsModalDialogOpen())
    {
        // A port that is already waiting is not added again, so repeated requests during one
        // dialog lead to a single document.
        if (std::find(m_waitingDevicePorts.begin(), m_waitingDevicePorts.end(), port) ==
            m_waitingDevicePorts.end())
            m_waitingDevicePorts.push_back(port);
        // Removing the handler before binding it keeps one entry in place, however many ports are
        // waiting.
        Unbind(wxEVT_IDLE, &MainFrame::OpenWaitingDevices, this);
        Bind(wxEVT_IDLE, &MainFrame::OpenWaitingDevices, this);
        return;
    }
    if (wxDocManager* manager = GetDocumentManager())
        manager->CreateDocument(kSerialPrefix + port, kSilent);
    RemoveHistoryDevices();
}

// Idle handler that is bound only while ports are waiting. As long as a dialog is open it stays
// bound and tries again at the next idle moment.
void MainFrame::OpenWaitingDevices(wxIdleEvent& event)
{
    // Idle events are shared, so other handlers must get this one too.
    event.Skip();
    if (IsModalDialogOpen())
        return;
    // Has to come before the loop: if a dialog is open again by then, OpenDevice binds the handler
    // anew, and a later Unbind would leave those ports waiting.
    Unbind(wxEVT_IDLE, &MainFrame::OpenWaitingDevices, this);
    // The member list is emptied before the first port is opened. OpenDevice may add ports to it
    // again, which would upset a loop running over the member itself.
    for (const wxString& port : std::exchange(m_waitingDevicePorts, {}))
        OpenDevice(port);
}

// Carries out commands that arrive as text. DecideControlCommand turns the text into an action
// with a number and a text, and the switch hands these to the panel, view or hook concerned.
// Remembering the command and bringing up the side bar happen before the switch, whatever the
// action. Without a document the text is dropped.
void MainFrame::OnControlItemCommand(qzxCommandEvent& event)
{
    if (!GetDocument())
        return;
    const wxString text = event.GetCommand();
    const ControlCommand command = DecideControlCommand(text);
    if (command.remember)
        m_lastPanelCommand = text;
    // Done before the switch because the side bar actions below have an effect only when m_sideBar
    // is set.
    if (command.showSideBar && !m_sideBar)
    {
        // The check mark is set by hand, since the bar is shown directly here and not through its
        // menu command.
        Check(ID_SIDE_BAR, true);
        ShowSideBar();
    }
    using A = ControlCommandAction;
    switch (command.action)
    {
    case A::kNone:
        break;
    case A::kParameterPanel:
        ShowParameterPanel(command.number);
        break;
    case A::kScopePanel:
        ShowScopePanel();
        break;
    case A::kActualValuesPanel:
        ShowActualValuesPanel();
        break;
    case A::kErrorPanel:
        ShowErrorStatePanel();
        break;
    case A::kControlPanel:
        ShowControlPanel();
        break;
    case A::kEmptyPanel:
        ShowEmptyPanel();
        // Sent by a task-bar header whose entries choose the panel, or when all groups close.
        ShowCentreHint(m_centrePanel, MainFrameTexts::HintChooseEntry.GetText());
        break;
    case A::kErrorWindow:
        OpenDocumentView(wxS("errState"), 3);
        break;
    case A::kParameterDialog:
    case A::kSchematicDialog:
        // The parameter and schematic dialogs are opened by their own windows' code.
        if (GetParts().openDialog)
            GetParts().openDialog(this, GetDocument(), command.action == A::kSchematicDialog, command.text,
                                  command.number);
        break;
    case A::kDeviceSchematic:
        ShowDeviceSchematic();
        break;
    case A::kAddToSideBar:
        // The hook is optional; without it, or without a side bar, the command has no effect.
        if (m_sideBar && GetParts().addToSideBar)
            GetParts().addToSideBar(m_sideBar, static_cast<uint32_t>(command.number));
        break;
    case A::kSetSideBarName:
        // The name is stored even when there is no side bar; only passing it on needs one.
        m_sideBarName = command.text;
        if (m_sideBar && GetParts().setSideBarName)
            GetParts().setSideBarName(m_sideBar, m_sideBarName);
        break;
    case A::kDeviceConnect:
        OpenDevice(command.text);
        break;
    }
}

// Lets the user pick a port, starting from the one kept in the window configuration. Cancelling
// returns before anything is opened or stored.
void MainFrame::OnConnect(wxCommandEvent&)
{
    wxString port;
    ReadWindowConfigString(this, CommandNames::kFilterSelect, port);
    if (qzx::SelectComPortDialog::SelectPort(this, MainFrameTexts::ConnectTitle.GetText(),
                                             MainFrameTexts::ConnectComPort.GetText(), port) != wxID_OK)
        return;
    // Goes to the document manager directly, without the waiting list of OpenDevice, because the
    // port dialog has already returned.
    if (wxDocManager* manager = GetDocumentManager())
        manager->CreateDocument(kSerialPrefix + port, kSilent);
    // Stores the port after the dialog, so the next call proposes the last choice.
    WriteWindowConfigString(this, CommandNames::kFilterSelect, port);
    RemoveHistoryDevices();
}

// Disconnects or reconnects according to the tool's state. The tool bar has toggled the tool
// before this event arrives, so a pressed tool means that the user has just asked to disconnect.
// UpdateConnectionCommands reads the same state.
void MainFrame::OnToggleConnection(wxCommandEvent&)
{
    InverterDocument* document = GetDocument();
    wxToolBar* toolBar = GetToolBar();
    const wxToolBarToolBase* tool = toolBar ? toolBar->FindById(ID_DISCONNECT) : nullptr;
    if (!document || !document->IsOnline() || !tool)
        return;
    using namespace CatalogueTexts;
    if (tool->IsToggled())
    {
        // The help texts name what the next press will do, so reconnecting is offered while the
        // link is being taken down, and the other branch does the reverse.
        toolBar->SetToolShortHelp(ID_DISCONNECT, HelpToolReconnect.GetText());
        toolBar->SetToolLongHelp(ID_DISCONNECT, HelpFileReconnect.GetText());
        document->Disconnect();
    }
    else
    {
        toolBar->SetToolShortHelp(ID_DISCONNECT, HelpToolDisconnect.GetText());
        toolBar->SetToolLongHelp(ID_DISCONNECT, HelpDeviceDisconnect.GetText());
        document->Connect();
    }
}

// Checks only that there is a document; OnUpdateReset keeps the command disabled while that
// document is not online.
void MainFrame::OnReset(wxCommandEvent&)
{
    if (InverterDocument* document = GetDocument())
    {
        document->Reboot();
        document->ResetManualControl();
    }
}

// The access level belongs to DeviceServices and not to one frame, so a change concerns all main
// frames. Comparing the level before and after the dialog shows whether anything changed, whatever
// way the dialog was closed.
void MainFrame::OnAccessLevel(wxCommandEvent&)
{
    const int before = DeviceServices::Get().GetAccessLevel();
    AccessLevelDialog dialog(this, DialogTitle(AccessLevelDialogTexts::Name.GetText()), wxS("frame"));
    dialog.ShowModal();
    if (DeviceServices::Get().GetAccessLevel() == before)
        return;
    // The other frames are rebuilt first. This one is left out of the loop and follows last, with
    // its own argument, so it is not rebuilt twice.
    for (MainFrame* frame : GetMainFrames())
        if (frame != this)
            frame->RebuildMainFrame(false);
    RebuildMainFrame(true);
}

void MainFrame::OnProfinetName(wxCommandEvent&)
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    ProfinetNameDialog dialog(this, DialogTitle(ProfinetNameTexts::Name.GetText()), document, wxS("frame"));
    dialog.ShowModal();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    AboutDialog dialog(this, wxEmptyString, wxS("frame"));
    dialog.ShowModal();
}

void MainFrame::OnCloseAll(wxCommandEvent&)
{
    CloseOtherViews();
}

// Bound to the range ID_CUSTOM2 to ID_CUSTOM4. Because it does not skip the event, those commands
// count as handled and go no further.
void MainFrame::OnNoAction(wxCommandEvent&) {}

// Serves all view entries of the Selection and Administration menus; the command id chooses the
// view's name and number. The parameter views open through OpenParameterView, the others through
// OpenDocumentView.
void MainFrame::OnViewCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_ACTUAL_VALUES:
        OpenDocumentView(wxS("actValues"), 1);
        break;
    case ID_CONTROL:
        OpenDocumentView(wxS("control"), 0);
        break;
    case ID_PARAMETERS:
        OpenParameterView(wxS("para"), 0);
        break;
    case ID_DEVICE_INFO:
        OpenDocumentView(wxS("deviceInfo"), 2);
        break;
    case ID_ERROR_STATE:
        OpenDocumentView(wxS("errState"), 3);
        break;
    case ID_OSCILLOSCOPE:
        // The recording shows in one place only: the centre's diagram and its task group close.
        if (GetDocument() && IsScopePanelShown())
        {
            // The centre is emptied before the window opens, so that the two displays are not up
            // together.
            ShowEmptyPanel();
            // The cast gives null when no task bar is shown, and then there is no group to close.
            if (auto* taskBar = dynamic_cast<TaskBarPanel*>(m_taskBar))
                taskBar->SetScopeGroupExpanded(false);
        }
        OpenDocumentView(wxS("oscilOnline"), 4);
        break;
    case ID_PARAMETER_ADMIN:
        OpenParameterView(wxS("paraAdmin"), 1);
        break;
    case ID_MMI_ADMIN:
        OpenParameterView(wxS("MMIAdmin"), 3);
        break;
    default:
        break;
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, qzx::DocFrame)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_MENU(ID_CONNECT, MainFrame::OnConnect)
    EVT_MENU(ID_DISCONNECT, MainFrame::OnToggleConnection)
    EVT_MENU(ID_RESET, MainFrame::OnReset)
    EVT_UPDATE_UI(ID_RESET, MainFrame::OnUpdateReset)
    EVT_UPDATE_UI(ID_FACTORY_SETTINGS, MainFrame::OnUpdateFactorySettings)
    EVT_MENU(ID_FACTORY_SETTINGS, MainFrame::OnFactorySettings)
    EVT_MENU(ID_ACTUAL_VALUES, MainFrame::OnViewCommand)
    EVT_MENU(ID_PARAMETERS, MainFrame::OnViewCommand)
    EVT_MENU(ID_DEVICE_INFO, MainFrame::OnViewCommand)
    EVT_MENU(ID_ERROR_STATE, MainFrame::OnViewCommand)
    EVT_MENU(ID_CONTROL, MainFrame::OnViewCommand)
    EVT_MENU(ID_OSCILLOSCOPE, MainFrame::OnViewCommand)
    EVT_MENU(ID_PARAMETER_ADMIN, MainFrame::OnViewCommand)
    EVT_MENU(ID_MMI_ADMIN, MainFrame::OnViewCommand)
    EVT_MENU(ID_SAVE_MOTOR_DATA, MainFrame::OnFileCommand)
    EVT_MENU(ID_SAVE_PARAMETER_UPDATE, MainFrame::OnFileCommand)
    EVT_MENU(ID_SAVE_ETHERCAT, MainFrame::OnFileCommand)
    EVT_MENU(ID_ACCESS_LEVEL, MainFrame::OnAccessLevel)
    EVT_MENU(ID_LANGUAGE, MainFrame::OnLanguage)
    EVT_MENU(ID_PROFINET_NAME, MainFrame::OnProfinetName)
    EVT_MENU(ID_SIDE_BAR, MainFrame::OnToggleSideBar)
    EVT_MENU(ID_TASK_BAR, MainFrame::OnToggleTaskBar)
    EVT_MENU(ID_CLOSE_ALL, MainFrame::OnCloseAll)
    EVT_MENU(ID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(ID_FIRMWARE_UPDATE, MainFrame::OnFirmwareUpdate)
    EVT_MENU(ID_LANGUAGE_TEXT_DOWNLOAD, MainFrame::OnLanguageTextDownload)
    EVT_MENU(ID_DOWNLOAD_FILE, MainFrame::OnDownloadFile)
    EVT_MENU(ID_AMORTISATION, MainFrame::OnAmortisation)
    EVT_MENU_RANGE(ID_CUSTOM2, ID_CUSTOM4, MainFrame::OnNoAction)
    EVT_CHECKBOX(ID_AUTO_WRITE_CHECK, MainFrame::OnAutoWriteCheckBox)
    EVT_COMMAND(ID_REFRESH_TIMER, qzxEVT_REFRESH_TIMER, MainFrame::OnRefreshTick)
    EVT_TIMER(ID_STATE_TIMER, MainFrame::OnTimer)
    EVT_QZX_COMMAND(MainFrame::OnControlItemCommand)
    EVT_AUI_PANE_CLOSE(MainFrame::OnPaneClose)
    EVT_SIZE(MainFrame::OnSize)
    EVT_COMMAND_ENTER(ID_LISTENER, MainFrame::OnParameterNotification)
    EVT_MENU(ID_READ, MainFrame::OnRead)
    EVT_MENU(ID_WRITE_VALUES, MainFrame::OnWriteValues)
    EVT_MENU(ID_AUTO_WRITE, MainFrame::OnAutoWrite)
    EVT_MENU(ID_DOWNLOAD, MainFrame::OnDownload)
    EVT_MENU(ID_DEVICE_CLOSE, MainFrame::OnDeviceClose)
    EVT_MENU(ID_COMMISSIONING, MainFrame::OnCommissioning)
wxEND_EVENT_TABLE()
// clang-format on
