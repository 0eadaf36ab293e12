/*
 * Builds a dialog with one column of items, one for each parameter of a group that yields an item.
 * The constructor creates the items first, since the name, the title, the size and the placement
 * follow from them or are settled after them. A context menu stores the index of the item under
 * the mouse, and the menu's command later uses that index to post the item to the side bar.
 */
#include "items/schematic/ParameterDialog.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/widgets/FindItemAt.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"
#include "items/schematic/AddToSidebarMenu.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ParameterDialog, wxDialog);

ParameterDialog::ParameterDialog(const wxString& title, wxWindow* parent, InverterDocument* document,
                                 int group, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name),
      m_document(document), m_group(group)
{
    SetAppIcon(this);
    CreateItems();
    // "frame" is a placeholder that gives way to the group's name; this has to happen before the
    // title is composed from GetName().
    if (GetName() == "frame" && m_document)
        SetName(m_document->GetGroupName(m_group));
    if (title.empty())
    {
        const wxString documentName = m_document ? m_document->GetUserReadableName() : wxString();
        SetTitle(documentName + " - " + GetName() + " : " + wxTheApp->GetAppName());
    }
    FitWidthToTitle(this);
    // Over the window that opened it, unless it has a place of its own.
    PositionDialogOverParent(this);
    RestoreFramePosition(this);
    KeepPlaceAtFirstShow(this);
    CloseOnEscape(this);
    Bind(wxEVT_CONTEXT_MENU, &ParameterDialog::OnContextMenu, this);
    Bind(wxEVT_MENU, &ParameterDialog::OnAddToSidebar, this, ID_ADD_TO_SIDEBAR);
    Bind(wxEVT_MENU, &ParameterDialog::OnIgnoredCommand, this, 6046, 6047);
}

// Saved here, while the window and its geometry still exist.
ParameterDialog::~ParameterDialog()
{
    SaveTopLevelPlacement(this);
}

void ParameterDialog::CreateItems()
{
    m_panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_panel->SetFocus();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 1, wxEXPAND | wxALL, 10);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    m_panel->SetSizer(inner);
    FillItems(inner);
    SetSizer(sizer);
    // Fits the dialog to the items and makes that its minimum size, so the items must be in the
    // sizer by now.
    sizer->SetSizeHints(this);
    Layout();
}

void ParameterDialog::FillItems(wxBoxSizer* sizer)
{
    if (!m_document)
        return;
    for (const uint32_t id : m_document->CollectGroupParameterIds(m_group, false, 0))
    {
        // Stored even if AddItem creates nothing, so an index into m_ids need not match one into
        // m_items.
        m_ids.push_back(id);
        AddItem(sizer, id);
    }
}

void ParameterDialog::AddItem(wxBoxSizer* sizer, uint32_t nativeId)
{
    PropertyMap map;
    map.SetString("layout", "sidebar");
    // The panel is the parent and destroys the item with itself; m_items holds plain pointers that
    // own nothing.
    ControlItem* item = CreateDefaultControlItem(m_document, nativeId, m_panel, wxID_ANY, wxDefaultPosition,
                                                 wxDefaultSize, 0, "ControlItem", map);
    if (!item)
        return;
    sizer->Add(item, 0, wxEXPAND);
    m_items.push_back(item);
}

int ParameterDialog::FindItemIndexAt(const wxPoint& point) const
{
    // GetRect() is relative to the parent, which is why the point has to be in the panel's client
    // coordinates.
    return qzx::FindItemAt(m_items, point.x, point.y,
                           [](const ControlItem* item) { return item->GetRect(); });
}

void ParameterDialog::AddToSidebar(int index)
{
    // Covers -1, the index for no item, as well as one past the end; the sign is tested before the
    // cast to an unsigned type.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return;
    PostAddToSidebar(this, *m_items[index]);
}

void ParameterDialog::OnContextMenu(wxContextMenuEvent& event)
{
    const wxPoint point = m_panel->ScreenToClient(event.GetPosition());
    // Remembered because the menu command brings only its id and not the item it was opened for.
    m_menuItem = FindItemIndexAt(point);
    if (m_menuItem < 0)
        return;
    ShowAddToSidebarMenu(this, ID_ADD_TO_SIDEBAR);
}

void ParameterDialog::OnAddToSidebar(wxCommandEvent&)
{
    AddToSidebar(m_menuItem);
}

// Having no Skip() call, the empty handler ends the processing of these commands here.
void ParameterDialog::OnIgnoredCommand(wxCommandEvent&) {}
