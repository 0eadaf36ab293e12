#pragma once
#include <wx/event.h>

#include <vector>

class wxWindow;

// Posted by qzx::DragStartMonitor to its target: a left press on a watched window, and the start
// of a drag after it. Plain command events with the monitor's event id.
wxDECLARE_EVENT(qzxEVT_DRAG_PRESS, wxCommandEvent);
wxDECLARE_EVENT(qzxEVT_DRAG_START, wxCommandEvent);

namespace qzx
{
// Watches the mouse on a set of windows and tells a target when the user presses the left button
// and then drags: a press event at the press, a start event at the third motion with a button held.
// Every mouse event goes on to the window's own handling.
class DragStartMonitor : public wxEvtHandler
{
public:
    DragStartMonitor() : DragStartMonitor(nullptr) {}
    explicit DragStartMonitor(wxEvtHandler* target);
    // Disables the monitor, drops the target and stops watching every window.
    ~DragStartMonitor() override;

    // Starts watching a window; nothing for none or a window already watched.
    void AddWindow(wxWindow* window);
    void RemoveAllWindows();
    bool IsWatched(const wxWindow* window) const;

    void SetTarget(wxEvtHandler* target) { m_target = target; }
    wxEvtHandler* GetTarget() const { return m_target; }
    void SetEventId(int id) { m_eventId = id; }
    int GetEventId() const { return m_eventId; }
    void Enable(bool enable) { m_enabled = enable; }
    bool IsEnabled() const { return m_enabled; }
    bool IsArmed() const { return m_armed; }
    const std::vector<wxWindow*>& GetWindows() const { return m_windows; }

protected:
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnMotion(wxMouseEvent& event);
    virtual void OnRelease(wxMouseEvent& event);

    // Queues a command event of the type with the monitor's event id to the target.
    void PostDragEvent(wxEventType type);
    void DisconnectWindow(wxWindow* window);

private:
    // Binds (or unbinds) the five mouse handlers and the destroy handler.
    void ConnectWindow(wxWindow* window, bool connect);
    void Disarm();
    // A watched window that dies leaves the list.
    void OnWindowDestroy(wxWindowDestroyEvent& event);

    std::vector<wxWindow*> m_windows;
    wxEvtHandler* m_target;
    unsigned m_motionCount = 0;
    unsigned m_threshold = 3;
    int m_eventId = -1;
    bool m_armed = false;
    bool m_enabled = true;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DragStartMonitor);
};
} // namespace qzx
