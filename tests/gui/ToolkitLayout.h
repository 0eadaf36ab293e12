#pragma once
#include <wx/gdicmn.h>

#include <string>

class wxWindow;

// Whether the toolkit has laid the window out where wx says it lies. wx places a window at once, the
// toolkit at its next layout pass: until then the window keeps its first allocation (1x1 at the
// left edge of its window) and a click aimed at wx's rectangle goes to what lies beneath. Laid out:
// the window and each window it lies in are shown and mapped, each allocated at its wx rectangle on
// the screen, and the top-level window viewable at the display server with its client area where
// wx has it. Empty when laid out, else what differs.
std::string LayoutMismatch(wxWindow* window);
// Waits until the toolkit has laid the window out where wx says it lies (LayoutMismatch) and returns
// its wx screen rectangle; a failure names what differs when that does not come.
wxRect WaitUntilLaidOut(wxWindow* window);
// The window as a failure names it: its class and name.
std::string WindowName(const wxWindow* window);
