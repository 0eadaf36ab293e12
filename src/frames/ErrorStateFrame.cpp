/*
 * Shows a drive's error state in a window of its own, with the content delegated to a panel that
 * is reached only through the replaceable function set of Panel(). A static initializer registers
 * the frame's maker with InverterView under type 3. While online, the refresh timer makes the
 * panel request values from the document, and the document's notices come back as command events
 * that update the drive state field or blink the status bar. The history flag ties together the
 * menu check mark, the panel's history part and the window height, and is stored with the window
 * placement on destruction.
 */
#include "frames/ErrorStateFrame.h"

#include "app/ConnectionDisplay.h"
#include "app/InverterDocument.h"
#include "app/InverterView.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/DeviceServices.h"
#include "frames/DocumentFrameParts.h"
#include "frames/core/DocumentFrameTexts.h"

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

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
constexpr uint32_t kActiveErrorsId = 0x70077;

// Stands in for the error-state panel until the program has one: a list of the active errors
// above a list for the history, which folds away.
wxWindow* CreateStandInPanel(wxWindow* parent, InverterDocument*, const wxString& name)
{
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                              wxDefaultValidator, "listCtrl"),
               1, wxEXPAND | wxBOTTOM, 10);
    // Has to stay the second item of the sizer, since ShowStandInHistory finds the history by
    // index 1.
    sizer->Add(new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                              wxDefaultValidator, "history"),
               1, wxEXPAND, 0);
    panel->SetSizer(sizer);
    return panel;
}

void ShowStandInHistory(wxWindow* panel, bool show)
{
    // A missing panel, a panel without a sizer, or one with fewer than two items is left as it is.
    if (wxSizer* sizer = panel ? panel->GetSizer() : nullptr; sizer && sizer->GetItemCount() > 1)
    {
        sizer->Show(size_t{1}, show);
        sizer->Layout();
    }
}

ErrorStateFrame::PanelCalls MakeStandInCalls()
{
    ErrorStateFrame::PanelCalls calls;
    calls.create = &CreateStandInPanel;
    calls.setDocument = [](wxWindow*, InverterDocument*) {};
    calls.showHistory = &ShowStandInHistory;
    // The refresh-done id goes last, behind the values. The frame's constructor registers a
    // listener for that id, and its notice ends in OnRefreshDone.
    calls.requestValues = [](wxWindow*, InverterDocument* document)
    {
        document->RequestValue(kActiveErrorsId);
        document->RequestValue(ErrorStateFrame::kRefreshDoneId);
    };
    return calls;
}

// The variable exists only to run the lambda during static initialization. The title text is
// fetched inside the maker, when a frame is created, not at registration.
const bool s_registered = []
{
    InverterView::Makers().byType[3] = [](wxWindow* parent, InverterDocument& document,
                                          wxView* view) -> qzx::DocViewFrame*
    {
        return new ErrorStateFrame(parent, &document, view, DocumentFrameTexts::ErrorStateName.GetText(),
                                   "frame");
    };
    return true;
}();
} // namespace

// Built on the first call and returned by reference, so that other functions can be put in its
// place. A change reaches a frame's content only when made before that frame is constructed, since
// create runs there. Every member may be empty: the frame tests each one before calling it.
ErrorStateFrame::PanelCalls& ErrorStateFrame::Panel()
{
    static PanelCalls calls = MakeStandInCalls();
    return calls;
}

ErrorStateFrame::ErrorStateFrame(wxWindow* parent, InverterDocument* document, wxView* view,
                                 const wxString& title, const wxString& name)
    : InverterDocViewFrame(parent, title, document, view, kStyle, name)
{
    SetAppIcon(this);
    // Below access level 2 the history has no menu item and stays hidden, whatever the stored
    // setting says.
    m_historyAllowed = DeviceServices::Get().GetAccessLevel() >= 2;
    m_historyShown = true;

    m_statusBar = new qzx::StatusBar(this);
    SetStatusBar(m_statusBar);
    ShowConnectionState(m_statusBar, document);
    const bool online = document && document->IsOnline();
    if (online)
    {
        // The field has to exist before ShowDriveStateField, which fetches it by this id.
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

    m_panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_panel->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_panel, 1, wxEXPAND, 0);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    if (Panel().create)
        m_statePanel = Panel().create(m_panel, document, "panel");
    // Stays null when no create function is set; the frame then works with an empty inner panel.
    if (m_statePanel)
        panelSizer->Add(m_statePanel, 1, wxEXPAND | wxALL, 10);
    m_panel->SetSizer(panelSizer);
    SetSizer(frameSizer);
    Layout();

    SetSize(kWidth, kHeight);
    if (online)
        CreateRefreshToolBar(this, ID_REFRESH_TIMER, 1.0);

    // Comes after the default size, which would otherwise overwrite the restored one.
    RestoreWindowPlacement(this);
    ReadWindowConfigBool(this, kShowHistoryKey, m_historyShown);
    if (m_historyAllowed)
    {
        // Allowed only in this branch, since the menu item was appended under the same condition.
        GetMenuBar()->Check(ID_HISTORY, m_historyShown);
        if (m_statePanel && Panel().showHistory)
            Panel().showHistory(m_statePanel, m_historyShown);
    }
    else
    {
        // The height was meant for a window with its history, so half of it goes, as when the menu
        // item is unchecked: 600 becomes 300. The flag set to false below is also what the
        // destructor stores, so that the next opening does not halve the height again.
        if (m_historyShown)
            SetSize(GetSize().x, GetSize().y / 2);
        m_historyShown = false;
        if (m_statePanel && Panel().showHistory)
            Panel().showHistory(m_statePanel, false);
    }
    SetSize(GetSize().x, GetSize().y + 1);

    if (document)
        document->RegisterListener(this, ID_REFRESH_DONE, kRefreshDoneId);
}

ErrorStateFrame::~ErrorStateFrame()
{
    // The window still exists in the body of the destructor, so its placement can be read; the
    // base destructors take it apart afterwards.
    SaveWindowPlacement(this);
    WriteWindowConfigBool(this, kShowHistoryKey, m_historyShown);
}

void ErrorStateFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    // The cast gives null for no document and for one of another class, so the panel's function
    // has to accept null.
    if (m_statePanel && Panel().setDocument)
        Panel().setDocument(m_statePanel, wxDynamicCast(document, InverterDocument));
}

void ErrorStateFrame::UpdateFromDocument()
{
    ShowConnectionState(m_statusBar, GetInverterDocument(this));
    ShowDriveStateField();
}

void ErrorStateFrame::ShowDriveStateField()
{
    InverterDocument* document = GetInverterDocument(this);
    // The field is created for an online document only, so the lookup must not be reached offline.
    if (document && document->IsOnline())
        ShowDriveState(m_statusBar->GetTextField(kDriveStateFieldId), document);
}

void ErrorStateFrame::OnHistory(wxCommandEvent&)
{
    // wx has already toggled the check item when the event arrives, so this reads the new state.
    m_historyShown = GetMenuBar()->IsChecked(ID_HISTORY);
    if (m_statePanel && Panel().showHistory)
        Panel().showHistory(m_statePanel, m_historyShown);
    const wxSize size = GetSize();
    // Showing doubles the height and hiding halves it, so the two undo each other: 300 to 600 and
    // back. An odd height loses a pixel on the way, 601 giving 300 and then 600.
    SetSize(size.x, m_historyShown ? size.y * 2 : size.y / 2);
}

void ErrorStateFrame::OnRefreshTimer(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    if (HasView() && m_statePanel && document && Panel().requestValues)
        Panel().requestValues(m_statePanel, document);
}

void ErrorStateFrame::OnDriveState(wxCommandEvent&)
{
    ShowDriveStateField();
}

void ErrorStateFrame::OnRefreshDone(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    if (document && document->IsConnected())
        m_statusBar->Blink();
}
