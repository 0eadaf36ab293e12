/*
 * Opens an X connection of its own, maps one window on it and asks the server about that window.
 * Nothing reads events in the background: ReadEvents drains what has arrived, and the methods that
 * need fresh state call it first, so a caller waiting for a change has to poll them. Without a
 * display, queries give false or empty results and the other calls do nothing.
 */
#include "gui/ForeignWindow.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace
{
Display* Dpy(void* display)
{
    return static_cast<Display*>(display);
}
} // namespace

ForeignWindow::ForeignWindow(const wxRect& rect)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    m_display = display;
    const int screen = DefaultScreen(display);
    m_window = XCreateSimpleWindow(display, RootWindow(display, screen), rect.x, rect.y, rect.width,
                                   rect.height, 0, BlackPixel(display, screen), WhitePixel(display, screen));
    XSizeHints hints{};
    // USPosition and USSize present the rectangle as the user's choice, which window managers
    // respect more than a program's wish.
    hints.flags = USPosition | PPosition | USSize;
    hints.x = rect.x;
    hints.y = rect.y;
    hints.width = rect.width;
    hints.height = rect.height;
    XSetWMNormalHints(display, m_window, &hints);
    XStoreName(display, m_window, "another program");
    XSelectInput(display, m_window, KeyPressMask | StructureNotifyMask | FocusChangeMask);
    // Above the program's windows, as a window the user brought forward.
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    // Set before mapping, since the window manager reads the initial state when the window is
    // mapped. Format 32 data is passed as longs, which is how Xlib stores an Atom.
    XChangeProperty(display, m_window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&above), 1);
    XMapRaised(display, m_window);
    XSync(display, False);
}

ForeignWindow::~ForeignWindow()
{
    if (!m_display)
        return;
    XDestroyWindow(Dpy(m_display), m_window);
    XCloseDisplay(Dpy(m_display));
}

void ForeignWindow::ReadEvents()
{
    Display* display = Dpy(m_display);
    // XPending sends buffered requests and keeps XNextEvent from blocking on an empty queue.
    while (display && XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            m_mapped = true;
        else if (event.type == KeyPress)
        {
            char text[8] = {};
            KeySym symbol = 0;
            const int count = XLookupString(&event.xkey, text, sizeof text, &symbol, nullptr);
            // XLookupString writes no terminator, so its count sets the length; a press of Shift
            // alone gives 0 and adds nothing.
            m_typed.append(text, static_cast<size_t>(count > 0 ? count : 0));
        }
    }
}

bool ForeignWindow::Shown()
{
    ReadEvents();
    XWindowAttributes attributes{};
    // m_mapped is never cleared, so the current state is asked for too; IsViewable also requires
    // every ancestor to be mapped.
    return m_display && m_mapped && XGetWindowAttributes(Dpy(m_display), m_window, &attributes) &&
           attributes.map_state == IsViewable;
}

bool ForeignWindow::HasKeyboard()
{
    ReadEvents();
    if (!m_display)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(Dpy(m_display), &focus, &revert);
    return focus == m_window;
}

wxRect ForeignWindow::ScreenRect()
{
    if (!m_display)
        return wxRect();
    Display* display = Dpy(m_display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, m_window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes' x and y are relative to the parent, which may be the window manager's frame,
    // so the window's origin is translated to root coordinates.
    XTranslateCoordinates(display, m_window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return wxRect(x, y, attributes.width, attributes.height);
}

std::string ForeignWindow::TakeTyped()
{
    ReadEvents();
    std::string typed;
    typed.swap(m_typed);
    return typed;
}

void ForeignWindow::GrabAndReleaseKeyboard()
{
    if (!m_display)
        return;
    Display* display = Dpy(m_display);
    // The grab and its release make the server send focus events to the window that has the
    // keyboard, though the focus itself stays where it was.
    XGrabKeyboard(display, m_window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(display, False);
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
}
