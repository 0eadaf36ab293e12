/*
 * Reads the pixels from the screen, so whatever overlaps the window is captured too; a failed
 * capture travels as an invalid wxImage, which saving turns into false.
 */
#include "WindowCapture.h"

#include "DrawingCanvas.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/window.h>

wxImage CaptureWindow(wxWindow* window)
{
    if (!window)
        return wxImage();
    window->Refresh();
    window->Update();
    // Handlers may queue further events, so a fixed five rounds run before the screen is read.
    for (int i = 0; i < 5; ++i)
        wxYield();
    const wxRect rect = window->GetScreenRect();
    if (rect.IsEmpty())
        return wxImage();
    wxBitmap bitmap(rect.width, rect.height, 24);
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // The bitmap must leave the DC before its pixels are converted.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool SaveWindowPng(wxWindow* window, const wxString& path)
{
    // wxImage owns its handlers globally, so later calls find this one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage image = CaptureWindow(window);
    // A bare name goes beside the other screenshots in the build folder.
    const wxString target = wxFileName(path).IsAbsolute() ? path : ScreenshotFile(path);
    return image.IsOk() && image.SaveFile(target, wxBITMAP_TYPE_PNG);
}
