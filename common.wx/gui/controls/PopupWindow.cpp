#include "common.wx/gui/controls/PopupWindow.h"

#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/gui/controls/PopupIconButton.h"
#include "common.wx/gui/controls/PopupIcons.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

namespace qzx
{
namespace
{
std::vector<PopupWindow*>& Popups()
{
    static std::vector<PopupWindow*> popups;
    return popups;
}

// Set while popups are cancelled because the keyboard focus went to another window of the program.
bool s_focusMovedAway = false;

bool IsInside(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window; window = window->GetParent())
        if (window == ancestor)
            return true;
    return false;
}

// Cancels the open popups that the test picks.
template <class Test>
void CancelPopups(Test picks, bool focusMovedAway)
{
    std::vector<wxWeakRef<PopupWindow>> open;
    for (PopupWindow* popup : Popups())
        if (popup->TakesKeys() && picks(popup))
            open.emplace_back(popup);
    const bool before = s_focusMovedAway;
    s_focusMovedAway = focusMovedAway;
    for (const wxWeakRef<PopupWindow>& popup : open)
        if (popup && popup->TakesKeys())
            popup->Cancel();
    s_focusMovedAway = before;
}

// Cancels the open popups that the window does not lie in (all of them without a window).
void CancelPopupsOutside(const wxWindow* window, bool focusMovedAway)
{
    CancelPopups([window](const PopupWindow* popup) { return !(window && IsInside(window, popup)); },
                 focusMovedAway);
}

// Whether the popup's window is minimised: the window manager then activates another window of the
// program, which the user did not choose.
bool IsWindowMinimised(const PopupWindow* popup)
{
    const auto* top = dynamic_cast<const wxTopLevelWindow*>(popup->GetOwnerTopLevel());
    return top && top->IsIconized();
}

// Whether the span from start, of the length, lies in the view's span, or covers it whole.
bool LiesInView(int start, int length, int viewStart, int viewLength)
{
    const int end = start + length;
    const int viewEnd = viewStart + viewLength;
    return (start >= viewStart && end <= viewEnd) || (start <= viewStart && end >= viewEnd);
}

bool LiesInView(const wxRect& rect, const wxRect& view)
{
    return LiesInView(rect.x, rect.width, view.x, view.width) &&
           LiesInView(rect.y, rect.height, view.y, view.height);
}

// The scroll units that bring the span into the view's span: its start into view where it is larger.
int UnitsToShow(int start, int length, int viewStart, int viewLength, int unit)
{
    if (unit <= 0 || LiesInView(start, length, viewStart, viewLength))
        return 0;
    const int pixels = start < viewStart || length > viewLength ? start - viewStart
                                                                : start + length - (viewStart + viewLength);
    return pixels < 0 ? -((unit - 1 - pixels) / unit) : (pixels + unit - 1) / unit;
}

// The window's client area on the screen.
wxRect ClientScreenRect(const wxWindow* window)
{
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

// Calls visit(scrolled, view) for each scrolled window that holds the window, the innermost first,
// with the window its view lies in (a grid's cells lie in a window of their own).
template <class Visit>
void ForEachScrolledView(wxWindow* window, Visit visit)
{
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent && !parent->IsTopLevel();
         parent = parent->GetParent())
    {
        auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent);
        wxWindow* view = scrolled ? scrolled->GetTargetWindow() : nullptr;
        if (view && IsInside(window, view))
            visit(*scrolled, *view);
    }
}

bool IsScroll(wxEventType type)
{
    return type == wxEVT_SCROLLWIN_TOP || type == wxEVT_SCROLLWIN_BOTTOM || type == wxEVT_SCROLLWIN_LINEUP ||
           type == wxEVT_SCROLLWIN_LINEDOWN || type == wxEVT_SCROLLWIN_PAGEUP ||
           type == wxEVT_SCROLLWIN_PAGEDOWN || type == wxEVT_SCROLLWIN_THUMBTRACK ||
           type == wxEVT_SCROLLWIN_THUMBRELEASE;
}

// What ends an edit besides its own keys and buttons, seen before the windows handle it: a press of
// a button anywhere outside the popup, the keyboard focus going to another window of the program,
// another top-level window of the program becoming active, a menu of the program opening and a tool
// or menu command (before its handler runs). The user going to another program, or another program
// holding the keyboard for a moment, ends nothing: the field gets the focus back with its window. Nor
// does the window manager activating another window of the program when the popup's window is
// minimised. A scroll of a window that holds the owner (the wheel, its scroll bar) moves the popup
// with its owner.
class EditEndings : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (!AnyOpen())
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (IsButtonPress(type) && window)
        {
            CancelPopupsOutside(window, false);
        }
        else if (type == wxEVT_SET_FOCUS && window)
        {
            // The popup's owner taking the focus (a grid hands it to its cell's control) leaves the
            // edit where it is.
            if (!IsOwnerOfOpenPopup(window))
                CancelPopups([window](const PopupWindow* popup)
                             { return !IsInside(window, popup) && !IsWindowMinimised(popup); },
                             true);
        }
        else if (type == wxEVT_ACTIVATE && window && static_cast<wxActivateEvent&>(event).GetActive())
        {
            CancelPopups([window](const PopupWindow* popup)
                         { return popup->GetOwnerTopLevel() != window && !IsWindowMinimised(popup); },
                         true);
        }
        else if (type == wxEVT_MENU_OPEN)
        {
            CancelPopupsOutside(nullptr, false);
        }
        else if (type == wxEVT_MENU)
        {
            // A command of a tool or a menu (a wxMenu is no window) runs after the edit has ended.
            CancelPopupsOutside(window, false);
        }
        else if (IsScroll(type) && window)
        {
            // The window handles the event after this: it moves the owner then.
            for (PopupWindow* popup : Popups())
                if (popup->TakesKeys() && IsInside(popup->GetOwner(), window))
                    popup->FollowOwnerLater();
        }
        return Event_Skip;
    }

private:
    static bool AnyOpen()
    {
        const auto& popups = Popups();
        return std::any_of(popups.begin(), popups.end(), [](const PopupWindow* p) { return p->TakesKeys(); });
    }
    static bool IsOwnerOfOpenPopup(const wxWindow* window)
    {
        const auto& popups = Popups();
        return std::any_of(popups.begin(), popups.end(),
                           [window](const PopupWindow* p)
                           { return p->TakesKeys() && p->GetOwner() == window; });
    }
};

// A modal dialog blocks the windows that own the open popups: they end before it shows, and the
// keyboard goes to the dialog.
class ModalDialogsEndPopups : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override
    {
        std::vector<wxWeakRef<PopupWindow>> shown;
        for (PopupWindow* popup : Popups())
            if (popup->IsShown())
                shown.emplace_back(popup);
        for (const wxWeakRef<PopupWindow>& popup : shown)
            if (popup && popup->IsShown())
                popup->Cancel();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

void WatchEditEndings()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Kept for the whole run: the toolkit's events come until its very end.
    static auto* endings = new EditEndings;
    wxEvtHandler::AddFilter(endings);
    static ModalDialogsEndPopups endPopups;
    endPopups.Register();
}
} // namespace

wxIMPLEMENT_CLASS(PopupWindow, wxWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(PopupWindow, wxWindow)
    EVT_CONTEXT_MENU(PopupWindow::OnContextMenu)
    EVT_CHAR(PopupWindow::OnChar)
    EVT_CHAR_HOOK(PopupWindow::OnCharHook)
    EVT_SHOW(PopupWindow::OnShow)
    EVT_CLOSE(PopupWindow::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

PopupWindow::PopupWindow(wxWindow* owner, const wxPoint& position, const wxString& name) : m_owner(owner)
{
    wxWindow* top = owner ? wxGetTopLevelParent(owner) : nullptr;
    wxCHECK_RET(top, "an edit popup needs an owner in a window");
    // Created hidden: the creator shows it once it has its children.
    Hide();
    Create(top, wxID_ANY, top->ScreenToClient(position), wxDefaultSize, wxBORDER_NONE, name);
    // The children's command events stay in the popup instead of reaching the window's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    WatchEditEndings();
    Popups().push_back(this);
    owner->Bind(wxEVT_MOVE, &PopupWindow::OnOwnerMove, this);
    owner->Bind(wxEVT_DESTROY, &PopupWindow::OnOwnerDestroy, this);
    top->Bind(wxEVT_SIZE, &PopupWindow::OnWindowSize, this);
}

PopupWindow::~PopupWindow()
{
    auto& popups = Popups();
    popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
    if (wxWindow* owner = m_owner.get())
    {
        owner->Unbind(wxEVT_MOVE, &PopupWindow::OnOwnerMove, this);
        owner->Unbind(wxEVT_DESTROY, &PopupWindow::OnOwnerDestroy, this);
    }
    if (wxWindow* top = GetParent())
    {
        top->Unbind(wxEVT_SIZE, &PopupWindow::OnWindowSize, this);
        // A window that lays out its one child by its size counted the popup as a second one.
        if (m_windowResized && !top->IsBeingDeleted())
            top->PostSizeEvent();
    }
    m_eventReceiver = nullptr;
}

bool PopupWindow::Show(bool show)
{
    if (show && m_textColour.IsOk())
        for (wxWindow* child : GetChildren())
            if (dynamic_cast<wxStaticText*>(child) && !child->UseForegroundColour())
                child->SetForegroundColour(m_textColour);
    const wxWeakRef<PopupWindow> self(this);
    // The show handlers give the field the focus and place the popup.
    const bool changed = wxWindow::Show(show);
    if (self && show && changed)
        Raise();
    return changed;
}

void PopupWindow::UseTooltipColours()
{
    // The theme's tip background may be translucent; nothing of the window beneath shows through.
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    SetBackgroundColour(wxColour(background.Red(), background.Green(), background.Blue()));
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    m_textColour = wxColour(text.Red(), text.Green(), text.Blue());
}

void PopupWindow::AddIconButtons(wxSizer* row, int height, int largeIconFrom)
{
    const int iconSize = SelectPopupIconSize(height, largeIconFrom);
    const wxSize size(height, height);
    for (auto* button : {new PopupIconButton(this, kOkButtonId, MakeOkIcon(iconSize), size),
                         new PopupIconButton(this, kCancelButtonId, MakeCancelIcon(iconSize), size)})
    {
        // Never below what the toolkit draws a button in: the window lays its children out as sized.
        const wxSize least = GetToolkitMinSize(button);
        button->SetMinSize(wxSize(std::max(height, least.x), std::max(height, least.y)));
        button->SetSize(button->GetMinSize());
        row->Add(button);
    }
}

void PopupWindow::PaintBackground(wxDC& dc)
{
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(m_textColour.IsOk() ? m_textColour : GetForegroundColour(), 1));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
}

wxPoint PopupWindow::ScreenPointOf(const wxPoint& clientPoint) const
{
    wxWindow* top = GetParent();
    return top ? top->ClientToScreen(GetPosition() + clientPoint) : clientPoint;
}

void PopupWindow::MoveScreenPoint(const wxPoint& from, const wxPoint& to)
{
    wxWindow* top = GetParent();
    if (!top)
        return;
    if (m_outOfSight)
    {
        MoveOutOfSight();
        return;
    }
    wxRect rect(GetPosition() + (to - from), GetSize());
    // Inside the window's client area, its left and top edges first.
    const wxSize room = top->GetClientSize();
    rect.x = std::max(0, std::min(rect.x, room.x - rect.width));
    rect.y = std::max(0, std::min(rect.y, room.y - rect.height));
    if (rect.GetPosition() != GetPosition())
        Move(rect.GetPosition());
}

void PopupWindow::MoveTo(const wxPoint& screenPoint)
{
    MoveScreenPoint(ScreenPointOf(wxPoint(0, 0)), screenPoint);
}

PopupWindow* PopupWindow::FindOpen(const wxWindow* owner)
{
    PopupWindow* found = nullptr;
    if (!owner)
        return found;
    for (PopupWindow* popup : Popups())
        if (popup->GetOwner() == owner && popup->IsShown() && !popup->m_closing)
            found = popup;
    return found;
}

void PopupWindow::InjectKey(wxKeyEvent&) {}

bool PopupWindow::TakesKeys() const
{
    return IsShown() && !m_closing && !m_eventSent;
}

bool PopupWindow::HasFocusInside() const
{
    return IsInside(wxWindow::FindFocus(), this);
}

bool PopupWindow::IsFocusMovedAway()
{
    return s_focusMovedAway;
}

void PopupWindow::UpdatePosition()
{
    wxWindow* owner = m_owner.get();
    if (!owner)
        return;
    MoveTo(owner->ClientToScreen(wxPoint(0, 0)) + wxPoint(1, 1));
}

bool PopupWindow::IsOwnerInView() const
{
    wxWindow* owner = m_owner.get();
    if (!owner)
        return false;
    const wxRect rect = owner->GetScreenRect();
    bool inView = true;
    ForEachScrolledView(owner, [&](wxScrollHelperBase&, wxWindow& view)
                        { inView = inView && LiesInView(rect, ClientScreenRect(&view)); });
    return inView;
}

void PopupWindow::FollowOwner()
{
    if (!TakesKeys() || !m_owner)
        return;
    m_outOfSight = !IsOwnerInView();
    if (m_outOfSight)
        MoveOutOfSight();
    else
        UpdatePosition();
}

void PopupWindow::FollowOwnerLater()
{
    if (m_followPending)
        return;
    m_followPending = true;
    CallAfter(
        [this]
        {
            m_followPending = false;
            FollowOwner();
        });
}

void PopupWindow::BringOwnerIntoView()
{
    wxWindow* owner = m_owner.get();
    if (!owner)
        return;
    // The innermost scrolled window first: the outer ones then show the owner where it has come.
    ForEachScrolledView(owner,
                        [owner](wxScrollHelperBase& scrolled, wxWindow& view)
                        {
                            int unitX = 0;
                            int unitY = 0;
                            scrolled.GetScrollPixelsPerUnit(&unitX, &unitY);
                            const wxRect rect = owner->GetScreenRect();
                            const wxRect shown = ClientScreenRect(&view);
                            const int dx = UnitsToShow(rect.x, rect.width, shown.x, shown.width, unitX);
                            const int dy = UnitsToShow(rect.y, rect.height, shown.y, shown.height, unitY);
                            if (dx == 0 && dy == 0)
                                return;
                            int x = 0;
                            int y = 0;
                            scrolled.GetViewStart(&x, &y);
                            scrolled.Scroll(x + dx, y + dy);
                        });
    if (!TakesKeys())
        return;
    // Over the owner also where no scroll shows it whole (a window smaller than the owner).
    m_outOfSight = false;
    UpdatePosition();
}

void PopupWindow::MoveOutOfSight()
{
    // Above and left of the window's client area, where nothing of it shows; the field keeps the
    // keyboard focus, as it would not in a hidden popup.
    const wxSize size = GetSize();
    const wxPoint away(-size.x - 100, -size.y - 100);
    if (GetPosition() != away)
        Move(away);
}

bool PopupWindow::Deliver(wxCommandEvent& event)
{
    event.SetId(GetId());
    event.SetEventObject(this);
    wxWindow* receiver = m_eventReceiver ? m_eventReceiver : m_owner.get();
    if (!receiver)
        return true;
    // Set first: a cancel that a modal loop of the receiver's handler runs delivers no second event.
    // The handler may destroy the popup, at once (with its window) or in such a loop, which runs
    // the pending deletion.
    m_eventSent = true;
    const wxWeakRef<PopupWindow> self(this);
    receiver->GetEventHandler()->ProcessEvent(event);
    return self.get() != nullptr;
}

void PopupWindow::Confirm(const wxVariant& value, int code)
{
    if (!m_eventSent)
    {
        PopupWindowOKEvent event(value, code);
        if (!Deliver(event))
            return;
    }
    Dismiss();
}

void PopupWindow::Cancel()
{
    if (!m_eventSent)
    {
        PopupWindowCancelEvent event;
        if (!Deliver(event))
            return;
    }
    Dismiss();
}

void PopupWindow::Dismiss()
{
    Close(false);
}

void PopupWindow::DestroyLater()
{
    if (m_closing)
        return;
    m_closing = true;
    Hide();
    CallAfter([this] { Destroy(); });
}

void PopupWindow::OnClose(wxCloseEvent&)
{
    DestroyLater();
}

void PopupWindow::OnContextMenu(wxContextMenuEvent& event)
{
    event.StopPropagation();
    event.Skip();
}

void PopupWindow::OnChar(wxKeyEvent& event)
{
    const wxWeakRef<PopupWindow> self(this);
    if (event.GetEventObject() == this)
        Cancel();
    // A destroyed window's key goes no further.
    if (self)
        event.Skip();
}

void PopupWindow::OnCharHook(wxKeyEvent& event)
{
    // A key brings the owner, scrolled out of view, back first: the field gets the key where the user
    // sees it.
    if (m_outOfSight || !IsOwnerInView())
        BringOwnerIntoView();
    // The edit's keys are its own: its window's key handling (a dialog's Escape and Return) never
    // sees them, and the field gets each of them.
    event.StopPropagation();
    event.Skip();
}

void PopupWindow::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        m_eventSent = false;
        UpdatePosition();
    }
    event.Skip();
}

void PopupWindow::OnOwnerMove(wxMoveEvent& event)
{
    FollowOwner();
    event.Skip();
}

void PopupWindow::OnWindowSize(wxSizeEvent& event)
{
    m_windowResized = true;
    // The window lays out its children first.
    FollowOwnerLater();
    event.Skip();
}

void PopupWindow::OnOwnerDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_owner.get())
        return;
    m_owner->Unbind(wxEVT_MOVE, &PopupWindow::OnOwnerMove, this);
    m_owner->Unbind(wxEVT_DESTROY, &PopupWindow::OnOwnerDestroy, this);
    m_owner = nullptr;
    // The popup goes with its owner, as a part of it.
    Destroy();
}
} // namespace qzx
