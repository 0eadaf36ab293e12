#include "ToolkitLayout.h"

#include "DialogDriver.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <sstream>
#include <vector>

namespace
{
std::string Text(const wxRect& rect)
{
    std::ostringstream text;
    text << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    return text.str();
}

// The top-level window: mapped and viewable at the display server, its client area there where wx
// has it (wx's rectangle less the decorations) and allocated at that size. Sets the client area's
// screen origin.
std::string TopLevelMismatch(wxTopLevelWindow* top, wxPoint& origin)
{
    GtkWidget* widget = top->m_widget;
    GdkWindow* shown = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!top->IsShown() || !shown || !gtk_widget_get_mapped(widget))
        return WindowName(top) + " is not mapped";
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(static_cast<Display*>(wxGetX11Display()), gdk_x11_window_get_xid(shown),
                              &attributes) ||
        attributes.map_state != IsViewable)
        return WindowName(top) + " is not viewable at the display server";
    gdk_window_get_origin(shown, &origin.x, &origin.y);
    const wxRect server(origin, wxSize(attributes.width, attributes.height));
    const auto& decorations = top->m_decorSize;
    wxRect expected = top->GetScreenRect();
    expected.x += decorations.left;
    expected.y += decorations.top;
    expected.width -= decorations.left + decorations.right;
    expected.height -= decorations.top + decorations.bottom;
    if (server != expected)
        return WindowName(top) + " lies at " + Text(server) + " at the display server, at " + Text(expected) +
               " in wx";
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    if (allocation.width != server.width || allocation.height != server.height)
        return WindowName(top) + " is allocated " + std::to_string(allocation.width) + "x" +
               std::to_string(allocation.height) + ", shown " + Text(server);
    return std::string();
}

// A window inside the top-level window: shown, mapped and allocated at its wx rectangle, the top-level
// window's client area lying at the screen origin.
std::string ChildMismatch(wxWindow* window, GtkWidget* top, const wxPoint& origin)
{
    GtkWidget* widget = window->m_widget;
    if (!window->IsShown())
        return WindowName(window) + " is hidden";
    if (!widget)
        return std::string();
    if (!gtk_widget_get_mapped(widget))
        return WindowName(window) + " is not mapped";
    int x = 0;
    int y = 0;
    if (!gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return WindowName(window) + " is not placed in its window";
    const wxRect allocated(origin.x + x, origin.y + y, gtk_widget_get_allocated_width(widget),
                           gtk_widget_get_allocated_height(widget));
    // Its rectangle in its parent's client area, the border included (its screen position in wx
    // is that of its client area); a frame's tool bar lies above the client area, where its screen
    // position says.
    wxRect expected(window->GetParent()->ClientToScreen(window->GetPosition()), window->GetSize());
    if (const auto* frame = dynamic_cast<const wxFrame*>(window->GetParent()))
        if (window == frame->GetToolBar())
            expected = window->GetScreenRect();
    if (allocated != expected)
        return WindowName(window) + " is allocated at " + Text(allocated) + ", at " + Text(expected) +
               " in wx";
    return std::string();
}
} // namespace

std::string WindowName(const wxWindow* window)
{
    if (!window)
        return "no window";
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " '" +
           window->GetName().utf8_string() + "'";
}

std::string LayoutMismatch(wxWindow* window)
{
    // The window and those it lies in, from its top-level window down.
    std::vector<wxWindow*> chain;
    for (wxWindow* inside = window; inside; inside = inside->IsTopLevel() ? nullptr : inside->GetParent())
        chain.insert(chain.begin(), inside);
    auto* top = dynamic_cast<wxTopLevelWindow*>(chain.front());
    if (!top)
        return WindowName(window) + " lies in no top-level window";
    wxPoint origin;
    std::string mismatch = TopLevelMismatch(top, origin);
    for (size_t i = 1; i < chain.size() && mismatch.empty(); ++i)
        mismatch = ChildMismatch(chain[i], top->m_widget, origin);
    return mismatch;
}

wxRect WaitUntilLaidOut(wxWindow* window)
{
    const wxWeakRef<wxWindow> alive(window);
    const std::string name = WindowName(window);
    std::string mismatch;
    if (!WaitFor(
            [&]
            {
                mismatch = alive ? LayoutMismatch(alive) : name + " is gone";
                return mismatch.empty();
            }))
        ADD_FAILURE() << "the toolkit did not lay out " << name << " where wx has it: " << mismatch;
    return alive ? alive->GetScreenRect() : wxRect();
}
