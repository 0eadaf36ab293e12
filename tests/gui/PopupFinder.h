#pragma once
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
