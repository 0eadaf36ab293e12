#pragma once
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// What the window shows on screen: its screen rectangle copied from a wxScreenDC after pending
// paints ran.
wxImage CaptureWindow(wxWindow* window);
// CaptureWindow saved as PNG; false when nothing could be captured or saved.
bool SaveWindowPng(wxWindow* window, const wxString& path);
