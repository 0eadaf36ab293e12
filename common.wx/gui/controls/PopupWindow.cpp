#include "common.wx/gui/controls/PopupWindow.h"

#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/controls/PopupIconButton.h"
#include "common.wx/gui/controls/PopupIcons.h"
#include "common.wx/gui/controls/PopupKeyboard.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/weakref.h>

namespace qzx
{
wxIMPLEMENT_CLASS(PopupWindow, wxTopLevelWindow);

wxBEGIN_EVENT_TABLE(PopupWindow, wxTopLevelWindow)
    EVT_CONTEXT_MENU(PopupWindow::OnContextMenu)
    EVT_CHAR(PopupWindow::OnChar) EVT_SHOW(PopupWindow::OnShow)
wxEND_EVENT_TABLE()

PopupWindow::PopupWindow(wxWindow* parent, const wxPoint& position, const wxString& name) : m_owner(parent)
{
    Create(parent, wxID_ANY, wxEmptyString, position, wxDefaultSize,
           wxBORDER_NONE | wxPOPUP_WINDOW | wxFRAME_NO_TASKBAR, name);
#ifdef __WXGTK__
    // The window manager neither manages the popup nor gives it the keyboard focus, and the toolkit
    // shows it at once, without waiting for the window manager's decorations.
    using Realize = void (*)(void*);
    using GetWindow = void* (*)(void*);
    using SetOverrideRedirect = void (*)(void*, int);
    static const auto realize = ToolkitFunctions::Find<Realize>(ToolkitFunctions::kWidgetRealize);
    static const auto getWindow = ToolkitFunctions::Find<GetWindow>(ToolkitFunctions::kWidgetGetWindow);
    static const auto setOverrideRedirect =
        ToolkitFunctions::Find<SetOverrideRedirect>(ToolkitFunctions::kGdkWindowSetOverrideRedirect);
    if (m_widget && realize && getWindow && setOverrideRedirect)
    {
        realize(m_widget);
        if (void* window = getWindow(m_widget))
            setOverrideRedirect(window, 1);
    }
    m_deferShow = false;
#endif
    // The children's command events stay in the popup instead of reaching the owner's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    // Over a modal dialog the popup takes its own keys and clicks.
    LeaveModalGrabGroup(this);
    Hide();
    PopupKeyboard::Watch(this);
    if (m_owner)
    {
        m_owner->Bind(wxEVT_MOVE, &PopupWindow::OnOwnerMove, this);
        // GTK reports moves of top-level windows only: follow the owner's window as well.
        m_ownerTop = FindTopLevelParent(m_owner);
        if (m_ownerTop == m_owner)
            m_ownerTop = nullptr;
        if (m_ownerTop)
            m_ownerTop->Bind(wxEVT_MOVE, &PopupWindow::OnOwnerMove, this);
        GetOwnerTopLevel()->Bind(wxEVT_ACTIVATE, &PopupWindow::OnOwnerActivate, this);
    }
}

PopupWindow::~PopupWindow()
{
    PopupKeyboard::Forget(this);
    if (m_owner)
        m_owner->Unbind(wxEVT_MOVE, &PopupWindow::OnOwnerMove, this);
    if (m_ownerTop)
        m_ownerTop->Unbind(wxEVT_MOVE, &PopupWindow::OnOwnerMove, this);
    if (m_owner)
        GetOwnerTopLevel()->Unbind(wxEVT_ACTIVATE, &PopupWindow::OnOwnerActivate, this);
    m_eventReceiver = nullptr;
}

bool PopupWindow::Show(bool show)
{
    m_showAsked = show;
    if (!show)
        PopupKeyboard::Close(this);
    const wxWeakRef<PopupWindow> self(this);
    // The show handlers give the field its window's focus.
    const bool changed = wxTopLevelWindow::Show(show);
    if (self && show && TakesKeys())
        PopupKeyboard::Open(this);
    return changed;
}

bool PopupWindow::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_SHOW && event.GetEventObject() == this &&
        static_cast<wxShowEvent&>(event).IsShown() && !m_showAsked)
    {
        // The report of a showing that has ended: the window stays hidden, and so does its state.
        wxWindowBase::Show(false);
        return true;
    }
    return wxTopLevelWindow::TryBefore(event);
}

void PopupWindow::UseTooltipColours()
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
}

void PopupWindow::AddIconButtons(wxSizer* row, int height, int largeIconFrom)
{
    const int iconSize = SelectPopupIconSize(height, largeIconFrom);
    const wxSize size(height, height);
    row->Add(new PopupIconButton(this, kOkButtonId, MakeOkIcon(iconSize), size));
    row->Add(new PopupIconButton(this, kCancelButtonId, MakeCancelIcon(iconSize), size));
}

void PopupWindow::PaintBackground(wxDC& dc)
{
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
}

void PopupWindow::MoveTo(const wxPoint& screenPoint)
{
    Move(screenPoint);
}

PopupWindow* PopupWindow::FindOpen(const wxWindow* owner)
{
    PopupWindow* popup = nullptr;
    if (!owner)
        return popup;
    for (wxWindow* child : owner->GetChildren())
    {
        auto* candidate = dynamic_cast<PopupWindow*>(child);
        if (candidate && candidate->IsShown() && !candidate->IsBeingDeleted())
            popup = candidate;
    }
    return popup;
}

void PopupWindow::InjectKey(wxKeyEvent&) {}

bool PopupWindow::TakesKeys() const
{
    return IsShown() && !IsBeingDeleted() && !m_eventSent;
}

void PopupWindow::UpdatePosition()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    MoveTo(parent->ClientToScreen(wxPoint(0, 0)) + wxPoint(1, 1));
}

bool PopupWindow::Deliver(wxCommandEvent& event)
{
    event.SetId(GetId());
    wxWindow* receiver = m_eventReceiver ? m_eventReceiver : GetParent();
    if (!receiver)
        return true;
    // Set first: a cancel that a modal loop of the receiver's handler runs (the popup's deactivation)
    // delivers no second event. The handler may destroy the popup, at once (with its owner) or in
    // such a loop, which deletes closed windows.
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
    if (m_closeOnDismiss & 1)
        Close(false);
    else
        Hide();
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
    UpdatePosition();
    // GTK reports the owner's new screen position only after the move has been laid out.
    CallAfter(&PopupWindow::UpdatePosition);
    event.Skip();
}

void PopupWindow::OnOwnerActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!TakesKeys())
        return;
    if (event.GetActive())
    {
        OnKeyboardBack();
        PopupKeyboard::HoldPointer(this);
    }
    else if (!IsMenuOpen())
    {
        // The keyboard went to another window.
        if (!PopupKeyboard::KeepsKeyboard(this))
            Cancel();
    }
}
} // namespace qzx
