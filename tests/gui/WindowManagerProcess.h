#pragma once
// A window manager (openbox) on the test's display, as a user's desktop has one: it frames top-level
// windows with decorations of its own, reports their size (_NET_FRAME_EXTENTS) and places the
// windows. The toolkit learns each window's decorations only after the window manager has framed it.
#include <wx/gdicmn.h>

#include <sys/types.h>

#include <functional>
#include <string>

class wxTopLevelWindow;

namespace testsupport
{
class WindowManagerProcess
{
public:
    // Starts openbox on the display of DISPLAY and waits (bounded) until it manages the screen; with
    // the configuration file given, or else the system's.
    explicit WindowManagerProcess(const std::string& configFile = std::string());
    // A desktop whose panel takes the rows along the screen's lower edge: the window manager keeps them
    // free (its margins), and the work area it announces (_NET_WORKAREA) ends above them.
    struct Panel
    {
        int bottom = 0;
    };
    // Starts openbox with the system's configuration and the panel's margin.
    explicit WindowManagerProcess(Panel panel);
    // Stops it; the windows it framed stay where they are.
    ~WindowManagerProcess();
    WindowManagerProcess(const WindowManagerProcess&) = delete;
    WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;

    // True once openbox manages the screen; false when it is not installed or did not start.
    bool Running() const { return m_running; }
    // Holds the window manager, which then frames no window, until Resume: a busy desktop's is late.
    void Hold();
    void Resume();
    // Its process; -1 when it did not start.
    pid_t Pid() const { return m_pid; }

    // Whether a window manager manages the screen of the test's display now.
    static bool ManagesTheScreen();
    // The window of this process as the window manager shows it, decorations included; true once the
    // window manager has framed it and the window has taken the size it shows.
    static bool Framed(wxTopLevelWindow* window, wxRect& rect);
    // A point in the middle of the window's title bar, where a click activates and raises it as the
    // user's does; false before the window manager has framed it or when it gave it no title bar.
    static bool TitleBarPoint(wxTopLevelWindow* window, wxPoint& point);
    // The top-level window the action opens, once the window manager has framed it; none when the
    // action opened none before the deadline.
    static wxTopLevelWindow* FramedAfter(const std::function<void()>& open);
    // Where the window is stacked among the windows of the display, its frame by the window manager
    // or the window itself where the window manager leaves it alone (a popup), counted from the
    // bottom; -1 when it is not found.
    static int StackingPosition(wxTopLevelWindow* window);
    // Closes the window as its close box does; returns once the window manager has let go of it (it
    // reports no decorations for it any more) and the program has heard so, ahead of the deletion.
    static void CloseOnceLetGo(wxTopLevelWindow* window);

private:
    void Start(const std::string& configFile);

    pid_t m_pid = -1;
    std::string m_ownConfigFile; // written for a panel, removed at the end
    bool m_running = false;
};
} // namespace testsupport
