#pragma once
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>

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
