/*
 * Turns wx windows and GTK widgets into rectangles and points on the X screen, and asks the X
 * server what lies over such a point. A caller takes an area, picks a point in it and has
 * Uncovered confirm that its window is on top there. An empty rectangle or window 0 means that
 * there is nothing to aim at, and has to be tested before use. Nothing is kept between calls, so
 * an answer holds only until a window moves.
 */
#include "ScreenAreas.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

namespace randominput
{
std::string PointText(const wxPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

wxRect TopArea(wxTopLevelWindow* top)
{
    // The top level must be realized, as its GDK window is used without a test.
    GdkWindow* window = gtk_widget_get_window(top->GetHandle());
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    return wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
}

wxRect ShownArea(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    if (!top)
        return wxRect();
    // A window at x 90 and 50 wide, in a top level that ends at 100, gives a strip 10 wide. Only
    // the top level cuts it, not a scrolled parent in between.
    return wxRect(window->GetScreenPosition(), window->GetSize()).Intersect(TopArea(top));
}

wxRect WidgetArea(GtkWidget* widget)
{
    if (!widget || !gtk_widget_get_mapped(widget) || !gtk_widget_is_visible(widget))
        return wxRect();
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    int x = 0;
    int y = 0;
    if (!window || !gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return wxRect();
    // Only the allocation's size is used; its position need not be relative to the top level, so
    // the translated coordinates replace it.
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return wxRect(originX + x, originY + y, allocation.width, allocation.height);
}

wxRect VerticalScrollBarArea(wxWindow* window)
{
    auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return wxRect();
    return WidgetArea(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget)));
}

wxRect ScreenArea()
{
    return wxRect(wxPoint(0, 0), wxGetDisplaySize());
}

wxPoint PointIn(const wxRect& whole, uint64_t bits)
{
    const wxRect onScreen = whole.Intersect(ScreenArea());
    const wxRect& area = onScreen.IsEmpty() ? whole : onScreen;
    // For an area at x 10 and 100 wide, 96 pixels remain between the margins; bits of 200 leave 8,
    // giving 10 + 2 + 8 = 20. The lower limit of 1 keeps an empty area from a division by 0.
    const int marginX = area.width > 8 ? 2 : 0;
    const int marginY = area.height > 8 ? 2 : 0;
    const int width = std::max(1, area.width - 2 * marginX);
    const int height = std::max(1, area.height - 2 * marginY);
    return wxPoint(area.x + marginX + static_cast<int>(bits % static_cast<uint64_t>(width)),
                   area.y + marginY + static_cast<int>((bits >> 20) % static_cast<uint64_t>(height)));
}

unsigned long XWindowOf(wxTopLevelWindow* top)
{
    GdkWindow* window = top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    return window ? GDK_WINDOW_XID(window) : 0;
}

unsigned long TopmostAt(const wxPoint& point)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window root = DefaultRootWindow(display);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, root, root, point.x, point.y, &x, &y, &child);
    return child;
}

unsigned long TopLevelOnScreen(unsigned long window)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window root = DefaultRootWindow(display);
    // Climbs until the parent is the root. The root itself has no parent, so starting there ends
    // the loop with 0.
    while (window)
    {
        Window rootOf = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootOf, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

bool Uncovered(wxWindow* window, const wxPoint& point)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    const unsigned long own = top ? TopLevelOnScreen(XWindowOf(top)) : 0;
    // Both sides are direct children of the root, so a window manager's frame is compared with a
    // frame. Testing own first keeps two zeros from counting as a match.
    return own && TopmostAt(point) == own;
}

bool PointerOver(wxWindow* window)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* under = pointer ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    GdkWindow* own = window->GTKGetDrawingWindow();
    if (!own && window->m_widget)
        own = gtk_widget_get_window(window->m_widget);
    // The window under the pointer may be a child of the wanted one, hence the walk up through its
    // parents. It is null when the pointer is over none of the program's windows.
    for (GdkWindow* at = under; at; at = gdk_window_get_parent(at))
        if (at == own)
            return true;
    return false;
}
} // namespace randominput
