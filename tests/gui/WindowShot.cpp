#include "WindowShot.h"

#include "DialogDriver.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/stdpaths.h>
#include <wx/window.h>

wxImage GrabWindow(wxWindow* window)
{
    WaitFor([window] { return window->IsShownOnScreen(); });
    wxWindow* top = wxGetTopLevelParent(window);
    if (top)
        top->Raise();
    window->Refresh();
    window->Update();
    for (int i = 0; i < 5; ++i)
        wxYield();
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return bitmap.ConvertToImage();
}

bool SaveShot(const wxImage& image, const wxString& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.RemoveLastDir();
    file.AppendDir("screenshots");
    file.SetFullName(name);
    file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return image.SaveFile(file.GetFullPath(), wxBITMAP_TYPE_PNG);
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
