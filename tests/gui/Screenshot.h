#pragma once
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// What the window shows on screen: its screen rectangle read back from the display.
wxImage ScreenshotOf(wxWindow* window);
// A file of the build's folder "screenshots" (made when missing), for pictures to look at.
wxString ScreenshotPath(const wxString& name);
