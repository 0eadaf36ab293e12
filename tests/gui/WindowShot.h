#pragma once
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// What a window looks like on screen: paints it, then copies its screen rectangle.
wxImage GrabWindow(wxWindow* window);
// Saves the picture as PNG into screenshots/ beside bin/ of the build; true when written.
bool SaveShot(const wxImage& image, const wxString& name);
// The colour of one pixel.
wxColour PixelAt(const wxImage& image, int x, int y);
