#pragma once
// The top-level window of another process on the test's X display, seen and closed from outside as
// the window manager would: found by the process id the toolkit puts on it, its pixels read from
// the server, its close asked for with the close protocol.
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct _XDisplay;

namespace testsupport
{
// The 32-bit items of the window's property of that name and type (an X atom, e.g. XA_CARDINAL),
// at most count of them; none when the window lacks it or cannot be read.
std::vector<unsigned long> ReadWindowProperty(_XDisplay* display, unsigned long window, const char* name,
                                              unsigned long type, long count);

// Sends a client message of the type about the window to the target window with the event mask, as
// window managers and pagers do; false when it could not be sent (the window is gone).
bool SendClientMessage(_XDisplay* display, unsigned long target, unsigned long about, const char* type,
                       long mask, std::initializer_list<long> data);

class ProgramWindow
{
public:
    // Opens a connection of its own to the display of DISPLAY.
    explicit ProgramWindow(pid_t pid);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    bool Connected() const { return m_display != nullptr; }
    // Looks for the largest viewable top-level window of the process whose title holds the text (also
    // inside the frame a window manager put it in); true when there is one, which the other calls then
    // use.
    bool Find(const std::string& titlePart);
    std::string Title() const;
    // The X window found, 0 before.
    unsigned long Id() const { return m_window; }
    // The window the found one is transient for (WM_TRANSIENT_FOR); 0 when none.
    unsigned long TransientFor() const;
    // Whether the found window is transient for the whole window group it belongs to: transient for the
    // root window, as window managers read it, with a group of its own program.
    bool IsTransientForItsGroup() const;
    // The leader of the found window's window group (WM_HINTS); 0 when it names none.
    unsigned long GroupLeader() const;
    // The window on screen without its decorations; empty when it cannot be read.
    wxRect ClientRect() const;
    // The window on screen with the decorations its window manager reports for it; false when it
    // reports none (yet), or the window cannot be read.
    bool GetFrameRect(wxRect& rect) const;
    // The window's pixels as the server holds them now; empty when it cannot be read.
    wxImage Grab() const;
    // Sends the close request (WM_DELETE_WINDOW) a window manager sends when the user closes the
    // window; false when it could not be sent.
    bool RequestClose() const;
    // Asks the window manager to move the window's frame to the screen point and to give the window
    // the size without its decorations, as when the user drags the title bar and a corner
    // (_NET_MOVERESIZE_WINDOW); false when the request could not be sent.
    bool PlaceFrame(const wxPoint& point, const wxSize& clientSize) const;
    // Asks the window manager to activate the window, as a task bar does when the user picks it
    // (_NET_ACTIVE_WINDOW); false when the request could not be sent.
    bool Activate() const;
    // Whether the window manager names the window as the active one.
    bool IsActive() const;
    // Presses and releases the key (the name of a key symbol, as "s" or "Escape") through the X
    // server (XTest), with Alt held when asked: it goes to the window with the keyboard focus. False
    // when the server has no such key.
    bool PressKey(const char* key, bool withAlt = false) const;
    // Waits until the program and the window manager have done what they were about with the window:
    // pings the program through it (_NET_WM_PING) as a window manager does, twice, the second once
    // it answered the first, so that it has also done the work it put off until it had nothing else
    // to do; then has the window manager report the window's decorations again, which it does after
    // the requests it had before; then pings the program again, which has then taken in what the
    // window manager did. False when an answer did not come within the time-out. A test whose own
    // process shows the window lets it run meanwhile (wxYield).
    bool WaitForIdle(std::chrono::milliseconds timeout, const std::function<void()>& meanwhile = {}) const;
    // Has the window manager report the decorations of a window of the test's own, which it does
    // after the requests it had before: it has then done what it was asked before. False when it
    // did not answer within the time-out.
    bool WaitForWindowManager(std::chrono::milliseconds timeout,
                              const std::function<void()>& meanwhile = {}) const;

private:
    _XDisplay* m_display = nullptr;
    pid_t m_pid;
    unsigned long m_window = 0;
};
} // namespace testsupport
