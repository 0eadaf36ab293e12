#pragma once
#include "common.wx/gui/controls/PopupWindow.h"

#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The last shown top-level window of the class (a popup still waiting for deletion is hidden).
template <class T>
T* FindShownTopLevel()
{
    T* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* candidate = dynamic_cast<T*>(window);
        if (candidate && candidate->IsShown() && !candidate->IsBeingDeleted())
            found = candidate;
    }
    return found;
}

// The edit popup that the window (its field, list or button) lies in; null when none.
inline qzx::PopupWindow* PopupOf(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* popup = dynamic_cast<qzx::PopupWindow*>(window))
            return popup;
    return nullptr;
}

// The last shown window of the class anywhere in the program's windows, as an edit's popup lies in
// its owner's window (one still waiting for deletion is hidden).
template <class T>
T* FindShownWindow()
{
    T* found = nullptr;
    std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (size_t i = 0; i < windows.size(); ++i)
    {
        wxWindow* window = windows[i];
        auto* candidate = dynamic_cast<T*>(window);
        if (candidate && candidate->IsShown() && !candidate->IsBeingDeleted())
            found = candidate;
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                windows.push_back(child);
    }
    return found;
}

// Counts the drop-downs of every combo box list while it exists, and the lists closed again.
class DropDownCounter : public wxEventFilter
{
public:
    DropDownCounter() { wxEvtHandler::AddFilter(this); }
    ~DropDownCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_COMBOBOX_DROPDOWN)
            ++count;
        if (event.GetEventType() == wxEVT_COMBOBOX_CLOSEUP)
            ++closed;
        return Event_Skip;
    }
    int count = 0;
    int closed = 0;
};

// Counts the events of the types that reach the program's windows while it exists, those the
// condition takes when one is given.
class EventCounter : public wxEventFilter
{
public:
    explicit EventCounter(std::vector<wxEventType> types, std::function<bool(wxEvent&)> takes = nullptr)
        : m_types(std::move(types)), m_takes(std::move(takes))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~EventCounter() override { wxEvtHandler::RemoveFilter(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (std::find(m_types.begin(), m_types.end(), event.GetEventType()) != m_types.end() &&
            (!m_takes || m_takes(event)))
            ++count;
        return Event_Skip;
    }

    int count = 0;

private:
    std::vector<wxEventType> m_types;
    std::function<bool(wxEvent&)> m_takes;
};
