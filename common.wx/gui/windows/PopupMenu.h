#pragma once
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <functional>

namespace qzx
{
// The context menu: shown through the owner's top-level frame, so that the frame's status bar
// shows the help text of the highlighted item, and forwarding the chosen command to the owner.
// Over a window without a frame (a dialog) it is shown from the owner itself. While it is shown
// the owner is held (WindowHold): a window destroyed meanwhile goes once the menu has closed.
class PopupMenu : public wxMenu
{
public:
    explicit PopupMenu(wxWindow* owner);
    // Restores the status text if one is still pushed.
    ~PopupMenu() override;

    // Shows the menu at the position in the owner's client coordinates (wxDefaultPosition: at the
    // mouse) and returns when it is closed. A window whose handler shows a menu over another owner
    // holds itself for the menu's run.
    void Popup(const wxPoint& position = wxDefaultPosition);
    void Popup(int x, int y) { Popup(wxPoint(x, y)); }

    wxWindow* GetOwner() const { return m_owner.get(); }

    // Shows a menu in place of the system's (tests answer menus with it): gets the menu and the
    // position given to Popup; returns the chosen command id, or wxID_NONE for none.
    using Presenter = std::function<int(PopupMenu& menu, const wxPoint& position)>;
    // Installs the presenter; an empty one puts the system's menus back. Returns the one before.
    static Presenter SetPresenter(Presenter presenter);

protected:
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    // Pops the status text pushed while the menu was open.
    void RestoreStatusText();

private:
    void Connect(bool connect);
    // Has the installed presenter show the menu and sends its choice as the system's menu would.
    void Present(wxWindow* target, const wxPoint& position);

    wxWeakRef<wxWindow> m_owner;
    wxWeakRef<wxFrame> m_frame;
    bool m_pushed = false;
    bool m_forwarding = false;

    static Presenter s_presenter;
};
} // namespace qzx
