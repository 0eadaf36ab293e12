#include "frames/MainPanelWithControlItems.h"

#include "app/PostCommands.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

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
    ControlItem* item = CreateDefaultControlItem(m_document, nativeId, this, wxID_ANY, wxDefaultPosition,
                                                 wxDefaultSize, 0, "ControlItem", PropertyMap());
    if (!item)
        return;
    sizer->Add(item, 0, wxEXPAND, 0);
    m_items.push_back(item);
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
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->GetRect().Contains(point))
            return static_cast<int>(i);
    return -1;
}

int MainPanelWithControlItems::GapSize()
{
    auto* text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "text");
    const int height = text->GetSize().y;
    text->Destroy();
    return 10 + height;
}

void MainPanelWithControlItems::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    m_contextIndex = FindItemAt(ScreenToClient(screen));
    if (m_contextIndex < 0)
        return;
    ControlItem* item = m_items[m_contextIndex];
    DrawHighlightFrame(item);
    qzx::PopupMenu menu(this);
    menu.Append(ID_ADD_TO_SIDEBAR, CatalogueTexts::MenuAdd2Sidebar.GetText(),
                CatalogueTexts::HelpAdd2Sidebar.GetText());
    menu.Popup();
    item->Refresh(true);
}

void MainPanelWithControlItems::OnAddToSideBar(wxCommandEvent&)
{
    if (m_contextIndex < 0 || m_contextIndex >= static_cast<int>(m_items.size()))
        return;
    const long id = m_items[m_contextIndex]->GetProperties().GetAsLong("valueid", 0);
    PostAddToSideBar(FindOutermostTopLevel(this), static_cast<int>(id));
}
