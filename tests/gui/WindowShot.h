#pragma once
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

// What a window looks like on screen (the one way the gui tests take pictures): shown top-level
// windows that wait for their deletion are hidden, the window's top-level window is raised (unless
// a window it owns, such as a popup, is shown over it) and painted, then its screen rectangle is
// copied once the copy satisfies ready (when given) and has stopped changing (bounded by the
// harness's deadline).
wxImage GrabWindow(wxWindow* window, const std::function<bool(const wxImage&)>& ready = {});
// The window's screen rectangle as the screen shows it now, without painting or waiting: for
// handlers that run inside a modal loop or a timer, where GrabWindow's event handling must not run.
wxImage CopyWindowPixels(wxWindow* window);
// Where SaveShot writes the picture of that name: screenshots/ beside bin/ of the build (made when
// missing), the name ending in ".png".
wxString ShotPath(const wxString& name);
// Saves the picture as PNG to ShotPath(name); true when written.
bool SaveShot(const wxImage& image, const wxString& name);
// GrabWindow saved with SaveShot.
bool SaveWindowShot(wxWindow* window, const wxString& name);
// The colour of one pixel.
wxColour PixelAt(const wxImage& image, int x, int y);
// The colour as "rgb(r, g, b)", for comparisons that show the colours when they fail.
std::string Css(const wxColour& colour);
// A screen position for a test's frame that no earlier frame of the run has taken.
wxPoint FreshFramePosition();
// Shows a test's top-level window and waits until it is on screen, laid out by the toolkit.
void ShowOnScreen(wxWindow* window);
// Hides a test's top-level window and has it destroyed.
void CloseTestWindow(wxWindow* window);
