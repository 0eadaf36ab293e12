/*
 * Copies a window's pixels off the screen and builds paths for saving pictures.
 */
#include "Screenshot.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/window.h>

wxImage ScreenshotOf(wxWindow* window)
{
    window->Refresh();
    window->Update();
    wxYield();
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    {
        // The block ends before the conversion, so the memory DC has released the bitmap by then.
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return bitmap.ConvertToImage();
}

wxString ScreenshotPath(const wxString& name)
{
    // A binary /build/bin/tests gives /build/screenshots plus the name.
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.RemoveLastDir(); // bin
    file.AppendDir("screenshots");
    file.SetFullName(name);
    file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return file.GetFullPath();
}
