/*
 * Tells windows about new console lines through queued events. Subscribing hands
 * NotifyConsoleListeners to the console as its history hook, which then posts one event per entry
 * of the shared list. The list keeps bare handler pointers and owns none of them.
 */
#include "common.wx/gui/windows/ConsoleListeners.h"

#include "common.wx/base/system/ConsoleOutput.h"

#include <wx/event.h>

#include <algorithm>
#include <vector>

namespace
{
struct ConsoleListener
{
    wxEvtHandler* handler;
    int id;
};

std::vector<ConsoleListener>& Listeners()
{
    // Built on first use, so a subscription made during static initialisation finds a ready list.
    static std::vector<ConsoleListener> listeners;
    return listeners;
}

void NotifyConsoleListeners()
{
    for (const ConsoleListener& listener : Listeners())
    {
        wxCommandEvent event(wxEVT_COMMAND_ENTER, listener.id);
        listener.handler->AddPendingEvent(event);
    }
}
} // namespace

void AddConsoleListener(wxEvtHandler* handler)
{
    // The hook stays set after the last listener leaves; it then loops over an empty list.
    SetConsoleHistoryHook(NotifyConsoleListeners);
    auto& listeners = Listeners();
    const bool known = std::any_of(listeners.begin(), listeners.end(),
                                   [handler](const ConsoleListener& l)
                                   { return l.handler == handler && l.id == kConsoleListenerEventId; });
    if (!known)
        listeners.push_back({handler, kConsoleListenerEventId});
}

void RemoveConsoleListener(wxEvtHandler* handler)
{
    auto& listeners = Listeners();
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [handler](const ConsoleListener& l) { return l.handler == handler; }),
                    listeners.end());
}
