/*
 * Shows a document's actual values in columns of items and keeps them current while a drive is
 * online. The constructor sets up status bar, menus, tool bar and item columns, then registers the
 * frame as a listener. From then on the refresh timer makes each item request its values, followed
 * by a pseudo id whose answer comes back as an event and blinks the status bar. The items in
 * m_items are shared by layout, refresh, document change and context menu.
 */
#include "frames/document/ActualValuesFrame.h"

#include "app/document/InverterDocument.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "frames/document/DocumentFrameParts.h"
#include "frames/core/DocumentFrameLayout.h"
#include "frames/core/DocumentFrameTexts.h"
#include "items/ControlItem.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ActualValuesFrame, InverterDocViewFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(ActualValuesFrame, InverterDocViewFrame)
    EVT_CONTEXT_MENU(ActualValuesFrame::OnContextMenu)
    EVT_MENU(ActualValuesFrame::ID_ADD_TO_SIDEBAR, ActualValuesFrame::OnAddToSideBar)
    EVT_COMMAND(ActualValuesFrame::ID_REFRESH_TIMER, qzxEVT_REFRESH_TIMER, ActualValuesFrame::OnRefreshTimer)
    EVT_COMMAND(ActualValuesFrame::ID_LISTENER, wxEVT_COMMAND_ENTER, ActualValuesFrame::OnRefreshDone)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Initialising this constant is what registers the frame class; nothing else in this file does it.
const bool s_registered = RegisterDocumentFrame<ActualValuesFrame>(1, DocumentFrameTexts::ActualValuesName);
} // namespace

ActualValuesFrame::ActualValuesFrame(wxWindow* parent, InverterDocument* document, wxView* view,
                                     const wxString& title, const wxString& name)
    : InverterDocViewFrame(parent, title, document, view, kStyle, name)
{
    SetAppIcon(this);

    m_statusBar = new qzx::StatusBar(this);
    SetStatusBar(m_statusBar);
    ShowConnectionState(m_statusBar, document);
    m_manualFiles = SetDocumentFrameMenus(this, DocumentFrameTexts::ActualValuesFile.GetText(), new wxMenu,
                                          ID_MANUALS, ID_FIRST_MANUAL);

    RestoreFramePosition(this);
    // The state is tested once, at construction: an offline or null document gets no tool bar, and
    // so no timer events for OnRefreshTimer.
    if (document && document->IsOnline())
        CreateRefreshToolBar(this, ID_REFRESH_TIMER, 0.2);
    BuildLayout(document);
    // The values are displays: the keyboard goes to the Refresh field, where the window shows it.
    qzx::FocusFirstValueField(this);

    // The answer to kRefreshDoneId arrives as a command event with ID_LISTENER, which the event
    // table leads to OnRefreshDone.
    if (document)
        document->RegisterListener(this, ID_LISTENER, kRefreshDoneId);
}

ActualValuesFrame::~ActualValuesFrame()
{
    // Done in the destructor's body because the base classes, and with them the window, are still
    // intact here.
    SaveTopLevelPlacement(this);
}

void ActualValuesFrame::BuildLayout(InverterDocument* document)
{
    m_panel = CreateFramePanel(this, 0);

    m_columnSizer = new wxBoxSizer(wxHORIZONTAL);
    const auto addColumn = [&](const std::vector<uint32_t>& ids)
    { AddFrameItemColumn(document, ids, m_panel, m_columnSizer, wxALL, m_items); };
    addColumn(DocumentFrameLayout::kActualValuesColumn1);
    addColumn(DocumentFrameLayout::kActualValuesColumn2);
    // Stays empty without a document, so the split below then works on an empty list.
    NativeIDList own;
    if (document)
        own = document->GetActualValueIds();
    for (const std::vector<uint32_t>& column :
         DocumentFrameLayout::SplitActualValueColumns(std::vector<uint32_t>(own.begin(), own.end())))
        addColumn(column);

    m_panel->SetSizer(m_columnSizer);
    GetSizer()->SetSizeHints(this);
    Layout();
}

void ActualValuesFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    SetItemsDocument(m_items, document);
}

void ActualValuesFrame::UpdateFromDocument()
{
    ShowConnectionState(m_statusBar, GetInverterDocument(this));
}

void ActualValuesFrame::OnContextMenu(wxContextMenuEvent& event)
{
    // m_contextItem carries the choice over to OnAddToSideBar, which runs later as a menu event of
    // its own.
    ShowItemContextMenu(this, m_panel, m_items, m_contextItem, event.GetPosition(), true);
}

void ActualValuesFrame::OnAddToSideBar(wxCommandEvent&)
{
    AddItemToSideBar(this, m_items, m_contextItem);
}

void ActualValuesFrame::OnRefreshTimer(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    if (!HasView() || !document)
        return;
    for (ControlItem* item : m_items)
        item->RequestValues();
    // Requested last so that its answer marks the end of the round; ahead of the items it would no
    // longer do so.
    document->RequestValue(kRefreshDoneId);
}

void ActualValuesFrame::OnRefreshDone(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    // The answer is a separate event, so view, document and connection may have gone since the
    // request and are tested again.
    if (HasView() && document && document->IsConnected())
        m_statusBar->Blink();
}
