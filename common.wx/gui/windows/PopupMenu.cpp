#include "common.wx/gui/windows/PopupMenu.h"

#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <utility>

namespace qzx
{
PopupMenu::Presenter PopupMenu::s_presenter;

PopupMenu::Presenter PopupMenu::SetPresenter(Presenter presenter)
{
    Presenter previous = std::move(s_presenter);
    s_presenter = std::move(presenter);
    return previous;
}

PopupMenu::PopupMenu(wxWindow* owner) : m_owner(owner) {}

PopupMenu::~PopupMenu()
{
    RestoreStatusText();
}

void PopupMenu::Connect(bool connect)
{
    if (connect)
    {
        m_frame->Bind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
        m_frame->Bind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
        m_frame->Bind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
        if (m_frame != m_owner)
            m_frame->Bind(wxEVT_MENU, &PopupMenu::OnMenuCommand, this);
        return;
    }
    m_frame->Unbind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
    m_frame->Unbind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
    m_frame->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
    if (m_frame != m_owner)
        m_frame->Unbind(wxEVT_MENU, &PopupMenu::OnMenuCommand, this);
}

void PopupMenu::Popup(const wxPoint& position)
{
    if (!m_owner)
        return;
    auto* frame = dynamic_cast<wxFrame*>(FindTopLevelParent(m_owner));
    if (!frame)
    {
        if (s_presenter)
            Present(m_owner, position);
        else
            m_owner->PopupMenu(this, position);
        return;
    }
    wxPoint at = position;
    if (at != wxDefaultPosition)
        at = frame->ScreenToClient(m_owner->ClientToScreen(at));
    m_frame = frame;
    Connect(true);
    if (s_presenter)
        Present(frame, position);
    else
        frame->PopupMenu(this, at);
    Connect(false);
    // A menu that closed without telling leaves no text behind.
    RestoreStatusText();
    m_frame = nullptr;
}

void PopupMenu::Present(wxWindow* target, const wxPoint& position)
{
    const int id = s_presenter(*this, position);
    const wxMenuItem* item = id == wxID_NONE ? nullptr : FindItem(id);
    if (!item || !item->IsEnabled())
        return;
    // The menu's own handlers first, then the window it was shown from.
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    command.SetWillBeProcessedAgain();
    if (!ProcessEvent(command))
        target->HandleWindowEvent(command);
}

void PopupMenu::OnMenuOpen(wxMenuEvent&)
{
    wxStatusBar* statusBar = m_frame ? m_frame->GetStatusBar() : nullptr;
    if (m_pushed || !statusBar)
        return;
    statusBar->PushStatusText(wxEmptyString, 0);
    m_pushed = true;
}

void PopupMenu::OnMenuHighlight(wxMenuEvent& event)
{
    wxStatusBar* statusBar = m_frame ? m_frame->GetStatusBar() : nullptr;
    if (!statusBar)
        return;
    const wxMenuItem* item = FindItem(event.GetMenuId());
    const wxString help = item ? item->GetHelp() : wxString();
    // Setting the text of a pushed field would replace the saved text as well: replace the
    // pushed text instead.
    if (m_pushed)
        statusBar->PopStatusText(0);
    statusBar->PushStatusText(help, 0);
    m_pushed = true;
}

void PopupMenu::OnMenuClose(wxMenuEvent&)
{
    RestoreStatusText();
    if (m_frame)
        m_frame->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
}

void PopupMenu::RestoreStatusText()
{
    if (!m_pushed)
        return;
    m_pushed = false;
    if (wxStatusBar* statusBar = m_frame ? m_frame->GetStatusBar() : nullptr)
        statusBar->PopStatusText(0);
}

void PopupMenu::OnMenuCommand(wxCommandEvent& event)
{
    if (!m_owner || m_forwarding)
    {
        event.Skip();
        return;
    }
    m_forwarding = true;
    m_owner->GetEventHandler()->ProcessEvent(event);
    m_forwarding = false;
}
} // namespace qzx
