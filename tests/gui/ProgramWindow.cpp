/*
 * Finds another process's top-level window over an X connection of its own, then reads its state
 * and sends it requests. Find stores the window id that the calls about that window work on, so it
 * comes first; until then they return empty, zero or false. Reads and messages run under an
 * ErrorTrap, because the window can vanish between two requests. Requests meant for the window
 * manager go to the root window through SendClientMessage, and success there means only that the
 * message was sent. WaitForIdle then confirms the effect by chaining pings and a window manager
 * round trip, both of which wait in AwaitEvent.
 */
#include "gui/ProgramWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

namespace testsupport
{
namespace
{
// Errors of requests on windows that may go away at any moment (the program ends, a window is
// destroyed) are noted instead of ending the test process. The handler is process-wide, so it is
// set around each request and the toolkit's own is put back.
class ErrorTrap
{
public:
    // Clears the one flag shared by all traps, so traps must not be nested: an inner one would
    // wipe out a failure the outer one had noted. Methods that call another trapping method do so
    // before opening their own.
    explicit ErrorTrap(Display* display) : m_display(display)
    {
        s_failed = false;
        m_previous = XSetErrorHandler(&ErrorTrap::Note);
    }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits for the server's answers to the requests so far; true when none failed.
    bool Succeeded()
    {
        // X errors arrive asynchronously, so without this round trip a failed request could still
        // look successful. False keeps queued events: a ping reply that is already there must stay
        // for AwaitEvent.
        XSync(m_display, False);
        return !s_failed;
    }

private:
    // Returning is what matters here, as Xlib's default handler would exit the process. Xlib
    // ignores the value.
    static int Note(Display*, XErrorEvent*)
    {
        s_failed = true;
        return 0;
    }

    static bool s_failed;
    Display* m_display;
    XErrorHandler m_previous;
};

bool ErrorTrap::s_failed = false;

// Lets unique_ptr own memory that Xlib allocated and that has to go back through XFree.
struct XFreeDeleter
{
    void operator()(void* data) const
    {
        if (data)
            XFree(data);
    }
};

// A window without the property yields an empty vector and so does not match.
bool HasPid(Display* display, Window window, pid_t pid)
{
    const std::vector<unsigned long> owner =
        ReadWindowProperty(display, window, "_NET_WM_PID", XA_CARDINAL, 1);
    return owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid);
}

std::string WindowTitle(Display* display, Window window)
{
    char* raw = nullptr;
    if (!XFetchName(display, window, &raw) || !raw)
        return {};
    const std::unique_ptr<char, XFreeDeleter> name(raw);
    return name.get();
}

} // namespace

// Sets no trap of its own, so a caller whose window may disappear has to hold one. A property of
// another type comes back with no items and gives an empty result.
std::vector<unsigned long> ReadWindowProperty(Display* display, unsigned long window, const char* name,
                                              unsigned long type, long count)
{
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, count, False, type, &actual,
                           &format, &items, &after, &raw) != Success)
        return {};
    const std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (!data || format != 32)
        return {};
    // Xlib hands out format 32 items as an array of long, 8 bytes each on 64-bit Linux, so reading
    // them as 32-bit integers would give wrong values.
    const auto* values = reinterpret_cast<const unsigned long*>(data.get());
    return std::vector<unsigned long>(values, values + items);
}

// The event is delivered to the target while its window field names the window it is about; the
// two differ for requests to the window manager. At most five values may be passed, the size of
// data.l. Opens its own trap, so callers must not hold one.
bool SendClientMessage(Display* display, unsigned long target, unsigned long about, const char* type,
                       long mask, std::initializer_list<long> data)
{
    ErrorTrap trap(display);
    XEvent event;
    // Items the caller does not give are sent as zero.
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    int n = 0;
    for (const long value : data)
        event.xclient.data.l[n++] = value;
    // The status is zero only when the event could not be encoded. A target that is gone shows up
    // as an X error, which is why the trap is asked as well.
    const Status sent = XSendEvent(display, target, False, mask, &event);
    XFlush(display);
    return trap.Succeeded() && sent != 0;
}

ProgramWindow::ProgramWindow(pid_t pid) : m_display(XOpenDisplay(nullptr)), m_pid(pid) {}

ProgramWindow::~ProgramWindow()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// Starts afresh on each call. A window destroyed during the scan makes the call return false even
// when another one matched, so a caller waiting for a window repeats it. An empty title part
// matches any title.
bool ProgramWindow::Find(const std::string& titlePart)
{
    m_window = 0;
    if (!m_display)
        return false;
    ErrorTrap trap(m_display);
    long largest = 0;
    // The root's children, and theirs: a window manager puts each top-level window into a frame.
    std::vector<Window> candidates;
    // Takes the window by value, because the insertion may reallocate the vector its argument was
    // read from.
    const auto addChildren = [this, &candidates](Window window)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return;
        const std::unique_ptr<Window, XFreeDeleter> owned(children);
        candidates.insert(candidates.end(), children, children + count);
    };
    addChildren(DefaultRootWindow(m_display));
    // The bound is fixed before the loop appends to the same vector. With 3 children of the root,
    // i runs from 0 to 2 while grandchildren are added from index 3 on, and those are not expanded
    // further.
    for (size_t i = 0, top = candidates.size(); i < top; ++i)
        addChildren(candidates[i]);
    for (const Window window : candidates)
    {
        XWindowAttributes attributes;
        if (!HasPid(m_display, window, m_pid) || !XGetWindowAttributes(m_display, window, &attributes) ||
            attributes.map_state != IsViewable ||
            WindowTitle(m_display, window).find(titlePart) == std::string::npos)
            continue;
        // An 800x600 main window (480000) wins over a 300x200 dialog (60000). Of equal areas the
        // first found stays.
        const long area = static_cast<long>(attributes.width) * attributes.height;
        if (area > largest)
        {
            largest = area;
            m_window = window;
        }
    }
    return trap.Succeeded() && m_window != 0;
}

wxRect ProgramWindow::ClientRect() const
{
    if (!m_display || !m_window)
        return {};
    ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be the window manager's
    // frame, so the window's own 0,0 is translated to root coordinates instead.
    if (!XGetWindowAttributes(m_display, m_window, &attributes) ||
        !XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
        return {};
    return trap.Succeeded() ? wxRect(x, y, attributes.width, attributes.height) : wxRect();
}

bool ProgramWindow::GetFrameRect(wxRect& rect) const
{
    // An empty rectangle also covers a missing connection or window, so the display can be used
    // below.
    const wxRect client = ClientRect();
    if (client.IsEmpty())
        return false;
    ErrorTrap trap(m_display);
    // left, right, top, bottom
    const std::vector<unsigned long> sides =
        ReadWindowProperty(m_display, m_window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (!trap.Succeeded() || sides.size() != 4)
        return false;
    // All zero counts as not reported, so a window without decorations gives false too.
    if (sides[0] + sides[1] + sides[2] + sides[3] == 0)
        return false;
    // A client area at 100,100 of 800x600 with sides 1, 1, 30, 1 gives a frame at 99,70 of
    // 802x631.
    rect = wxRect(client.x - int(sides[0]), client.y - int(sides[2]), client.width + int(sides[0] + sides[1]),
                  client.height + int(sides[2] + sides[3]));
    return true;
}

std::string ProgramWindow::Title() const
{
    if (!m_display || !m_window)
        return {};
    ErrorTrap trap(m_display);
    std::string title = WindowTitle(m_display, m_window);
    return trap.Succeeded() ? title : std::string();
}

unsigned long ProgramWindow::TransientFor() const
{
    if (!m_display || !m_window)
        return 0;
    ErrorTrap trap(m_display);
    Window owner = 0;
    if (!XGetTransientForHint(m_display, m_window, &owner))
        owner = 0;
    return trap.Succeeded() ? owner : 0;
}

unsigned long ProgramWindow::GroupLeader() const
{
    if (!m_display || !m_window)
        return 0;
    ErrorTrap trap(m_display);
    XWMHints* hints = XGetWMHints(m_display, m_window);
    // The group field has a meaning only when its flag is set.
    const unsigned long leader = hints && (hints->flags & WindowGroupHint) ? hints->window_group : 0;
    if (hints)
        XFree(hints);
    return trap.Succeeded() ? leader : 0;
}

bool ProgramWindow::IsTransientForItsGroup() const
{
    return m_display && m_window && TransientFor() == DefaultRootWindow(m_display) && GroupLeader() != 0;
}

wxImage ProgramWindow::Grab() const
{
    if (!m_display || !m_window)
        return {};
    ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    // XGetImage fails with an X error on a window that is not viewable, and also when part of it
    // lies off the screen; the trap turns the latter into an empty image.
    if (!XGetWindowAttributes(m_display, m_window, &attributes) || attributes.map_state != IsViewable)
        return {};
    XImage* raw = XGetImage(m_display, m_window, 0, 0, static_cast<unsigned int>(attributes.width),
                            static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (!trap.Succeeded() || !raw)
    {
        if (raw)
            XDestroyImage(raw);
        return {};
    }
    const int width = raw->width;
    const int height = raw->height;
    // Not cleared first, since the loop writes every byte: three per pixel, row by row from the
    // top.
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Scaling by the mask itself needs no shift and works for any channel width. With red
            // mask 0xFF0000, pixel 0x804020 gives 0x800000 * 255 / 0xFF0000 = 128; a full 5-bit
            // channel gives 255.
            const unsigned long pixel = XGetPixel(raw, x, y);
            *out++ = static_cast<unsigned char>((pixel & raw->red_mask) * 255 / raw->red_mask);
            *out++ = static_cast<unsigned char>((pixel & raw->green_mask) * 255 / raw->green_mask);
            *out++ = static_cast<unsigned char>((pixel & raw->blue_mask) * 255 / raw->blue_mask);
        }
    XDestroyImage(raw);
    return image;
}

// With an empty event mask the server delivers the message to the client that created the window.
// True does not mean that the window has closed.
bool ProgramWindow::RequestClose() const
{
    if (!m_display || !m_window)
        return false;
    return SendClientMessage(
        m_display, m_window, m_window, "WM_PROTOCOLS", NoEventMask,
        {static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False)), CurrentTime});
}

bool ProgramWindow::PlaceFrame(const wxPoint& point, const wxSize& clientSize) const
{
    if (!m_display || !m_window)
        return false;
    // The frame's top-left corner (north-west gravity), x, y, width and height given, asked for by the
    // user (source 2).
    constexpr long kNorthWest = 1;
    constexpr long kAllFour = 0xF << 8;
    // The first item becomes 0x2F01: gravity 1, bits 8 to 11 for the four values present, source 2
    // from bit 12.
    constexpr long kFromUser = 2L << 12;
    return SendClientMessage(
        m_display, DefaultRootWindow(m_display), m_window, "_NET_MOVERESIZE_WINDOW",
        SubstructureRedirectMask | SubstructureNotifyMask,
        {kNorthWest | kAllFour | kFromUser, point.x, point.y, clientSize.x, clientSize.y});
}

bool ProgramWindow::Activate() const
{
    if (!m_display || !m_window)
        return false;
    // Asked for by the user through a pager or task bar (source 2), at no particular time.
    constexpr long kFromUser = 2;
    // The last item would name the requester's own active window; 0 stands for none.
    return SendClientMessage(m_display, DefaultRootWindow(m_display), m_window, "_NET_ACTIVE_WINDOW",
                             SubstructureRedirectMask | SubstructureNotifyMask, {kFromUser, CurrentTime, 0});
}

bool ProgramWindow::IsActive() const
{
    if (!m_display || !m_window)
        return false;
    ErrorTrap trap(m_display);
    const std::vector<unsigned long> active =
        ReadWindowProperty(m_display, DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    return trap.Succeeded() && active.size() == 1 && active[0] == m_window;
}

// The key goes to whichever window has the focus, not to the one Find stored, so activate that
// first. Shift is not added: "S" presses the same key as "s".
bool ProgramWindow::PressKey(const char* key, bool withAlt) const
{
    if (!m_display)
        return false;
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(key));
    const KeyCode alt = XKeysymToKeycode(m_display, XK_Alt_L);
    // Checked before anything is sent, so a failure cannot leave Alt held down.
    if (code == 0 || (withAlt && alt == 0))
        return false;
    if (withAlt)
        XTestFakeKeyEvent(m_display, alt, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (withAlt)
        XTestFakeKeyEvent(m_display, alt, False, CurrentTime);
    // Makes sure the server has handled the key events; the program may not have read them yet.
    XSync(m_display, False);
    return true;
}

namespace
{
// Waits until an event of the type for the window comes that matches, polling the connection and
// running meanwhile between polls; false at the deadline.
bool AwaitEvent(Display* display, int type, Window window, std::chrono::steady_clock::time_point deadline,
                const std::function<bool(const XEvent&)>& matches, const std::function<void()>& meanwhile)
{
    while (std::chrono::steady_clock::now() < deadline)
    {
        XEvent event;
        // Takes only events of this type and window off the queue; others stay. One that does not
        // match is dropped, and the next is tried without sleeping.
        if (XCheckTypedWindowEvent(display, window, type, &event))
        {
            if (matches(event))
                return true;
            continue;
        }
        if (meanwhile)
            meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

bool ProgramWindow::WaitForIdle(std::chrono::milliseconds timeout,
                                const std::function<void()>& meanwhile) const
{
    if (!m_display || !m_window)
        return false;
    const Window root = DefaultRootWindow(m_display);
    const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(m_display, "_NET_WM_PING", False);
    // Shared by the three pings, while WaitForWindowManager counts the full time-out from its own
    // start.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    long token = 0;
    // The program answers to the root window, for those that watch its children.
    const auto pingPong = [&]
    {
        // A fresh number per ping keeps a late answer to an earlier one from being taken for this
        // one.
        ++token;
        return SendClientMessage(m_display, m_window, m_window, "WM_PROTOCOLS", NoEventMask,
                                 {static_cast<long>(ping), token, static_cast<long>(m_window)}) &&
               AwaitEvent(
                   m_display, ClientMessage, root, deadline,
                   [&](const XEvent& reply)
                   {
                       // The reply's window field holds the root, so the program's window can be
                       // recognised only by the third item.
                       return reply.xclient.message_type == protocols &&
                              static_cast<Atom>(reply.xclient.data.l[0]) == ping &&
                              reply.xclient.data.l[1] == token &&
                              static_cast<Window>(reply.xclient.data.l[2]) == m_window;
                   },
                   meanwhile);
    };
    // Replies sent to the root reach only clients that selected for them there, so this has to
    // come before the first ping. It is undone afterwards, whatever the outcome.
    XSelectInput(m_display, root, SubstructureNotifyMask);
    const bool idle = pingPong() && pingPong() && WaitForWindowManager(timeout, meanwhile) && pingPong();
    XSelectInput(m_display, root, NoEventMask);
    return idle;
}

bool ProgramWindow::WaitForWindowManager(std::chrono::milliseconds timeout,
                                         const std::function<void()>& meanwhile) const
{
    if (!m_display)
        return false;
    const Window root = DefaultRootWindow(m_display);
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    // A window of the test's own, never shown.
    const Window probe = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 0, 0);
    // Selected before the request, or the answer could come unnoticed. The window manager answers
    // by setting the property on the probe; as the probe is new, no older notice can be mistaken
    // for it. Without a window manager the wait runs to its deadline.
    XSelectInput(m_display, probe, PropertyChangeMask);
    const bool answered =
        SendClientMessage(m_display, root, probe, "_NET_REQUEST_FRAME_EXTENTS",
                          SubstructureRedirectMask | SubstructureNotifyMask, {}) &&
        AwaitEvent(
            m_display, PropertyNotify, probe, std::chrono::steady_clock::now() + timeout,
            [&](const XEvent& notice) { return notice.xproperty.atom == extents; }, meanwhile);
    XDestroyWindow(m_display, probe);
    XFlush(m_display);
    return answered;
}
} // namespace testsupport
