#include "WindowShot.h"

#include "DialogDriver.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
wxImage CopyScreen(const wxRect& rect)
{
    wxBitmap bitmap(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return bitmap.ConvertToImage();
}

// The window's part of a copy of its top-level window, which the screen shows reliably.
wxImage CopyWindow(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top || top == window)
        return CopyScreen(window->GetScreenRect());
    const wxRect topRect = top->GetScreenRect();
    wxRect rect = window->GetScreenRect();
    rect.Offset(-topRect.x, -topRect.y);
    rect.Intersect(wxRect(topRect.GetSize()));
    return CopyScreen(topRect).GetSubImage(rect);
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}
} // namespace

wxImage GrabWindow(wxWindow* window, const std::function<bool(const wxImage&)>& ready)
{
    WaitFor([window] { return window->IsShownOnScreen(); });
    wxWindow* top = wxGetTopLevelParent(window);
    // Windows of earlier tests that wait for their deletion must not cover this one.
    for (wxWindow* other : wxTopLevelWindows)
        if (other != top && other->IsBeingDeleted() && other->IsShown())
            other->Hide();
    if (top)
    {
        top->Raise();
    }
    // Wait for a paint of the window after the refresh.
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event)
    {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, onPaint);
    window->Refresh();
    window->Update();
    WaitFor([&painted] { return painted; });
    window->Unbind(wxEVT_PAINT, onPaint);
    // The window is on screen once its pixels stop changing between rounds of event handling.
    wxImage shot;
    int steady = 0;
    WaitFor(
        [&]
        {
            const wxImage next = CopyWindow(window);
            steady = shot.IsOk() && SamePixels(shot, next) && (!ready || ready(next)) ? steady + 1 : 0;
            shot = next;
            return steady >= 20;
        });
    return shot;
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

std::string Css(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

wxPoint FreshFramePosition()
{
    static int count = 0;
    ++count;
    return wxPoint(20 + (count * 37) % 400, 20 + (count * 23) % 300);
}
