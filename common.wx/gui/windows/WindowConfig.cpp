#include "common.wx/gui/windows/WindowConfig.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/StoredPlacement.h"
#include "common.wx/base/system/StoredValues.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>

namespace
{
// The group plus the window's name, or its class name when the name is empty or one of the
// given default names.
wxString GroupPath(const wxString& group, const wxWindow* window, std::initializer_list<const char*> defaults)
{
    wxString name = window->GetName();
    bool replace = name.empty();
    for (const char* standard : defaults)
        replace = replace || name == standard;
    if (replace)
        name = window->GetClassInfo()->GetClassName();
    return group + name;
}

// The configuration with its path at the group, or nullptr.
wxConfigBase* OpenGroup(const wxString& path)
{
    wxConfigBase* config = qzx::GetAppConfig();
    if (config)
        config->SetPath(path);
    return config;
}

wxConfigBase* OpenWindowGroup(const wxWindow* window)
{
    return window ? OpenGroup(WindowConfigPath(window)) : nullptr;
}

template <typename T>
bool WriteEntry(wxWindow* window, const wxString& key, const T& value)
{
    wxConfigBase* config = OpenWindowGroup(window);
    return config && config->Write(key, value);
}

// Where each restored top-level window was last seen on screen as the window manager shows it.
// Once a window closes, the window manager lets it go before it is deleted and the toolkit then
// counts it without its decorations, smaller and at its inside's place: such a window is stored
// where it was last seen. A window is seen only once the display server has mapped it: from its show
// until then the toolkit counts it as on screen, but the window manager has not framed it yet and the
// server shows it where the toolkit asked, at the size of an earlier request. Where the toolkit cannot
// report the mapping, a window is seen once it is on screen. A window that never had decorations (no
// window manager) is seen as it is.
// A window given a place before it was first shown is moved there when the window manager framed
// it elsewhere: the toolkit loses the position of a window it shows before it knows its decorations,
// and may take the place where the window manager framed it for the window's own, less decorations
// it does not know yet. Only its framing counts: a move after it is the user's.
struct SeenPlace
{
    wxRect rect;
    bool seen = false;
    bool decorated = false;
    bool mapped = false;            // by the display server, since the window was last shown
    bool mappingFollowed = true;    // else the window counts as mapped once on screen
    std::optional<wxRect> restored; // given before the window was first shown, and kept up to date
                                    // with the program's moves until it shows
    std::optional<wxRect> placed;   // the same, from the show until the window manager framed it
    bool sized = true;              // whether the size was given too, else the window keeps its own
};

std::map<const wxWindow*, SeenPlace>& SeenPlaces()
{
    static std::map<const wxWindow*, SeenPlace> places;
    return places;
}

void NoteSeenPlace(wxTopLevelWindow* window, bool changed = false)
{
    const auto found = SeenPlaces().find(window);
    if (found == SeenPlaces().end() || window->IsBeingDeleted())
        return;
    SeenPlace& place = found->second;
    if (!IsOnScreenYet(window))
    {
        // Until it is on screen, only the program moves the window. Its size is the one restored: the
        // toolkit may size a window it has not framed yet at 2 x 1 pixels for a while.
        if (place.restored && changed)
            place.restored->SetPosition(window->GetPosition());
        return;
    }
    // Shown but not mapped yet, the toolkit may take the place where the window manager frames the
    // window for its own.
    if (place.mappingFollowed && !place.mapped)
        return;
    const bool decorated = HasReportedDecorations(window);
    if (!decorated && place.decorated)
        return;
    place.decorated = decorated;
    place.rect = GetOuterRect(window);
    place.seen = true;
    // Placed again once framed: the toolkit may have kept the inside's size and grown the window by
    // its decorations, or lost its position. Until the display server shows the window at the
    // toolkit's size, its frame is that of an earlier request (a window shown before its decorations
    // were known is framed at 2 x 1 pixels first): the next change tells.
    if (const auto placed = place.placed;
        placed && decorated && changed && place.rect.GetSize() == window->GetSize())
    {
        place.placed.reset();
        if (place.sized && place.rect != *placed)
            window->CallAfter([window, placed] { PlaceTopLevel(window, *placed); });
        else if (!place.sized && place.rect.GetPosition() != placed->GetPosition())
            window->CallAfter([window, placed] { MoveTopLevel(window, placed->GetPosition()); });
    }
}

void FollowSeenPlace(wxTopLevelWindow* window, bool placed, bool sized)
{
    const auto [place, followed] = SeenPlaces().emplace(window, SeenPlace());
    if (placed && !window->IsShown())
    {
        place->second.restored = window->GetRect();
        place->second.sized = sized;
    }
    if (!followed)
        return;
    // A window followed once it is on screen counts as mapped.
    place->second.mapped = IsOnScreenYet(window);
    const auto noteMapping = [window](bool mapped)
    {
        const auto found = SeenPlaces().find(window);
        if (found == SeenPlaces().end())
            return;
        found->second.mapped = mapped && window->IsShown();
        // Framed and shown where the window manager put it: the toolkit hears of it only where that
        // differs from its own position and size.
        NoteSeenPlace(window, true);
    };
    place->second.mappingFollowed = FollowMapping(window, noteMapping);
    const auto seen = [window](wxEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() == window)
            NoteSeenPlace(window, event.GetEventType() == wxEVT_MOVE || event.GetEventType() == wxEVT_SIZE);
    };
    window->Bind(wxEVT_MOVE, seen);
    window->Bind(wxEVT_SIZE, seen);
    window->Bind(wxEVT_SHOW,
                 [window, seen](wxShowEvent& event)
                 {
                     const auto found = SeenPlaces().find(window);
                     if (event.GetEventObject() == window && found != SeenPlaces().end())
                     {
                         // On screen only once the display server maps the window again.
                         found->second.mapped = false;
                         // The toolkit's position may already be the one the window manager framed
                         // the window at, less the decorations it did not know: the place the program
                         // gave last counts.
                         const std::optional<wxRect> restored = found->second.restored;
                         if (event.IsShown() && restored)
                         {
                             found->second.restored.reset();
                             if (!window->IsMaximized() && !window->IsFullScreen())
                                 found->second.placed = restored;
                         }
                     }
                     seen(event);
                 });
    // The toolkit moves nothing when the window manager only confirms where the window was put.
    window->Bind(wxEVT_CLOSE_WINDOW, seen);
    window->Bind(wxEVT_DESTROY,
                 [window](wxWindowDestroyEvent& event)
                 {
                     event.Skip();
                     if (event.GetEventObject() == window)
                         SeenPlaces().erase(window);
                 });
}

// A top-level window gets the rectangle moved, and shrunk where it is larger, into the work area
// that shows the most of it; another window gets it as it is.
void PlaceRestored(wxWindow* window, const wxRect& rect)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    if (!top)
    {
        window->SetSize(rect);
        return;
    }
    const wxRect area = WorkAreaFor(rect);
    PlaceTopLevel(top, area.IsEmpty() ? rect : FitRectIntoArea(rect, area));
}

void RestoreMaximized(wxWindow* window, wxConfigBase* config)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    wxString state;
    if (top && config->Read(wxS("State"), &state) && state == wxS("maximized"))
        top->Maximize();
}

template <typename GetWidth>
bool SaveColumnWidths(const wxString& path, int columns, GetWidth width)
{
    wxConfigBase* config = OpenGroup(path);
    if (!config)
        return false;
    for (int n = 0; n < columns; ++n)
        config->Write(wxString::Format(wxS("Column%d"), n), static_cast<long>(width(n)));
    return true;
}

template <typename SetWidth>
bool LoadColumnWidths(const wxString& path, int columns, SetWidth setWidth)
{
    wxConfigBase* config = OpenGroup(path);
    if (!config)
        return false;
    // From 0, a hidden column, to a screen's width: a negative width asks the toolkits to compute one.
    for (int n = 0; n < columns; ++n)
    {
        int32_t width = 0;
        if (qzx::ReadStoredInt32(*config, wxString::Format(wxS("Column%d"), n), 0, qzx::kMaxScreenCoordinate,
                                 width))
            setWidth(n, width);
    }
    return true;
}
} // namespace

wxString WindowConfigPath(const wxWindow* window)
{
    return GroupPath(wxS("/LastRun/Wnd"), window, {"frame", "dialog"});
}

wxString GridConfigPath(const wxGrid* grid)
{
    return GroupPath(wxS("/LastRun/Grid"), grid, {"grid"});
}

wxString ListConfigPath(const wxListCtrl* list)
{
    return GroupPath(wxS("/LastRun/List"), list, {"listCtrl"});
}

bool IsRectOnScreen(int x, int y, int width, int height)
{
    const qzx::StoredPlacement placement{x, y, width, height};
    const unsigned count = wxDisplay::GetCount();
    for (unsigned i = 0; i < count; ++i)
    {
        const wxRect area = wxDisplay(i).GetClientArea();
        if (placement.LiesIn(area.x, area.y, area.width, area.height))
            return true;
    }
    return false;
}

bool SaveWindowPlacement(wxWindow* window)
{
    wxConfigBase* config = OpenWindowGroup(window);
    if (!config)
        return false;
    // A shown top-level window is stored where the window manager shows it: the toolkit's own
    // position may be that of the inside when the window was framed after it was placed.
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    wxRect rect = top && top->IsShownOnScreen() ? GetOuterRect(top) : window->GetRect();
    if (top)
    {
        NoteSeenPlace(top);
        // A window closed before it was seen framed is stored where the program placed it.
        if (const auto found = SeenPlaces().find(top); found != SeenPlaces().end() && found->second.seen)
            rect = found->second.rect;
        else if (found != SeenPlaces().end() && found->second.placed)
            rect = *found->second.placed;
    }
    const wxSize size = rect.GetSize();
    const wxPoint position = rect.GetPosition();
    if (IsRectOnScreen(position.x, position.y, size.x, size.y))
    {
        config->Write(wxS("XPosition"), static_cast<long>(position.x));
        config->Write(wxS("YPosition"), static_cast<long>(position.y));
        config->Write(wxS("Width"), static_cast<long>(size.x));
        config->Write(wxS("Height"), static_cast<long>(size.y));
    }
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
    {
        const wxChar* state = top->IsMaximized()    ? wxS("maximized")
                              : top->IsIconized()   ? wxS("iconized")
                              : top->IsFullScreen() ? wxS("fullscreen")
                                                    : wxS("normal");
        config->Write(wxS("State"), wxString(state));
    }
    return true;
}

bool RestoreWindowPlacement(wxWindow* window)
{
    wxConfigBase* config = OpenWindowGroup(window);
    if (!config)
        return false;
    // Never smaller than the window may be: a damaged size leaves the window at its own.
    const wxSize minimum = window->GetMinSize();
    const std::optional<qzx::StoredPlacement> stored =
        qzx::StoredPlacement::Read(*config, minimum.x, minimum.y);
    const bool placed = stored && IsRectOnScreen(stored->x, stored->y, stored->width, stored->height);
    if (placed)
        PlaceRestored(window, wxRect(stored->x, stored->y, stored->width, stored->height));
    RestoreMaximized(window, config);
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
        FollowSeenPlace(top, placed, true);
    return true;
}

bool RestoreWindowPosition(wxWindow* window)
{
    wxConfigBase* config = OpenWindowGroup(window);
    if (!config)
        return false;
    const wxSize size = window->GetSize();
    const std::optional<qzx::StoredPlacement> stored =
        qzx::StoredPlacement::ReadPosition(*config, size.x, size.y);
    const bool placed = stored && IsRectOnScreen(stored->x, stored->y, size.x, size.y);
    if (placed)
        PlaceRestored(window, wxRect(wxPoint(stored->x, stored->y), size));
    RestoreMaximized(window, config);
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
        FollowSeenPlace(top, placed, false);
    return true;
}

bool ReadWindowConfigString(wxWindow* window, const wxString& key, wxString& value)
{
    wxConfigBase* config = OpenWindowGroup(window);
    return config && config->Read(key, &value);
}

bool ReadWindowConfigLong(wxWindow* window, const wxString& key, int32_t& value)
{
    wxConfigBase* config = OpenWindowGroup(window);
    return config && qzx::ReadStoredInt32(*config, key, INT32_MIN, INT32_MAX, value);
}

bool ReadWindowConfigULong(wxWindow* window, const wxString& key, uint32_t& value)
{
    int32_t read;
    if (!ReadWindowConfigLong(window, key, read))
        return false;
    value = static_cast<uint32_t>(read);
    return true;
}

bool ReadWindowConfigInt(wxWindow* window, const wxString& key, int& value)
{
    return ReadWindowConfigInt(window, key, INT32_MIN, INT32_MAX, value);
}

bool ReadWindowConfigInt(wxWindow* window, const wxString& key, int lowest, int highest, int& value)
{
    wxConfigBase* config = OpenWindowGroup(window);
    int32_t read;
    if (!config || !qzx::ReadStoredInt32(*config, key, lowest, highest, read))
        return false;
    value = read;
    return true;
}

bool ReadWindowConfigDouble(wxWindow* window, const wxString& key, double& value)
{
    wxConfigBase* config = OpenWindowGroup(window);
    double read;
    if (!config || !config->Read(key, &read) || std::isnan(read))
        return false;
    value = read;
    return true;
}

bool ReadWindowConfigBool(wxWindow* window, const wxString& key, bool& value)
{
    wxConfigBase* config = OpenWindowGroup(window);
    return config && qzx::ReadStoredBool(*config, key, value);
}

bool WriteWindowConfigString(wxWindow* window, const wxString& key, const wxString& value)
{
    return WriteEntry(window, key, value);
}

bool WriteWindowConfigLong(wxWindow* window, const wxString& key, int32_t value)
{
    return WriteEntry(window, key, static_cast<long>(value));
}

bool WriteWindowConfigInt(wxWindow* window, const wxString& key, int value)
{
    return WriteEntry(window, key, value);
}

bool WriteWindowConfigDouble(wxWindow* window, const wxString& key, double value)
{
    return std::isnan(value) ? DeleteWindowConfigEntry(window, key) : WriteEntry(window, key, value);
}

bool WriteWindowConfigBool(wxWindow* window, const wxString& key, bool value)
{
    return WriteEntry(window, key, value);
}

bool DeleteWindowConfigEntry(wxWindow* window, const wxString& key)
{
    wxConfigBase* config = OpenWindowGroup(window);
    return config && (!config->HasEntry(key) || config->DeleteEntry(key, false));
}

bool SaveGridColumnWidths(wxGrid* grid)
{
    return grid && SaveColumnWidths(GridConfigPath(grid), grid->GetNumberCols(),
                                    [grid](int n) { return grid->GetColSize(n); });
}

bool LoadGridColumnWidths(wxGrid* grid)
{
    return grid && LoadColumnWidths(GridConfigPath(grid), grid->GetNumberCols(),
                                    [grid](int n, int width) { grid->SetColSize(n, width); });
}

bool SaveListColumnWidths(wxListCtrl* list)
{
    return list && SaveColumnWidths(ListConfigPath(list), list->GetColumnCount(),
                                    [list](int n) { return list->GetColumnWidth(n); });
}

bool LoadListColumnWidths(wxListCtrl* list)
{
    return list && LoadColumnWidths(ListConfigPath(list), list->GetColumnCount(),
                                    [list](int n, int width) { list->SetColumnWidth(n, width); });
}
