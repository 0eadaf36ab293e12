/*
 * Runs a context menu through the owner's frame and passes its commands back to the owner. Popup
 * binds handlers to the frame, shows the menu (by the system or by an installed presenter), then
 * unbinds them and restores the status bar. While the menu is open, at most one text of its own
 * lies on the status bar's stack, and m_pushed records whether it does. m_frame is set only for
 * the run of Popup, and the handlers rely on it.
 */
#include "common.wx/gui/windows/PopupMenu.h"

#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowHold.h"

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
    wxFrame* frame = m_frame.get();
    if (!frame)
        return;
    // When the owner is the frame itself, the command reaches it without help, so no forwarding
    // handler is bound.
    const bool forwards = frame != m_owner.get();
    if (connect)
    {
        frame->Bind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
        frame->Bind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
        frame->Bind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
        if (forwards)
            frame->Bind(wxEVT_MENU, &PopupMenu::OnMenuCommand, this);
        return;
    }
    frame->Unbind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
    frame->Unbind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
    frame->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
    if (forwards)
        frame->Unbind(wxEVT_MENU, &PopupMenu::OnMenuCommand, this);
}

void PopupMenu::Popup(const wxPoint& position)
{
    wxWindow* owner = m_owner.get();
    if (!owner)
        return;
    // Neither the owner nor its frame goes while the menu runs.
    const WindowHold hold(owner);
    auto* frame = dynamic_cast<wxFrame*>(FindTopLevelParent(owner));
    if (!frame)
    {
        if (s_presenter)
            Present(owner, position);
        else
            owner->PopupMenu(this, position);
        return;
    }
    // wxDefaultPosition stands for the mouse position and is no coordinate, so it must not be
    // converted.
    wxPoint at = position;
    if (at != wxDefaultPosition)
        at = frame->ScreenToClient(owner->ClientToScreen(at));
    // Set before Connect, which reads it, and cleared only after RestoreStatusText, which needs it
    // to find the status bar.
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
    // The window may be destroyed while the presenter runs; the weak reference then turns null and
    // the choice is dropped.
    const wxWeakRef<wxWindow> shownFrom(target);
    const int id = s_presenter(*this, position);
    const wxMenuItem* item = id == wxID_NONE ? nullptr : FindItem(id);
    if (!item || !item->IsEnabled() || !shownFrom)
        return;
    // The menu's own handlers first, then the window it was shown from.
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    // Keeps wx from passing the event to the application object in the first ProcessEvent, since
    // the target's handling will do that if needed.
    command.SetWillBeProcessedAgain();
    if (!ProcessEvent(command))
        target->HandleWindowEvent(command);
}

void PopupMenu::OnMenuOpen(wxMenuEvent&)
{
    wxStatusBar* statusBar = m_frame ? m_frame->GetStatusBar() : nullptr;
    // A further open event, such as one for a submenu, must not push a second text, as only one is
    // popped later.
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
    // An id that is not in this menu gives an empty help text, which clears the one shown for the
    // previous item.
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
    // A highlight arriving after the close would push a text again. Connect(false) later finds
    // this handler already unbound, which does no harm: Unbind just returns false.
    if (wxFrame* frame = m_frame.get())
        frame->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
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
    wxWindow* owner = m_owner.get();
    // A command the owner leaves unhandled can climb through its parents back to the frame and
    // arrive here again. m_forwarding then lets it pass on to the frame's other handlers instead
    // of sending it to the owner in an endless loop.
    if (!owner || m_forwarding)
    {
        event.Skip();
        return;
    }
    m_forwarding = true;
    owner->GetEventHandler()->ProcessEvent(event);
    m_forwarding = false;
}
} // namespace qzx
