#pragma once
#include "common.wx/gui/controls/PopupWindowCancelEvent.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"

#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace qzx
{
// Base of the borderless popups in which the value controls are edited. It lies over its owner, as a
// child of the owner's top-level window raised above its other windows, so that its field takes the
// keyboard focus inside that window at once, and it ends either confirmed (PopupWindowOKEvent) or
// cancelled (PopupWindowCancelEvent); the owner processes the one event of a showing before the
// popup is dismissed. It is cancelled on Escape, when the focus moves to another window of the
// program, on a press outside it, when a modal dialog or a menu of the program opens and before a
// tool or menu command runs; while the user is in another program, or its window is minimised, it
// stays open with its text. It follows its owner when a window that holds the owner scrolls; while
// the owner lies out of that window's view the popup lies out of sight, its field keeping the
// keyboard, and the next key brings the owner back into view.
class PopupWindow : public wxWindow
{
public:
    static constexpr int kOkButtonId = 6001;
    static constexpr int kCancelButtonId = 6002;

    // The owner is the control whose value is edited; the popup lies in its top-level window.
    PopupWindow(wxWindow* owner, const wxPoint& position, const wxString& name);
    ~PopupWindow() override;

    bool Show(bool show = true) override;
    // Focus goes to the popup's field on a click, never by keyboard navigation of its window; a
    // click on the popup's own area (its background, help or error row) leaves it in the field.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // The owner's popup of the current edit: the last one still shown (a closed one waits for
    // deletion); null when none is open.
    static PopupWindow* FindOpen(const wxWindow* owner);

    // Places the popup's top-left corner at the screen point; subclasses place their field there.
    virtual void MoveTo(const wxPoint& screenPoint);
    // The key that started the edit.
    virtual void InjectKey(wxKeyEvent& event);
    // Places the popup one pixel inside the owner's client origin.
    virtual void UpdatePosition();
    // Places the popup over its owner while the owner lies whole in the view of the scrolled windows
    // that hold it, else out of sight in its window.
    void FollowOwner();
    // FollowOwner once the events at hand are handled: a scroll moves the owner after its event.
    void FollowOwnerLater();
    // Scrolls the windows that hold the owner until it lies whole in their view, and places the popup
    // over it.
    void BringOwnerIntoView();
    // The owner lies out of view: the popup lies outside its window's client area.
    bool IsOutOfSight() const { return m_outOfSight; }

    // The showing's one event to the receiver, then the dismissal. The receiver's handler may destroy
    // the popup: a caller touches none of its members afterwards unless a wxWeakRef says it lives.
    void Confirm(const wxVariant& value, int code);
    void Cancel();
    // Closes the popup.
    void Dismiss();

    void SetEventReceiver(wxWindow* receiver) { m_eventReceiver = receiver; }
    bool IsEventSent() const { return m_eventSent; }
    // Shown and not yet ended: the edit takes the keys of its field.
    bool TakesKeys() const;
    wxWindow* GetOwner() const { return m_owner.get(); }
    // The top-level window of the owner, in which the popup lies; null without owner.
    wxWindow* GetOwnerTopLevel() const { return GetParent(); }
    // Whether the keyboard focus of the program is in the popup (its field or one of its buttons).
    bool HasFocusInside() const;
    // True while a popup is cancelled because the keyboard focus went to another window of the
    // program: its owner leaves the focus there instead of taking it back.
    static bool IsFocusMovedAway();

protected:
    // Tool-tip colours: the popup's background, opaque, and the colour of its texts and outline.
    // The popup itself keeps the toolkit's foreground: the fields inside it inherit their caret's
    // colour from it.
    void UseTooltipColours();
    // The OK (6001) and Cancel (6002) icon buttons, height x height, appended to the row; the
    // icons are large from largeIconFrom pixels of height on.
    void AddIconButtons(wxSizer* row, int height, int largeIconFrom);
    // Fills the client area with the background colour, outlined in the text colour.
    void PaintBackground(wxDC& dc);
    // The screen point of a point of the popup's client area, from the popup's place in its window
    // (which is known before the popup is shown).
    wxPoint ScreenPointOf(const wxPoint& clientPoint) const;
    // Moves the popup so that the screen point inside it, now at from, comes to lie at to, and keeps
    // the whole popup inside its window.
    void MoveScreenPoint(const wxPoint& from, const wxPoint& to);

private:
    // Hands the event to the receiver; false when its handler destroyed the popup.
    bool Deliver(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnShow(wxShowEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnOwnerMove(wxMoveEvent& event);
    void OnWindowSize(wxSizeEvent& event);
    void OnOwnerDestroy(wxWindowDestroyEvent& event);
    // Whether the owner lies whole in the view of each scrolled window that holds it (along an axis
    // where it is larger than the view, over the whole view).
    bool IsOwnerInView() const;
    void MoveOutOfSight();
    // Hidden at once, deleted once the current events are handled.
    void DestroyLater();

    bool m_eventSent = false;
    bool m_closing = false;
    bool m_outOfSight = false;
    bool m_followPending = false;
    // The window was resized while the popup lay in it: it lays itself out anew once the popup is gone.
    bool m_windowResized = false;
    // The colour of the popup's texts that have none of their own; unset: the toolkit's.
    wxColour m_textColour;
    wxWindow* m_eventReceiver = nullptr;
    wxWeakRef<wxWindow> m_owner;

    wxDECLARE_CLASS(PopupWindow);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
