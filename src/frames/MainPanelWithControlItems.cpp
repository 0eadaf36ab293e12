/*
 * Keeps control items in one vector and works on them as a group: requesting values, finding the
 * one at a point and offering a context menu. The menu's command does not touch the side bar
 * itself but posts the item's value id to the outermost top-level window.
 */
#include "frames/MainPanelWithControlItems.h"

#include "app/PostCommands.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "frames/document/DocumentFrameParts.h"
#include "items/ControlItem.h"

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelWithControlItems, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(MainPanelWithControlItems, MainPanelWithGradient)
    EVT_CONTEXT_MENU(MainPanelWithControlItems::OnContextMenu)
    EVT_MENU(MainPanelWithControlItems::ID_ADD_TO_SIDEBAR, MainPanelWithControlItems::OnAddToSideBar)
wxEND_EVENT_TABLE()

MainPanelWithControlItems::MainPanelWithControlItems(InverterDocument* document, wxWindow* parent,
                                                     const wxString& name)
    : MainPanelWithGradient(document, parent, true, name)
{
}

void MainPanelWithControlItems::AddItem(wxSizer* sizer, uint32_t nativeId)
{
    AddDefaultItem(m_document, nativeId, this, sizer, m_items);
}

void MainPanelWithControlItems::RequestValues()
{
    if (!m_document)
        return;
    for (ControlItem* item : m_items)
        item->RequestValues();
}

int MainPanelWithControlItems::FindItemAt(const wxPoint& point) const
{
    return ::FindItemAt(m_items, point.x, point.y);
}

int MainPanelWithControlItems::GapSize()
{
    return DefaultSpacerSide(this);
}

void MainPanelWithControlItems::OnContextMenu(wxContextMenuEvent& event)
{
    // The index is needed again in OnAddToSideBar, which runs as a separate event once the menu
    // command is chosen.
    ShowItemContextMenu(this, this, m_items, m_contextIndex, event.GetPosition(), false);
}

void MainPanelWithControlItems::OnAddToSideBar(wxCommandEvent&)
{
    // The index starts at -1, so a command without a chosen item ends here.
    if (m_contextIndex < 0 || m_contextIndex >= static_cast<int>(m_items.size()))
        return;
    // An item without this property yields 0, which is posted like another id.
    const long id = m_items[m_contextIndex]->GetProperties().GetAsLong("valueid", 0);
    PostAddToSideBar(FindOutermostTopLevel(this), static_cast<int>(id));
}
