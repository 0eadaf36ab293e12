#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// Console output for batch runs: lines go to standard output, error lines to standard error,
// each flushed at once; every line is also kept in a bounded history for a log window.
// GUI thread only.

// Attaches to the console: true when standard output is open. While attached, wxWidgets'
// message output (usage and log texts) goes through WriteConsoleLine as well.
bool AttachParentConsole();
// Flushes the streams and ends the attachment.
void ReleaseConsole();
bool IsConsoleAttached();

// Writes one line (the text and "\n"). Without a console the line goes to standard error
// behind "Console: ", where a developer sees it.
void WriteConsoleLine(const wxString& text);
// Writes one error line: the shown error prefix, a blank and the text.
void WriteConsoleError(const wxString& text);

// Every line written, oldest first; at most 10002 lines (the oldest 100 go when it is full).
const wxArrayString& GetConsoleLines();
// The shown text of the error prefix ("Error: " unless translated).
wxString GetConsoleErrorPrefix();

// Called after every line that reaches the history; the window layer notifies its console
// listeners from here.
void SetConsoleHistoryHook(std::function<void()> hook);
