#include "gui/WindowManagerProcess.h"

#include "support/TestEnvironment.h"

#include "gui/ProgramWindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport
{
namespace
{
constexpr std::chrono::seconds kStartTimeout{20};

bool s_badWindow = false;

int NoteError(Display*, XErrorEvent*)
{
    s_badWindow = true;
    return 0;
}

// True when a window manager has announced itself on the root window (_NET_SUPPORTING_WM_CHECK) with
// a window that exists: the announcement of one stopped before stays on the root window.
bool ScreenIsManaged(Display* display)
{
    const std::vector<unsigned long> check =
        ReadWindowProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    const Window window = check.size() == 1 ? check[0] : 0;
    if (!window)
        return false;
    s_badWindow = false;
    const XErrorHandler previous = XSetErrorHandler(&NoteError);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !s_badWindow;
}
} // namespace

WindowManagerProcess::WindowManagerProcess(const std::string& configFile)
{
    Start(configFile);
}

WindowManagerProcess::WindowManagerProcess(Panel panel)
{
    // The system's configuration with its margins replaced; without it, openbox's defaults.
    std::ifstream systemFile("/etc/xdg/openbox/rc.xml");
    std::stringstream read;
    read << systemFile.rdbuf();
    std::string config = read.str();
    const std::string margins = "<margins><top>0</top><bottom>" + std::to_string(panel.bottom) +
                                "</bottom><left>0</left><right>0</right></margins>";
    const size_t begin = config.find("<margins>");
    const size_t end = config.find("</margins>");
    const size_t closing = config.rfind("</openbox_config>");
    if (begin != std::string::npos && end != std::string::npos && end > begin)
        config.replace(begin, end + std::string("</margins>").size() - begin, margins);
    else if (closing != std::string::npos)
        config.insert(closing, margins + "\n");
    else
        config = "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">" + margins +
                 "</openbox_config>\n";
    char path[] = "/tmp/drevan-openbox-XXXXXX.xml";
    const int file = mkstemps(path, 4);
    if (file < 0)
        return;
    const bool written = write(file, config.data(), config.size()) == static_cast<ssize_t>(config.size());
    close(file);
    m_ownConfigFile = path;
    if (written)
        Start(m_ownConfigFile);
}

void WindowManagerProcess::Start(const std::string& configFile)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    // The announcement of the window manager of an earlier test stays on the root window, and its
    // check window's id comes back with the next one, which creates that window before it manages
    // the screen: only an announcement made after this start counts.
    XDeleteProperty(display, DefaultRootWindow(display),
                    XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    XSync(display, False);
    // Its own configuration would come from the test's private configuration folder: there is none,
    // so it takes the system's, as on a fresh desktop, unless one is given.
    std::vector<char*> argv{const_cast<char*>("openbox"), const_cast<char*>("--sm-disable")};
    if (!configFile.empty())
    {
        argv.push_back(const_cast<char*>("--config-file"));
        argv.push_back(const_cast<char*>(configFile.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, "openbox", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        m_pid = -1;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (m_pid > 0 && !m_running && std::chrono::steady_clock::now() < deadline)
    {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_pid = -1; // not installed, or it gave up
            break;
        }
        m_running = ScreenIsManaged(display);
        if (!m_running)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
}

bool WindowManagerProcess::ManagesTheScreen()
{
    return ScreenIsManaged(static_cast<Display*>(wxGetX11Display()));
}

bool WindowManagerProcess::Framed(wxTopLevelWindow* window, wxRect& rect)
{
    ProgramWindow shown(getpid());
    return window->IsShownOnScreen() && shown.Find(window->GetTitle().utf8_string()) &&
           shown.GetFrameRect(rect) && window->GetSize() == rect.GetSize();
}

bool WindowManagerProcess::TitleBarPoint(wxTopLevelWindow* window, wxPoint& point)
{
    wxRect frame;
    GdkWindow* shown = window && window->m_widget ? gtk_widget_get_window(window->m_widget) : nullptr;
    if (!shown || !Framed(window, frame))
        return false;
    // The window's own top edge on the screen, below the frame's title bar.
    int x = 0;
    int y = 0;
    gdk_window_get_origin(shown, &x, &y);
    if (y - frame.y < 4)
        return false;
    point = wxPoint(frame.x + frame.width / 2, (frame.y + y) / 2);
    return true;
}

wxTopLevelWindow* WindowManagerProcess::FramedAfter(const std::function<void()>& open)
{
    const std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    open();
    wxTopLevelWindow* opened = nullptr;
    wxRect rect;
    const bool framed = WaitUntil(
        [&]
        {
            for (wxWindow* window : wxTopLevelWindows)
                if (std::find(before.begin(), before.end(), window) == before.end() && window->IsShown())
                    opened = dynamic_cast<wxTopLevelWindow*>(window);
            return opened && Framed(opened, rect);
        },
        std::chrono::seconds(10), [] { wxYield(); });
    return framed ? opened : nullptr;
}

int WindowManagerProcess::StackingPosition(wxTopLevelWindow* window)
{
    GdkWindow* shown = window && window->m_widget ? gtk_widget_get_window(window->m_widget) : nullptr;
    if (!shown)
        return -1;
    // The window's frame, or the window itself where the window manager leaves it alone (a popup),
    // among the root window's children, which the server lists from the bottom up.
    Display* display = wxGetX11Display();
    const Window rootWindow = DefaultRootWindow(display);
    Window stacked = gdk_x11_window_get_xid(shown);
    Window* children = nullptr;
    unsigned count = 0;
    for (int level = 0; level < 16; ++level)
    {
        Window root = 0;
        Window parent = 0;
        if (!XQueryTree(display, stacked, &root, &parent, &children, &count))
            return -1;
        if (children)
            XFree(children);
        children = nullptr;
        if (parent == rootWindow)
            break;
        stacked = parent;
    }
    Window root = 0;
    Window parent = 0;
    if (!XQueryTree(display, rootWindow, &root, &parent, &children, &count))
        return -1;
    const std::vector<Window> stacking(children, children + count);
    if (children)
        XFree(children);
    const auto found = std::find(stacking.begin(), stacking.end(), stacked);
    return found == stacking.end() ? -1 : int(found - stacking.begin());
}

void WindowManagerProcess::CloseOnceLetGo(wxTopLevelWindow* window)
{
    ASSERT_NE(window, nullptr);
    ProgramWindow closed(getpid());
    ASSERT_TRUE(closed.Find(window->GetTitle().utf8_string()));
    window->Close();
    XFlush(wxGetX11Display());
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] { return !closed.GetFrameRect(rect); }, std::chrono::seconds(10)));
    // The toolkit takes the window manager's reports ahead of the deletion at idle time.
    wxYield();
}

void WindowManagerProcess::Hold()
{
    if (m_pid > 0)
        kill(m_pid, SIGSTOP);
}

void WindowManagerProcess::Resume()
{
    if (m_pid > 0)
        kill(m_pid, SIGCONT);
}

WindowManagerProcess::~WindowManagerProcess()
{
    if (m_pid > 0)
    {
        Resume();
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (m_ownConfigFile.empty())
        return;
    unlink(m_ownConfigFile.c_str());
    // The next test's screen has no panel: the work area announced for this one goes.
    if (Display* display = XOpenDisplay(nullptr))
    {
        XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WORKAREA", False));
        XCloseDisplay(display);
    }
}
} // namespace testsupport
