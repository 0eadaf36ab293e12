// The random input's pace, the plan of an event's steps and the run's phases; Step draws each event
// and hands it to its family.
#include "RandomInputDriver.h"

#include "ShownWindows.h"
#include "random/DriveStandIn.h"
#include "random/InputLog.h"
#include "random/Watchdog.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"

#include "gui/ForeignWindow.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <cstdlib>

using namespace randominput;

namespace
{
// The program has handled the last event once its loop went idle; the next follows a little later.
// Without an idle time (a key no window took) the next comes after the longer wait.
constexpr std::chrono::milliseconds kTick{10};
constexpr std::chrono::milliseconds kGap{15};
constexpr std::chrono::milliseconds kNoIdleWait{300};

// A menu that is shown is waited for until it is on the screen, at most this long.
constexpr std::chrono::milliseconds kMenuMapLimit{3000};

// A menu shown but not yet on the screen: a context menu or a menu of a menu bar between its
// showing and the X server's mapping. Input given meanwhile reaches a menu that holds no grab yet.
bool MenuOnItsWay()
{
    bool waiting = false;
    GList* tops = gtk_window_list_toplevels();
    for (GList* node = tops; node && !waiting; node = node->next)
    {
        auto* window = GTK_WIDGET(node->data);
        if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP ||
            !gtk_widget_get_visible(window))
            continue;
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(window));
        if (!menu || !GTK_IS_MENU(menu))
            continue;
        GdkWindow* shown = gtk_widget_get_mapped(window) ? gtk_widget_get_window(window) : nullptr;
        waiting = !shown || !gdk_window_is_viewable(shown);
    }
    g_list_free(tops);
    return waiting;
}

// The name of a window the run reached: its class, and its title without the document's name
// before it and the program's after it ("file - Parameter Administration : Inverter").
std::string ReachedName(wxTopLevelWindow* top)
{
    wxString title = top->GetTitle();
    const size_t dash = title.rfind(" - ");
    if (dash != wxString::npos && title.find(" : ", dash) != wxString::npos)
        title = title.Mid(dash + 3);
    if (title.Contains(" : "))
        title = title.BeforeLast(':').Strip(wxString::both);
    if (dynamic_cast<qzx::PopupWindow*>(top) || dynamic_cast<MainFrame*>(top))
        title.clear();
    const std::string kind = Utf8(top->GetClassInfo()->GetClassName());
    return title.empty() ? kind : kind + " '" + Utf8(title) + "'";
}
} // namespace

RandomInputDriver::RandomInputDriver(const RandomInputLimits& limits) : m_limits(limits)
{
    std::seed_seq seed{static_cast<uint32_t>(limits.seed), static_cast<uint32_t>(limits.seed >> 32),
                       static_cast<uint32_t>(limits.session)};
    m_random.seed(seed);
    InputLog::Get().SetRun(limits.seed, limits.session);
    if (!limits.driveFolder.empty())
    {
        const char* work = std::getenv("TMPDIR");
        m_standIn = std::make_unique<DriveStandIn>(limits.driveFolder, work ? work : "/tmp");
    }
}

RandomInputDriver::~RandomInputDriver()
{
    if (m_toolBar)
        m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this, m_toolId);
    ReleaseDesktop(true);
    Stop();
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &RandomInputDriver::OnIdle, this);
}

void RandomInputDriver::Begin()
{
    wxTheApp->Bind(wxEVT_IDLE, &RandomInputDriver::OnIdle, this);
    Start(static_cast<int>(kTick.count()));
}

long RandomInputDriver::Events() const
{
    return m_events;
}

double RandomInputDriver::Seconds() const
{
    if (m_phase == Phase::kWaiting)
        return 0;
    return std::chrono::duration<double>(Clock::now() - m_start).count();
}

void RandomInputDriver::OnIdle(wxIdleEvent& event)
{
    m_idleSeen = true;
    event.Skip();
}

bool RandomInputDriver::Paced()
{
    const auto now = Clock::now();
    // A menu on its way to the screen takes no input yet: a key or click given before it holds its
    // grab reaches the toolkit halfway (a mnemonic's grab under a context menu being shown).
    if (MenuOnItsWay())
    {
        if (!m_menuWaiting)
        {
            m_menuWaiting = true;
            m_menuWaitStart = now;
        }
        if (now - m_menuWaitStart < kMenuMapLimit)
            return false;
        if (m_menuWaitStart != Clock::time_point())
            InputLog::Get().Note("a menu shown for 3 s is not on the screen: the input goes on");
        m_menuWaitStart = Clock::time_point();
    }
    else
        m_menuWaiting = false;
    const auto since = now - m_lastSent;
    return since >= kGap && (m_idleSeen || since >= kNoIdleWait);
}

void RandomInputDriver::Sent()
{
    m_idleSeen = false;
    m_lastSent = Clock::now();
}

void RandomInputDriver::Event(const std::string& line, bool random)
{
    if (random)
        ++m_events;
    InputLog::Get().Event(line, random);
}

void RandomInputDriver::Plan(const std::string& what, std::function<Progress()> run,
                             std::chrono::milliseconds limit)
{
    if (m_plan.empty())
        m_planStepStart = Clock::now();
    m_plan.push_back({what, std::move(run), limit});
}

void RandomInputDriver::RunPlan()
{
    // A step may plan further ones: they go behind it.
    const PlanStep step = m_plan.front();
    Progress progress = Clock::now() - m_planStepStart > step.limit ? Progress::kGiveUp : step.run();
    if (progress == Progress::kWait)
        return;
    if (progress == Progress::kGiveUp)
    {
        InputLog::Get().Note("gave up: " + step.what);
        m_plan.clear();
        // A menu left open by the plan is closed.
        if (!OpenMenuItems().empty())
        {
            Event("key Escape in an open menu", false);
            m_input.PressKey(XK_Escape);
        }
    }
    else
    {
        m_plan.pop_front();
        m_planStepStart = Clock::now();
    }
    Sent();
}

void RandomInputDriver::NoteReached()
{
    for (wxTopLevelWindow* top : ReadyTops())
        InputLog::Get().Reach(ReachedName(top));
}

void RandomInputDriver::Notify()
{
    Watchdog::Get().Beat();
    ReleaseDesktop(false);
    switch (m_phase)
    {
    case Phase::kWaiting:
        if (MainFrame* frame = FindMainFrame(); frame && IsOnScreen(frame))
        {
            m_phase = Phase::kRunning;
            m_start = Clock::now();
            InputLog::Get().Note("the main window shows: " + TopNameOf(frame));
            if (m_standIn && m_standIn->Start())
            {
                Event("drive stand-in started on " + std::string(DriveStandIn::kPort), false);
                ChooseMenuItem(0, 0, [](int id) { return id == MainFrameIds::ID_CONNECT; });
            }
        }
        return;
    case Phase::kRunning:
        NoteReached();
        WatchStandIn();
        if (m_plan.empty())
            AnswerFileDialog();
        if (!m_plan.empty())
        {
            if (Paced())
                RunPlan();
            return;
        }
        if ((m_limits.events > 0 && m_events >= m_limits.events) ||
            (m_limits.seconds > 0 && Seconds() >= m_limits.seconds))
        {
            m_phase = Phase::kEnding;
            m_endStart = Clock::now();
            // Now and then the program ends with a cell edit open: the main window's close.
            const uint64_t a = m_random();
            const uint64_t b = m_random();
            if (a % 3 == 0 && GridEditAndClose(a >> 2, b, true))
                InputLog::Get().Note("the limit is reached: a cell edit, then the main window's close");
            else
                InputLog::Get().Note("the limit is reached: File > Exit");
            return;
        }
        if (Paced() && !(m_standIn && m_standIn->AwaitingQuestion()))
            Step();
        return;
    case Phase::kEnding:
        WatchStandIn();
        // A file dialog that a question of the end opens is answered as during the run.
        if (m_plan.empty())
            AnswerFileDialog();
        if (Paced())
        {
            if (m_plan.empty())
                EndStep();
            else
                RunPlan();
        }
        return;
    }
}

void RandomInputDriver::Step()
{
    // Another program's window left from an event before goes.
    m_foreign.reset();
    // Four numbers for each event, whatever it is, so that the stream of choices depends on the seed
    // (a typed edit and a click away from a popup draw one more for their values once they go ahead).
    const uint64_t kind = m_random() % 1000;
    const uint64_t a = m_random();
    const uint64_t b = m_random();
    const uint64_t c = m_random();
    if (m_standIn && (kind >= 925 || (m_events % 10 == 0 && !m_standIn->Connected())))
        StandInEvent(a, b);
    else if (kind < 110)
        Key(a);
    else if (kind < 120)
        OpeningSelectionWindow(a, b, c);
    else if (kind < 130)
        OpeningBehindMain(a, b, c);
    else if (kind < 150)
        WheelOrToolDuringEdit(a, b, c);
    else if (kind < 172)
        ClickAwayFromPopup(a, b, c);
    else if (kind < 190)
        ClickOnPopupArea(a, b, c);
    else if (kind < 225)
        Text(a, b);
    else if (kind < 250)
        AltLetter(a);
    else if (kind < 275)
        CtrlShortcut(a);
    else if (kind < 400)
        ClickValueField(b, c);
    else if (kind < 510)
        ClickControl(b, c);
    else if (kind < 540)
        ClickMenuItem(b, c);
    else if (kind < 605)
    {
        if (!ChooseMenuItem(b, c))
            ClickControl(b, c);
    }
    else if (kind < 685)
        TypedEdit(a, b, c, false);
    else if (kind < 775)
        TypedEdit(a, b, c, true);
    else if (kind < 800)
        ClickAwayFromPopup(a, b, c);
    else if (kind < 820)
        Drag(b, c);
    else if (kind < 840)
        Wheel(a, b, c);
    else if (kind < 860)
        Close(a, b);
    else if (kind < 862)
        AltF4();
    else if (kind < 877)
    {
        if (!GridEditAndClose(a, b, false))
            ClickValueField(b, c);
    }
    else if (kind < 907)
        ConfirmPopup(a, b, c);
    else if (kind < 922)
        OpeningBurst(a, b, c);
    else if (kind < 925)
        ClickOnPopupArea(a, b, c);
    else
        TextIntoPopup(a, b, c);
    Sent();
}
