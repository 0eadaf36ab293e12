#include "WindowShot.h"

#include "DialogDriver.h"
#include "ToolkitLayout.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/eventfilter.h>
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

// True when a shown top-level window other than top belongs to it (a popup or dialog over it).
bool OwnsShownWindow(wxWindow* top)
{
    for (wxWindow* other : wxTopLevelWindows)
        if (other != top && other->IsShown() && !other->IsBeingDeleted() && other->GetParent() &&
            wxGetTopLevelParent(other->GetParent()) == top)
            return true;
    return false;
}

// Notes a paint of the window or of any window inside it while it exists.
class PaintWatcher : public wxEventFilter
{
public:
    explicit PaintWatcher(wxWindow* window) : m_window(window) { wxEvtHandler::AddFilter(this); }
    ~PaintWatcher() override { wxEvtHandler::RemoveFilter(this); }
    PaintWatcher(const PaintWatcher&) = delete;
    PaintWatcher& operator=(const PaintWatcher&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        for (auto* shown = dynamic_cast<wxWindow*>(event.GetEventObject()); shown; shown = shown->GetParent())
            if (shown == m_window)
                painted = true;
        return Event_Skip;
    }

    bool painted = false;

private:
    wxWindow* m_window;
};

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
    // A raise over a popup of the window would take the pointer, and so the focus, from the popup;
    // a popup lies on top already, and raising it could cover a list it has dropped.
    if (top && !top->HasFlag(wxPOPUP_WINDOW) && !OwnsShownWindow(top))
        top->Raise();
    // Wait for a paint of the window, or of a window inside it (a frame covered by its panels gets
    // none of its own), after the refresh.
    PaintWatcher paints(window);
    window->Refresh();
    window->Update();
    WaitFor([&paints] { return paints.painted; });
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

wxImage CopyWindowPixels(wxWindow* window)
{
    return CopyWindow(window);
}

wxString ShotPath(const wxString& name)
{
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.RemoveLastDir();
    file.AppendDir("screenshots");
    file.SetFullName(name);
    if (file.GetExt().Lower() != "png")
        file.SetFullName(name + ".png");
    file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return file.GetFullPath();
}

bool SaveShot(const wxImage& image, const wxString& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return image.IsOk() && image.SaveFile(ShotPath(name), wxBITMAP_TYPE_PNG);
}

bool SaveWindowShot(wxWindow* window, const wxString& name)
{
    return SaveShot(GrabWindow(window), name);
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

void ShowOnScreen(wxWindow* window)
{
    window->Show();
    WaitFor([window] { return window->IsShownOnScreen(); });
    WaitUntilLaidOut(window);
}

void CloseTestWindow(wxWindow* window)
{
    window->Hide();
    window->Destroy();
    wxYield();
}
