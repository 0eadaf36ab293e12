/*
 * Shows the drive's errors in one panel and fits the frame's height to whether the history part is
 * visible. For an online document a refresh timer makes the panel request its values, and the
 * document reports back through listener ids that update the drive-state field and blink the
 * status bar. The constructor reads the stored placement and history choice once menu and panel
 * exist, and the destructor writes them back.
 */
#include "frames/document/ErrorStateFrame.h"

#include "app/document/ConnectionDisplay.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/DeviceServices.h"
#include "frames/document/DocumentFrameParts.h"
#include "frames/ErrorStatePanel.h"
#include "frames/core/DocumentFrameTexts.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_CLASS(ErrorStateFrame, InverterDocViewFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(ErrorStateFrame, InverterDocViewFrame)
    EVT_MENU(ErrorStateFrame::ID_HISTORY, ErrorStateFrame::OnHistory)
    EVT_COMMAND(ErrorStateFrame::ID_REFRESH_TIMER, qzxEVT_REFRESH_TIMER, ErrorStateFrame::OnRefreshTimer)
    EVT_COMMAND(ErrorStateFrame::ID_DRIVE_STATE, wxEVT_COMMAND_ENTER, ErrorStateFrame::OnDriveState)
    EVT_COMMAND(ErrorStateFrame::ID_REFRESH_DONE, wxEVT_COMMAND_ENTER, ErrorStateFrame::OnRefreshDone)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
const wxString kShowHistoryKey = wxS("ShowErrorHistory");
const bool s_registered = RegisterDocumentFrame<ErrorStateFrame>(3, DocumentFrameTexts::ErrorStateName);
} // namespace

ErrorStateFrame::ErrorStateFrame(wxWindow* parent, InverterDocument* document, wxView* view,
                                 const wxString& title, const wxString& name)
    : InverterDocViewFrame(parent, title, document, view, kStyle, name)
{
    SetAppIcon(this);
    // Level 2 is enough for the history. The level is read once, so the answer holds for the life
    // of the frame.
    m_historyAllowed = DeviceServices::Get().GetAccessLevel() >= 2;
    m_historyShown = true;

    m_statusBar = new qzx::StatusBar(this);
    SetStatusBar(m_statusBar);
    ShowConnectionState(m_statusBar, document);
    const bool online = document && document->IsOnline();
    if (online)
    {
        // The field has to be there before ShowDriveStateField looks it up by its id.
        m_statusBar->AddTextField(kDriveStateFieldId);
        document->RegisterListener(this, ID_DRIVE_STATE, InverterDocument::kDriveStateId);
        ShowDriveStateField();
    }

    auto* fileMenu = new wxMenu;
    if (m_historyAllowed)
        fileMenu->AppendCheckItem(ID_HISTORY, DocumentFrameTexts::MenuErrorHistory.GetText(),
                                  DocumentFrameTexts::HelpErrorHistory.GetText());
    m_manualFiles = SetDocumentFrameMenus(this, DocumentFrameTexts::ErrorStateFile.GetText(), fileMenu,
                                          ID_MANUALS, ID_FIRST_MANUAL);

    m_panel = CreateFramePanel(this, 1);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_statePanel = new ErrorStatePanel(m_panel, document, "panel");
    panelSizer->Add(m_statePanel, 1, wxEXPAND | wxALL, 10);
    m_panel->SetSizer(panelSizer);
    Layout();

    SetSize(kWidth, kHeight);
    if (online)
        CreateRefreshToolBar(this, ID_REFRESH_TIMER, 1.0);

    RestoreWindowPlacement(this);
    ReadWindowConfigBool(this, kShowHistoryKey, m_historyShown);
    if (m_historyAllowed)
    {
        GetMenuBar()->Check(ID_HISTORY, m_historyShown);
        m_statePanel->ShowHistory(m_historyShown);
        KeepRoomForPanel();
    }
    else
    {
        // Without the right to the history the frame opens at half height, but only if the stored
        // choice still had it shown: 400 becomes 200, or the minimum if that is larger. The
        // cleared flag is what the destructor stores, so the next opening does not halve again.
        const bool halve = m_historyShown;
        m_historyShown = false;
        m_statePanel->ShowHistory(false);
        KeepRoomForPanel();
        if (halve)
            SetSize(GetSize().x, std::max(GetSize().y / 2, GetMinSize().y));
    }
    // One pixel taller lays the panel out again; the frame then keeps its restored size, so that
    // it does not grow each time it is opened. Given as a client size, which stays as set also when
    // the window manager reports the decorations only as the frame is shown.
    wxSize restored = GetClientSize();
    // A restored size below what the panel needs is raised to that need, in each direction by
    // itself.
    restored.IncTo(GetSizer()->GetMinSize());
    SetClientSize(restored.x, restored.y + 1);
    SetClientSize(restored);

    if (document)
        document->RegisterListener(this, ID_REFRESH_DONE, kRefreshDoneId);
}

ErrorStateFrame::~ErrorStateFrame()
{
    SaveWindowPlacement(this);
    WriteWindowConfigBool(this, kShowHistoryKey, m_historyShown);
}

void ErrorStateFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    if (m_statePanel)
        m_statePanel->SetDocument(dynamic_cast<InverterDocument*>(document));
}

void ErrorStateFrame::UpdateFromDocument()
{
    ShowConnectionState(m_statusBar, GetInverterDocument(this));
    ShowDriveStateField();
}

void ErrorStateFrame::ShowDriveStateField()
{
    InverterDocument* document = GetInverterDocument(this);
    if (document && document->IsOnline())
        ShowDriveState(m_statusBar->GetTextField(kDriveStateFieldId), document);
}

void ErrorStateFrame::KeepRoomForPanel()
{
    // Sets only the limit and leaves a resize to the caller. The sizer's minimum depends on the
    // parts shown, so this must follow each ShowHistory.
    SetMinClientSize(GetSizer()->GetMinSize());
}

void ErrorStateFrame::OnHistory(wxCommandEvent&)
{
    m_historyShown = GetMenuBar()->IsChecked(ID_HISTORY);
    if (m_statePanel)
        m_statePanel->ShowHistory(m_historyShown);
    // The minimum of the new state must be in force before it is read below.
    KeepRoomForPanel();
    const wxSize size = GetSize();
    const int least = GetMinSize().y;
    // Folding a height of 400 with a minimum of 250 wants 200 and gets 250, and both 400 and 250
    // are remembered. Unfolding at 250 then returns to 400, not to 500. If the user has dragged
    // the frame to 300 meanwhile, it doubles to 600.
    int height = size.y / 2;
    if (m_historyShown)
        // A fold held above half by the room the errors need is undone to the height before it.
        height = size.y == m_foldedHeight ? m_unfoldedHeight : size.y * 2;
    else
    {
        m_unfoldedHeight = size.y;
        // No frame has the height -1, so after a fold to exact half the next unfold simply
        // doubles.
        m_foldedHeight = height < least ? least : -1;
    }
    SetSize(size.x, std::max(height, least));
}

void ErrorStateFrame::OnRefreshTimer(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    // A tick without a view, panel or document is dropped.
    if (HasView() && m_statePanel && document)
        m_statePanel->RequestValues();
}

void ErrorStateFrame::OnDriveState(wxCommandEvent&)
{
    ShowDriveStateField();
}

void ErrorStateFrame::OnRefreshDone(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    // The blink marks a finished round of requests; it is left out when the connection has gone by
    // then.
    if (document && document->IsConnected())
        m_statusBar->Blink();
}
