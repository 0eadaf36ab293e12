#include "common.wx/gui/windows/WindowFunctions.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/system/WxInternalsVersion.h"
#include "common.wx/gui/windows/TextSizerWrapper.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <map>

// The decorations of a top-level window are read from wxGTK's own record of them (m_decorSize) and
// handed back to it (GTKUpdateDecorSize), as wxWidgets 3.2 keeps them.
static_assert(
    kWxInternalsAsWritten,
    "written against wxWidgets 3.2's wxTopLevelWindowGTK: check m_decorSize and GTKUpdateDecorSize");

namespace
{
// Gives the top-level window that outer size through its client size. Before the window manager has
// reported a window's decorations (for the first window of its kind, and again after such a window
// was closed), wxGTK shows a window given an outer size with its client smaller by the decorations,
// below what its sizer needs; a client size stays as it was set.
void SetOuterSize(wxTopLevelWindow* window, const wxSize& size)
{
    const wxSize decorations = window->GetSize() - window->GetClientSize();
    window->SetClientSize(size - decorations);
}

// Work area of the display the window is on; false when it is on none.
bool GetDisplayArea(const wxWindow* window, wxRect& area)
{
    const int index = wxDisplay::GetFromWindow(window);
    if (index == wxNOT_FOUND)
        return false;
    area = wxDisplay(static_cast<unsigned>(index)).GetClientArea();
    return true;
}

// Moves a window so that its screen rectangle starts at the given screen point.
void MoveToScreenPoint(wxWindow* window, const wxPoint& target)
{
    const wxPoint offset = target - window->GetScreenPosition();
    if (offset != wxPoint(0, 0))
        window->Move(window->GetPosition() + offset);
}

#ifdef __WXGTK__
// GdkRectangle.
struct ToolkitRectangle
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The toolkit's own window of the window's widget (a GdkWindow*); none before it is realized.
void* ToolkitWindowOf(const wxWindow* window)
{
    using Get = void* (*)(void*);
    static const auto get = ToolkitFunctions::Find<Get>(ToolkitFunctions::kWidgetGetWindow);
    return get && window->m_widget ? get(window->m_widget) : nullptr;
}

// The function a top-level window's mapping is reported to, freed with the toolkit's signal handler.
using MappingCall = std::function<void(bool)>;

// The handler of the toolkit's "map-event" (true) or "unmap-event" (false) of a window's widget.
template <bool kMapped>
int ReportMapping(void* /*widget*/, void* /*event*/, void* call)
{
    (*static_cast<MappingCall*>(call))(kMapped);
    return 0; // the toolkit and wxWidgets take the event too
}

void FreeMappingCall(void* call, void* /*closure*/)
{
    delete static_cast<MappingCall*>(call);
}

// A top-level window the window manager framed, as the display server shows it.
bool IsFramedOnScreen(const wxTopLevelWindow* window)
{
    return IsOnScreenYet(window) && HasReportedDecorations(window) && !window->IsMaximized() &&
           !window->IsFullScreen();
}
#endif
} // namespace

void SetAppIcon(wxTopLevelWindow* window)
{
    if (!window)
        return;
    const wxString path = GetResourceFilePath("app.ico");
    if (!wxFileName::FileExists(path))
        return;
    // The icon of the last file read, shared by every window that shows it; never freed, so that
    // nothing of the toolkit is released after it has shut down.
    static wxString loadedPath;
    static wxIcon& loadedIcon = *new wxIcon;
    if (path != loadedPath || !loadedIcon.IsOk())
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
            wxImage::AddHandler(new wxICOHandler);
        wxLogNull quiet;
        wxImage image;
        if (!image.LoadFile(path, wxBITMAP_TYPE_ICO) || !image.IsOk())
            return;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        if (!icon.IsOk())
            return;
        loadedPath = path;
        loadedIcon = icon;
    }
    window->SetIcon(loadedIcon);
}

wxWindow* FindTopLevelParent(wxWindow* window)
{
    while (window && !window->IsTopLevel())
        window = window->GetParent();
    return window;
}

wxWindow* FindOutermostTopLevel(wxWindow* window)
{
    wxWindow* top = FindTopLevelParent(window);
    while (top && top->GetParent())
    {
        wxWindow* outer = FindTopLevelParent(top->GetParent());
        if (!outer)
            break;
        top = outer;
    }
    return top;
}

wxSize GetTextExtentSize(wxWindow* window, const wxString& text)
{
    if (!window)
        return wxSize(0, 0);
    return window->GetTextExtent(text);
}

void FitWidthToTitle(wxTopLevelWindow* window)
{
    if (!window)
        return;
    int wanted = GetTextExtentSize(window, window->GetTitle()).x + 150;
    // No wider than the screen: a window not yet placed counts as on the first display.
    wxRect area;
    if (GetDisplayArea(window, area) ||
        (wxDisplay::GetCount() > 0 && (area = wxDisplay(0u).GetClientArea(), true)))
        wanted = std::min(wanted, area.width);
    const wxSize size = window->GetSize();
    if (size.x >= wanted)
        return;
    // Also as the least width: the toolkit may show the window at its contents' size once.
    window->SetMinSize(wxSize(wanted, window->GetMinSize().y));
    SetOuterSize(window, wxSize(wanted, size.y));
}

void WidenDialog(wxDialog* dialog)
{
    if (!dialog)
        return;
    const wxSize old = dialog->GetSize();
    int width = old.x;
    int height = old.y;
    const int target = height * 3 / 2;
    if (width < target)
        width = (width + target) / 2;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width != old.x || height != old.y)
        SetOuterSize(dialog, wxSize(width, height));
}

wxSize GetToolkitMinSize(const wxWindow* window)
{
#ifdef __WXGTK__
    return window ? GetToolkitWidgetMinSize(window->m_widget) : wxSize(0, 0);
#else
    wxUnusedVar(window);
    return wxSize(0, 0);
#endif
}

wxSize GetToolkitWidgetMinSize(void* widget)
{
    wxSize size(0, 0);
#ifdef __WXGTK__
    using Measure = void (*)(void*, int*, int*);
    static const auto width = ToolkitFunctions::Find<Measure>(ToolkitFunctions::kWidgetGetPreferredWidth);
    static const auto height = ToolkitFunctions::Find<Measure>(ToolkitFunctions::kWidgetGetPreferredHeight);
    if (widget && width && height)
    {
        width(widget, &size.x, nullptr);
        height(widget, &size.y, nullptr);
    }
#else
    wxUnusedVar(widget);
#endif
    return size;
}

void FitChoiceListToToolkit(wxDialog* dialog)
{
    if (!dialog || !dialog->GetSizer())
        return;
    wxListBox* list = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (!list)
            list = dynamic_cast<wxListBox*>(child);
    if (!list)
        return;
    wxSize room = list->GetMinSize();
    room.IncTo(list->GetBestSize());
    room.IncTo(GetToolkitMinSize(list));
    list->SetMinSize(room);
    dialog->GetSizer()->SetSizeHints(dialog);
}

wxPoint SuggestDialogPosition(wxWindow* parent)
{
    wxRect area;
    if (!parent || !GetDisplayArea(parent, area))
        return wxDefaultPosition;
    const wxRect rect = parent->GetScreenRect();
    int x = std::max(rect.x + rect.width / 2 - 100, rect.x + 20);
    int y = std::max(rect.y + rect.height / 2 - 100, rect.y + 20);
    if (area.width < 100 || area.height < 100)
        return wxDefaultPosition;
    x = std::max(x, area.x);
    y = std::max(y, area.y);
    x = std::min(x, area.x + (area.width - 100) - 1);
    y = std::min(y, area.y + (area.height - 100) - 1);
    return wxPoint(x, y);
}

void PositionDialogOverParent(wxDialog* dialog)
{
    if (!dialog)
        return;
    wxWindow* parent = dialog->GetParent();
    const wxPoint suggested = SuggestDialogPosition(parent);
    wxRect area;
    if (suggested == wxDefaultPosition || !GetDisplayArea(parent, area))
        return;
    const wxSize size = dialog->GetSize();
    const int right = area.x + area.width - 50 - 1;
    const int bottom = area.y + area.height - 50 - 1;
    int x = suggested.x;
    int y = suggested.y;
    if (x + size.x > right)
        x = right - size.x;
    if (y + size.y > bottom)
        y = bottom - size.y;
    dialog->Move(x, y);
    KeepPlaceAtFirstShow(dialog);
}

void KeepPlaceAtFirstShow(wxTopLevelWindow* window)
{
    if (!window || window->IsShown())
        return;
    // The place last given before the show counts, when a window is placed more than once.
    static std::map<const wxTopLevelWindow*, wxRect> places;
    const bool watched = places.count(window) > 0;
    places[window] = wxRect(window->GetPosition(), window->GetClientSize());
    if (watched)
        return;
    window->Bind(wxEVT_SHOW,
                 [window](wxShowEvent& event)
                 {
                     event.Skip();
                     const auto found = places.find(window);
                     if (found == places.end() || event.GetEventObject() != window || !event.IsShown())
                         return;
                     const wxRect place = found->second;
                     places.erase(found);
                     // On the way that loses them, the show comes before the window is mapped; the
                     // size was taken as if the window had no decorations.
                     if (window->GetClientSize() != place.GetSize())
                         window->SetClientSize(place.GetSize());
                     if (window->GetPosition() != place.GetPosition())
                         window->Move(place.GetPosition());
                 });
    window->Bind(wxEVT_DESTROY,
                 [window](wxWindowDestroyEvent& event)
                 {
                     event.Skip();
                     if (event.GetEventObject() == window)
                         places.erase(window);
                 });
}

void CloseOnEscape(wxDialog* dialog)
{
    if (!dialog)
        return;
    dialog->Bind(wxEVT_CHAR_HOOK,
                 [dialog](wxKeyEvent& event)
                 {
                     if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
                         dialog->Close();
                     else
                         event.Skip();
                 });
}

void ReturnOnListsPressesDefault(wxDialog* dialog)
{
    if (!dialog)
        return;
    dialog->Bind(wxEVT_CHAR_HOOK,
                 [dialog](wxKeyEvent& event)
                 {
                     const int key = event.GetKeyCode();
                     auto* button = dynamic_cast<wxButton*>(dialog->GetDefaultItem());
                     // A list's button is a part of the toolkit's own, which wx does not see as a
                     // window with the focus.
                     wxWindow* focus = wxWindow::FindFocus();
                     bool onList = !focus;
                     for (wxWindow* w = focus; w && w != dialog && !onList; w = w->GetParent())
                         onList = dynamic_cast<wxComboBox*>(w) || dynamic_cast<wxChoice*>(w);
                     if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) &&
                         event.GetModifiers() == wxMOD_NONE && onList && button && button->IsEnabled())
                     {
                         wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                         click.SetEventObject(button);
                         button->GetEventHandler()->ProcessEvent(click);
                     }
                     else
                         event.Skip();
                 });
}

void EndChoiceOnce(wxDialog* dialog)
{
    if (!dialog)
        return;
    const auto whileModal = [dialog](wxCommandEvent& event)
    {
        if (dialog->IsModal())
            event.Skip();
    };
    dialog->Bind(wxEVT_LISTBOX_DCLICK, whileModal);
    dialog->Bind(wxEVT_BUTTON, whileModal, wxID_OK);
}

void MoveIntoDisplay(wxWindow* popup)
{
    if (!popup)
        return;
    const unsigned count = wxDisplay::GetCount();
    if (count == 0)
        return;
    const wxRect start = popup->GetScreenRect();
    for (unsigned i = 0; i < count; ++i)
    {
        const wxRect area = wxDisplay(i).GetClientArea();
        if (area.Contains(start))
            return;
        if (!area.Intersects(start))
            continue;
        wxRect rect = popup->GetScreenRect();
        if (rect.GetRight() > area.GetRight())
            MoveToScreenPoint(popup, wxPoint(area.GetRight() - rect.width + 1, rect.y));
        rect = popup->GetScreenRect();
        if (rect.GetBottom() > area.GetBottom())
            MoveToScreenPoint(popup, wxPoint(rect.x, area.GetBottom() - rect.height + 1));
        rect = popup->GetScreenRect();
        if (rect.x < area.x)
            MoveToScreenPoint(popup, wxPoint(area.x, rect.y));
        rect = popup->GetScreenRect();
        if (rect.y < area.y)
            MoveToScreenPoint(popup, wxPoint(rect.x, area.y));
        return;
    }
    const wxRect first = wxDisplay(0u).GetClientArea();
    MoveToScreenPoint(popup, first.GetTopLeft() + wxPoint(10, 10));
}

wxRect WorkAreaFor(const wxRect& rect)
{
    const unsigned count = wxDisplay::GetCount();
    wxRect best;
    long bestShare = -1;
    long bestDistance = -1;
    for (unsigned i = 0; i < count; ++i)
    {
        const wxRect area = wxDisplay(i).GetClientArea();
        const wxRect common = area.Intersect(rect);
        const long share = common.IsEmpty() ? 0 : long(common.width) * common.height;
        // How far the rectangle's centre lies outside the area, for a rectangle on no display.
        const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
        const long dx = std::max({area.x - centre.x, centre.x - area.GetRight(), 0});
        const long dy = std::max({area.y - centre.y, centre.y - area.GetBottom(), 0});
        const long distance = dx * dx + dy * dy;
        if (share > bestShare || (share == bestShare && share == 0 && distance < bestDistance))
        {
            best = area;
            bestShare = share;
            bestDistance = distance;
        }
    }
    return best;
}

wxRect FitRectIntoArea(const wxRect& rect, const wxRect& area)
{
    wxRect fitted(rect.GetPosition(),
                  wxSize(std::min(rect.width, area.width), std::min(rect.height, area.height)));
    fitted.x = std::max(std::min(fitted.x, area.GetRight() + 1 - fitted.width), area.x);
    fitted.y = std::max(std::min(fitted.y, area.GetBottom() + 1 - fitted.height), area.y);
    return fitted;
}

bool IsOnScreenYet(const wxWindow* window)
{
    if (!window || !window->IsShownOnScreen())
        return false;
#ifdef __WXGTK__
    // Shown, a window is on screen only once the toolkit mapped it: it may wait for the window
    // manager's report of its decorations first.
    using Mapped = int (*)(void*);
    static const auto mapped = ToolkitFunctions::Find<Mapped>(ToolkitFunctions::kWidgetGetMapped);
    return !mapped || !window->m_widget || mapped(window->m_widget);
#else
    return true;
#endif
}

bool FollowMapping(wxTopLevelWindow* window, const std::function<void(bool mapped)>& call)
{
#ifdef __WXGTK__
    using Connect = unsigned long (*)(void*, const char*, void*, void*, void (*)(void*, void*), int);
    using Disconnect = void (*)(void*, unsigned long);
    const auto connect = ToolkitFunctions::Find<Connect>(ToolkitFunctions::kSignalConnectData);
    const auto disconnect = ToolkitFunctions::Find<Disconnect>(ToolkitFunctions::kSignalHandlerDisconnect);
    if (!window || !window->m_widget || !call || !connect || !disconnect)
        return false;
    void* widget = window->m_widget;
    const unsigned long mapped = connect(widget, "map-event", reinterpret_cast<void*>(&ReportMapping<true>),
                                         new MappingCall(call), &FreeMappingCall, 0);
    const unsigned long unmapped =
        connect(widget, "unmap-event", reinterpret_cast<void*>(&ReportMapping<false>), new MappingCall(call),
                &FreeMappingCall, 0);
    // The widget outlives the window's destroy event.
    window->Bind(wxEVT_DESTROY,
                 [window, widget, mapped, unmapped, disconnect](wxWindowDestroyEvent& event)
                 {
                     event.Skip();
                     if (event.GetEventObject() != window)
                         return;
                     disconnect(widget, mapped);
                     disconnect(widget, unmapped);
                 });
    return true;
#else
    wxUnusedVar(window);
    wxUnusedVar(call);
    return false;
#endif
}

void LeaveModalGrabGroup(wxTopLevelWindow* window)
{
#ifdef __WXGTK__
    // The window keeps a reference to its group.
    using NewGroup = void* (*)();
    using AddWindow = void (*)(void*, void*);
    using Unref = void (*)(void*);
    static const auto newGroup = ToolkitFunctions::Find<NewGroup>(ToolkitFunctions::kWindowGroupNew);
    static const auto addWindow = ToolkitFunctions::Find<AddWindow>(ToolkitFunctions::kWindowGroupAddWindow);
    static const auto unref = ToolkitFunctions::Find<Unref>(ToolkitFunctions::kObjectUnref);
    if (!window || !window->m_widget || !newGroup || !addWindow || !unref)
        return;
    void* group = newGroup();
    addWindow(group, window->m_widget);
    unref(group);
#else
    wxUnusedVar(window);
#endif
}

bool IsModalDialogOpen()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (const auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return true;
    return false;
}

#ifdef __WXGTK__
namespace
{
void SetPointerThrough(wxWindow* window)
{
    using SetPassThrough = void (*)(void*, int);
    static const auto setPassThrough =
        ToolkitFunctions::Find<SetPassThrough>(ToolkitFunctions::kGdkWindowSetPassThrough);
    if (!setPassThrough)
        return;
    if (void* outer = ToolkitWindowOf(window))
        setPassThrough(outer, 1);
    if (void* drawing = window->GTKGetDrawingWindow())
        setPassThrough(drawing, 1);
}
} // namespace
#endif

void LetPointerThrough(wxWindow* window)
{
#ifdef __WXGTK__
    if (!window)
        return;
    SetPointerThrough(window);
    // The toolkit's windows come with the realization, and new ones with each realization again.
    window->Bind(wxEVT_CREATE,
                 [window](wxWindowCreateEvent& event)
                 {
                     if (event.GetEventObject() == window)
                         SetPointerThrough(window);
                     event.Skip();
                 });
#else
    wxUnusedVar(window);
#endif
}

wxRect GetOuterRect(const wxTopLevelWindow* window)
{
    if (!window)
        return wxRect();
    wxRect rect = window->GetRect();
#ifdef __WXGTK__
    // A framed window: where the display server shows the window manager's frame. The toolkit's own
    // size is the one it last asked for, which the window manager may not have given.
    using FrameExtents = void (*)(void*, ToolkitRectangle*);
    static const auto frameExtents =
        ToolkitFunctions::Find<FrameExtents>(ToolkitFunctions::kGdkWindowGetFrameExtents);
    void* shown = IsFramedOnScreen(window) && frameExtents ? ToolkitWindowOf(window) : nullptr;
    if (ToolkitRectangle frame; shown && (frameExtents(shown, &frame), frame.width > 0 && frame.height > 0))
        return wxRect(frame.x, frame.y, frame.width, frame.height);
    // The menu bar starts at the top-left corner of the window inside its decorations.
    const auto* frame = dynamic_cast<const wxFrame*>(window);
    const wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (IsOnScreenYet(bar))
        rect.SetPosition(bar->GetScreenPosition() -
                         wxPoint(window->m_decorSize.left, window->m_decorSize.top));
#endif
    return rect;
}

bool HasReportedDecorations(const wxTopLevelWindow* window)
{
    if (!window)
        return false;
#ifdef __WXGTK__
    const auto& decorations = window->m_decorSize;
    return decorations.left > 0 || decorations.right > 0 || decorations.top > 0 || decorations.bottom > 0;
#else
    return true;
#endif
}

bool IsShowHeldBack(const wxTopLevelWindow* window)
{
    return window && !window->IsShown() && !HasReportedDecorations(window);
}

void PlaceTopLevel(wxTopLevelWindow* window, const wxRect& rect)
{
    if (!window)
        return;
    if (!window->IsShown() && window->GetPosition() == rect.GetPosition())
        window->Move(rect.x + 1, rect.y);
    window->SetSize(rect);
#ifdef __WXGTK__
    // The toolkit passes a place and a size on only where they differ from those it holds, which
    // are those it asked for last, not those the window manager gave: a framed window is placed
    // at the display server too, at the size the toolkit took (not below its least size).
    using MoveResize = void (*)(void*, int, int, int, int);
    static const auto moveResize = ToolkitFunctions::Find<MoveResize>(ToolkitFunctions::kGdkWindowMoveResize);
    if (void* shown = IsFramedOnScreen(window) && moveResize ? ToolkitWindowOf(window) : nullptr)
    {
        const auto& decorations = window->m_decorSize;
        const wxSize size = window->GetSize();
        moveResize(shown, rect.x, rect.y, size.x - decorations.left - decorations.right,
                   size.y - decorations.top - decorations.bottom);
    }
#endif
}

void MoveTopLevel(wxTopLevelWindow* window, const wxPoint& position)
{
    if (!window)
        return;
    window->Move(position);
#ifdef __WXGTK__
    // As in PlaceTopLevel, for the position alone.
    using Move = void (*)(void*, int, int);
    static const auto move = ToolkitFunctions::Find<Move>(ToolkitFunctions::kGdkWindowMove);
    if (void* shown = IsFramedOnScreen(window) && move ? ToolkitWindowOf(window) : nullptr)
        move(shown, position.x, position.y);
#endif
}

void AssumeDecorationsOf(wxTopLevelWindow* window)
{
#ifdef __WXGTK__
    // wxGTK keeps what it assumes for new windows in a cache that each report of a window's
    // decorations fills; reporting this window's own ones again fills it with them.
    if (window && window->IsShownOnScreen() && !window->IsMaximized() && !window->IsFullScreen() &&
        window->m_decorSize.top > 0)
        window->GTKUpdateDecorSize(window->m_decorSize);
#else
    wxUnusedVar(window);
#endif
}

void KeepInWorkArea(wxTopLevelWindow* window)
{
    if (!window || window->IsMaximized() || window->IsFullScreen())
        return;
    const wxRect rect = window->GetRect();
    // The rectangle the window takes on screen: until the window manager frames it, the toolkit
    // counts the decorations it assumes for every window, those of one with a resize border. A window
    // without one has no resize handle below: its lower border is as thin as the side ones.
    int unframed = 0;
#ifdef __WXGTK__
    const auto& decorations = window->m_decorSize;
    if (!window->HasFlag(wxRESIZE_BORDER) && !IsOnScreenYet(window))
        unframed = std::max(0, decorations.bottom - std::max(decorations.left, decorations.right));
#endif
    const wxRect shown(rect.GetPosition(), wxSize(rect.width, rect.height - unframed));
    const wxRect area = WorkAreaFor(shown);
    if (area.IsEmpty() || area.Contains(shown))
        return;
    wxRect fitted = FitRectIntoArea(shown, area);
    fitted.height += unframed;
    // A window that cannot be as small as the area keeps its top-left corner in it.
    wxSize size = fitted.GetSize();
    size.IncTo(window->GetMinSize());
    fitted.SetSize(size);
    if (fitted != rect)
        window->SetSize(fitted);
}

bool NavigateOnKey(const wxKeyEvent& event, wxWindow* window)
{
    if (!window)
        return false;
    bool forward = true;
    bool fromTab = false;
    switch (event.GetKeyCode())
    {
    case WXK_UP:
        forward = false;
        break;
    case WXK_DOWN:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        break;
    case WXK_TAB:
        fromTab = true;
        forward = !event.ShiftDown();
        break;
    default:
        return false;
    }
    if (wxWindow* parent = window->GetParent())
    {
        wxNavigationKeyEvent navigation;
        navigation.SetDirection(forward);
        navigation.SetFromTab(fromTab);
        navigation.SetCurrentFocus(window);
        navigation.SetEventObject(window);
        parent->GetEventHandler()->QueueEvent(navigation.Clone());
    }
    return true;
}

wxSizerItem* AddControlToSizer(wxSizer* sizer, wxWindow* control, int minWidth, int minHeight, int flags)
{
    if (!sizer || !control)
        return nullptr;
    wxSizerItem* item = sizer->Add(control, 0, flags, 5);
    if (item)
        item->SetMinSize(minWidth, minHeight);
    return item;
}

namespace
{
int TextSizerWidth()
{
    if (wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA)
        return wxSystemSettings::GetMetric(wxSYS_SCREEN_X) - 25;
    return -1;
}

wxString TextSizerText(const wxString& message)
{
    wxString text = message;
    text.Replace("&", "&&");
    return text;
}
} // namespace

wxBoxSizer* CreateTextSizer(wxWindow* window, const wxString& message)
{
    return qzx::TextSizerWrapper(window).CreateSizer(TextSizerText(message), TextSizerWidth());
}

wxBoxSizer* CreateTextSizer(wxWindow* window, const wxString& message, int widthMax)
{
    const int screen = TextSizerWidth();
    return qzx::TextSizerWrapper(window).CreateSizer(TextSizerText(message),
                                                     screen < 0 ? widthMax : std::min(screen, widthMax));
}

bool UpdateTextSizer(wxSizer* sizer, wxWindow* window, const wxString& message)
{
    return qzx::TextSizerWrapper(window).UpdateSizer(sizer, TextSizerText(message), TextSizerWidth());
}

void FocusInItsWindow(wxWindow* window)
{
    if (!window)
        return;
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
#ifdef __WXGTK__
    using GrabFocus = void (*)(void*);
    static const auto grab = ToolkitFunctions::Find<GrabFocus>(ToolkitFunctions::kWidgetGrabFocus);
    void* widget = window->m_wxwindow ? window->m_wxwindow : window->m_widget;
    if (top && !top->IsActive() && grab && widget)
    {
        grab(widget);
        return;
    }
#endif
    if (!top || top->IsActive())
        window->SetFocus();
}

void FocusTopLevel(wxWindow* top)
{
    if (!top)
        return;
#ifdef __WXGTK__
    using GetFocus = void* (*)(void*);
    static const auto focusOf = ToolkitFunctions::Find<GetFocus>(ToolkitFunctions::kWindowGetFocus);
    // Focusing the window itself would move its focus on to the next control.
    if (top->IsTopLevel() && top->GetHandle() && focusOf && focusOf(top->GetHandle()))
        return;
#endif
    top->SetFocus();
}

bool IsButtonPress(wxEventType type)
{
    return type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN || type == wxEVT_LEFT_DCLICK ||
           type == wxEVT_MIDDLE_DCLICK || type == wxEVT_RIGHT_DCLICK || type == wxEVT_AUX1_DCLICK ||
           type == wxEVT_AUX2_DCLICK;
}
