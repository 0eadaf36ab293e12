/*
 * Lays out a document's control items in a two-column grid and passes the user's reset of manual
 * control on to the document. The constructor creates the status bar first, then builds the grid
 * and finally fills in the connection state. Which sections appear is partly decided by the
 * objects the document has, and that choice is made once, while building. Later updates touch only
 * the status bar, and a change of document is handed on to the existing items.
 */
#include "frames/document/ControlFrame.h"

#include "app/document/ConnectionDisplay.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "frames/document/DocumentFrameParts.h"
#include "frames/core/DocumentFrameLayout.h"
#include "frames/core/DocumentFrameTexts.h"
#include "items/ControlItem.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ControlFrame, InverterDocViewFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(ControlFrame, InverterDocViewFrame)
    EVT_CONTEXT_MENU(ControlFrame::OnContextMenu)
    EVT_MENU(ControlFrame::ID_ADD_TO_SIDEBAR, ControlFrame::OnAddToSideBar)
    EVT_BUTTON(ControlFrame::ID_RESET_MANUAL_CONTROL, ControlFrame::OnResetManualControl)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The registration runs as a side effect of initialising this constant.
const bool s_registered = RegisterDocumentFrame<ControlFrame>(0, DocumentFrameTexts::ControlName);
} // namespace

ControlFrame::ControlFrame(wxWindow* parent, InverterDocument* document, wxView* view, const wxString& title,
                           const wxString& name)
    : InverterDocViewFrame(parent, title, document, view, kStyle, name)
{
    SetAppIcon(this);

    m_statusBar = new qzx::StatusBar(this);
    SetStatusBar(m_statusBar);
    m_manualFiles = SetDocumentFrameMenus(this, DocumentFrameTexts::ControlFile.GetText(), new wxMenu,
                                          ID_MANUALS, ID_FIRST_MANUAL);

    RestoreFramePosition(this);
    BuildLayout(document);
    // Needs m_statusBar, so it stays after its creation. A virtual call inside a constructor runs
    // this class's version, even if a derived class overrides it.
    UpdateFromDocument();
}

ControlFrame::~ControlFrame()
{
    SaveTopLevelPlacement(this);
}

void ControlFrame::BuildLayout(InverterDocument* document)
{
    using namespace DocumentFrameLayout;
    m_panel = CreateFramePanel(this, 0);

    // Two columns without gaps, filled row by row: section 1 takes the top left cell, and the
    // first of kControlSections the one beside it.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    const auto addSection = [&](const std::vector<uint32_t>& ids)
    { return AddFrameItemColumn(document, ids, m_panel, grid, wxEXPAND | wxALL, m_items); };

    wxSizer* first = addSection({kControlSection1Id});
    // The extras go into the first section's own sizer, not into the grid, so the later sections
    // keep their cells whether or not a drive has them. The label is added before its value, as
    // the order of adding is the order on screen.
    if (document && document->HasObject(kControlFirstExtraId))
    {
        AddFrameItem(document, kControlFirstExtraLabelId, m_panel, first, m_items);
        AddFrameItem(document, kControlFirstExtraId, m_panel, first, m_items);
        // Empty space that sets the first extra apart from what follows; it is added even when
        // there is no second extra.
        first->Add(20, 20);
    }
    if (document && document->HasObject(kControlSecondExtraId))
    {
        AddFrameItem(document, kControlSecondExtraLabelId, m_panel, first, m_items);
        AddFrameItem(document, kControlSecondExtraId, m_panel, first, m_items);
    }
    for (const std::vector<uint32_t>& ids : kControlSections)
        addSection(ids);

    m_panel->SetSizer(grid);
    GetSizer()->SetSizeHints(this);
    Layout();
}

void ControlFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    // The items are not rebuilt, so the extras chosen for the earlier document stay as they are.
    SetItemsDocument(m_items, document);
}

void ControlFrame::UpdateFromDocument()
{
    InverterDocument* document = GetInverterDocument(this);
    ShowConnectionState(m_statusBar, document);
    UpdateStatusBar(this, document);
}

void ControlFrame::OnContextMenu(wxContextMenuEvent& event)
{
    ShowItemContextMenu(this, m_panel, m_items, m_contextItem, event.GetPosition(), false);
}

void ControlFrame::OnAddToSideBar(wxCommandEvent&)
{
    AddItemToSideBar(this, m_items, m_contextItem);
}

void ControlFrame::OnResetManualControl(wxCommandEvent&)
{
    // Without a document or a view the click does nothing.
    if (InverterDocument* document = GetInverterDocument(this); document && HasView())
        document->ResetManualControl();
}
