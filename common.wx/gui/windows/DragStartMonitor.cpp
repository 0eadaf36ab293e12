/*
 * Recognises the start of a drag from plain mouse events. The monitor binds its own handlers to
 * the watched windows: a press arms it, motions are counted, and a release, a double click or
 * leaving the window disarms it. One armed flag and one counter serve all the windows together.
 * Results go to the target as queued events, so the target acts after the mouse handler has
 * returned.
 */
#include "common.wx/gui/windows/DragStartMonitor.h"

#include <wx/window.h>

#include <algorithm>

wxDEFINE_EVENT(qzxEVT_DRAG_PRESS, wxCommandEvent);
wxDEFINE_EVENT(qzxEVT_DRAG_START, wxCommandEvent);

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(DragStartMonitor, wxEvtHandler);

DragStartMonitor::DragStartMonitor(wxEvtHandler* target) : m_target(target) {}

DragStartMonitor::~DragStartMonitor()
{
    m_enabled = false;
    m_target = nullptr;
    RemoveAllWindows();
}

bool DragStartMonitor::IsWatched(const wxWindow* window) const
{
    return std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end();
}

void DragStartMonitor::AddWindow(wxWindow* window)
{
    if (!window || IsWatched(window))
        return;
    ConnectWindow(window, true);
    m_windows.push_back(window);
}

void DragStartMonitor::DisconnectWindow(wxWindow* window)
{
    ConnectWindow(window, false);
}

void DragStartMonitor::ConnectWindow(wxWindow* window, bool connect)
{
    // One list of types and methods serves both directions, because Unbind finds a handler only by
    // the same type, method and object it was bound with.
    const auto link = [&](const auto& type, auto handler)
    {
        if (connect)
            window->Bind(type, handler, this);
        else
            window->Unbind(type, handler, this);
    };
    link(wxEVT_LEFT_DOWN, &DragStartMonitor::OnLeftDown);
    link(wxEVT_MOTION, &DragStartMonitor::OnMotion);
    link(wxEVT_LEFT_UP, &DragStartMonitor::OnRelease);
    link(wxEVT_LEFT_DCLICK, &DragStartMonitor::OnRelease);
    link(wxEVT_LEAVE_WINDOW, &DragStartMonitor::OnRelease);
    link(wxEVT_DESTROY, &DragStartMonitor::OnWindowDestroy);
}

void DragStartMonitor::RemoveAllWindows()
{
    for (wxWindow* window : m_windows)
        DisconnectWindow(window);
    m_windows.clear();
}

void DragStartMonitor::OnWindowDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    wxWindow* window = event.GetWindow();
    const auto it = std::find(m_windows.begin(), m_windows.end(), window);
    // Destroy events travel up from child windows as well, so the dying window need not be a
    // watched one.
    if (it == m_windows.end())
        return;
    DisconnectWindow(window);
    m_windows.erase(it);
}

void DragStartMonitor::Disarm()
{
    m_armed = false;
    m_motionCount = 0;
}

void DragStartMonitor::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    // A press that finds the monitor still armed cancels the gesture and posts nothing.
    if (m_armed)
    {
        Disarm();
        return;
    }
    // Asked only at the press: a gesture already armed runs on when the monitor is disabled.
    if (!m_enabled)
        return;
    m_armed = true;
    m_motionCount = 0;
    PostDragEvent(qzxEVT_DRAG_PRESS);
}

void DragStartMonitor::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    // A motion with no button down means that the release was not seen here, so the gesture is
    // dropped.
    if (!m_armed || !event.ButtonIsDown(wxMOUSE_BTN_ANY))
    {
        Disarm();
        return;
    }
    // With a threshold of 3 the first two motions return here; the third posts the start and
    // disarms, so a press gives at most one start.
    if (++m_motionCount < m_threshold)
        return;
    PostDragEvent(qzxEVT_DRAG_START);
    Disarm();
}

void DragStartMonitor::OnRelease(wxMouseEvent& event)
{
    event.Skip();
    Disarm();
}

void DragStartMonitor::PostDragEvent(wxEventType type)
{
    if (!m_target)
        return;
    wxCommandEvent event(type, m_eventId);
    m_target->AddPendingEvent(event);
}
} // namespace qzx
