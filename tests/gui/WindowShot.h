#pragma once
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

// What a window looks like on screen: paints it, then copies its screen rectangle once the copy
// satisfies ready (when given) and has stopped changing (bounded by the harness's deadline).
wxImage GrabWindow(wxWindow* window, const std::function<bool(const wxImage&)>& ready = {});
// Saves the picture as PNG into screenshots/ beside bin/ of the build; true when written.
bool SaveShot(const wxImage& image, const wxString& name);
// The colour of one pixel.
wxColour PixelAt(const wxImage& image, int x, int y);
// The colour as "rgb(r, g, b)", for comparisons that show the colours when they fail.
std::string Css(const wxColour& colour);
// A screen position for a test's frame that no earlier frame of the run has taken.
wxPoint FreshFramePosition();
