#pragma once
#include "common.wx/gui/controls/PopupWindowCancelEvent.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace qzx
{
// Base of the borderless popups in which the value controls are edited. It lies over its owner
// (the parent), follows the owner's moves, and ends either confirmed (PopupWindowOKEvent) or
// cancelled (PopupWindowCancelEvent); the owner processes the one event of a showing before the
// popup is dismissed. On X11 it is a window the window manager does not manage and that never takes
// the keyboard focus: the owner's top-level window keeps it and hands the popup the keys typed for
// the edit (PopupKeyboard). The popup is cancelled when that window loses the keyboard and when a
// button is pressed outside the popup.
class PopupWindow : public wxTopLevelWindow
{
public:
    static constexpr int kOkButtonId = 6001;
    static constexpr int kCancelButtonId = 6002;

    PopupWindow(wxWindow* parent, const wxPoint& position, const wxString& name);
    ~PopupWindow() override;

    bool Show(bool show = true) override;

    // The owner's popup of the current edit: the last one still shown (a closed one waits for
    // deletion); null when none is open.
    static PopupWindow* FindOpen(const wxWindow* owner);

    // Places the popup's top-left corner at the screen point; subclasses place their field there.
    virtual void MoveTo(const wxPoint& screenPoint);
    // The key that started the edit.
    virtual void InjectKey(wxKeyEvent& event);
    // Places the popup one pixel inside the owner's client origin.
    virtual void UpdatePosition();

    // The showing's one event to the receiver, then the dismissal. The receiver's handler may destroy
    // the popup: a caller touches none of its members afterwards unless a wxWeakRef says it lives.
    void Confirm(const wxVariant& value, int code);
    void Cancel();
    // Closes the popup (the default), or hides it when close-on-dismiss is cleared.
    void Dismiss();

    void SetCloseOnDismiss(bool close) { m_closeOnDismiss = close ? 1 : 0; }
    void SetEventReceiver(wxWindow* receiver) { m_eventReceiver = receiver; }
    bool IsEventSent() const { return m_eventSent; }
    // Shown and not yet ended: keys given to the owner's window are the popup's (PopupKeyboard).
    bool TakesKeys() const;
    // A menu or list of the popup's own holds the keyboard and the pointer (a drop-down list, a
    // field's menu): the owner's window loses the keyboard meanwhile, and the popup stays open.
    virtual bool IsMenuOpen() const { return false; }
    // The top-level window of the owner; null without owner.
    wxWindow* GetOwnerTopLevel() const { return m_ownerTop ? m_ownerTop : m_owner; }

protected:
    // Tool-tip colours: the popup's foreground and background.
    void UseTooltipColours();
    // The OK (6001) and Cancel (6002) icon buttons, height x height, appended to the row; the
    // icons are large from largeIconFrom pixels of height on.
    void AddIconButtons(wxSizer* row, int height, int largeIconFrom);
    // Fills the client area with the background colour, outlined in the foreground colour.
    void PaintBackground(wxDC& dc);
    // A popup hidden before the X server reported it mapped is not shown again by that report: the
    // toolkit would count it as shown and send it a show event, and the popup would take keys.
    bool TryBefore(wxEvent& event) override;
    // The owner's window has the keyboard again (after a menu of the popup's).
    virtual void OnKeyboardBack() {}

private:
    // Hands the event to the receiver; false when its handler destroyed the popup.
    bool Deliver(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnShow(wxShowEvent& event);
    void OnOwnerMove(wxMoveEvent& event);
    void OnOwnerActivate(wxActivateEvent& event);

    bool m_eventSent = false;
    bool m_showAsked = false; // the last Show() call's wish
    int m_closeOnDismiss = 1;
    wxWindow* m_eventReceiver = nullptr;
    wxWindow* m_owner = nullptr;
    wxWindow* m_ownerTop = nullptr;

    wxDECLARE_CLASS(PopupWindow);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
