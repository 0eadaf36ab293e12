#pragma once

class wxEvtHandler;

// Windows that show the console history subscribe here. After every console line each listener
// gets a posted wxEVT_COMMAND_ENTER command event with the id kConsoleListenerEventId; it reads
// the new lines from GetConsoleLines. A listener unsubscribes before it is destroyed.

constexpr int kConsoleListenerEventId = 6001;

// Subscribing a handler twice keeps one subscription.
void AddConsoleListener(wxEvtHandler* handler);
// Removes every subscription of the handler.
void RemoveConsoleListener(wxEvtHandler* handler);
