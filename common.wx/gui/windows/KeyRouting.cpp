#include "common.wx/gui/windows/KeyRouting.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cstdio>
#include <vector>

namespace qzx
{
namespace
{
using F = ToolkitFunctions;

// How long keys wait for the focus of a window being activated that the X server does not give it.
constexpr int kActivationTimeoutMs = 1000;

// The toolkit functions the routing calls, looked up once; the name of the first one missing.
struct Toolkit
{
    unsigned (*keySnooperInstall)(int (*)(void*, void*, void*), void*) = nullptr;
    void (*mainDoEvent)(void*) = nullptr;
    void* (*windowGetToplevel)(void*) = nullptr;
    void* (*eventCopy)(const void*) = nullptr;
    void (*eventFree)(void*) = nullptr;
    int (*eventGetEventType)(const void*) = nullptr;
    uint32_t (*eventGetTime)(const void*) = nullptr;
    void* (*getCurrentEvent)() = nullptr;
    void* (*objectRef)(void*) = nullptr;
    void (*objectUnref)(void*) = nullptr;
    void* (*widgetGetWindow)(void*) = nullptr;
    int (*windowHasToplevelFocus)(void*) = nullptr;
    void (*windowPresentWithTime)(void*, uint32_t) = nullptr;
    int (*gdkWindowIsViewable)(void*) = nullptr;
    unsigned long (*windowGetXid)(void*) = nullptr;
    int (*getInputFocus)(void*, unsigned long*, int*) = nullptr;
    int (*setInputFocus)(void*, unsigned long, int, unsigned long) = nullptr;
    void* (*displayGetDefault)() = nullptr;
    void (*errorTrapPush)(void*) = nullptr;
    void (*errorTrapPopIgnored)(void*) = nullptr;
    unsigned long (*widgetGetType)() = nullptr;
    unsigned (*signalLookup)(const char*, unsigned long) = nullptr;
    unsigned long (*addEmissionHook)(unsigned, unsigned, int (*)(void*, unsigned, const F::Value*, void*),
                                     void*, void (*)(void*)) = nullptr;
    void* (*valueGetObject)(const F::Value*) = nullptr;
    void* (*valueGetBoxed)(const F::Value*) = nullptr;
    const char* missing = nullptr;
};

template <class Function>
void Take(Function& function, F::Id id, const char*& missing)
{
    function = F::Find<Function>(id);
    if (!function && !missing)
        missing = F::Name(id);
}

Toolkit Load()
{
    Toolkit tk;
    const char*& missing = tk.missing;
    Take(tk.keySnooperInstall, F::kKeySnooperInstall, missing);
    Take(tk.mainDoEvent, F::kMainDoEvent, missing);
    Take(tk.windowGetToplevel, F::kGdkWindowGetToplevel, missing);
    Take(tk.eventCopy, F::kEventCopy, missing);
    Take(tk.eventFree, F::kEventFree, missing);
    Take(tk.eventGetEventType, F::kGdkEventGetEventType, missing);
    Take(tk.eventGetTime, F::kEventGetTime, missing);
    Take(tk.getCurrentEvent, F::kGetCurrentEvent, missing);
    Take(tk.objectRef, F::kObjectRef, missing);
    Take(tk.objectUnref, F::kObjectUnref, missing);
    Take(tk.widgetGetWindow, F::kWidgetGetWindow, missing);
    Take(tk.windowHasToplevelFocus, F::kWindowHasToplevelFocus, missing);
    Take(tk.windowPresentWithTime, F::kWindowPresentWithTime, missing);
    Take(tk.gdkWindowIsViewable, F::kGdkWindowIsViewable, missing);
    Take(tk.windowGetXid, F::kGdkX11WindowGetXid, missing);
    Take(tk.getInputFocus, F::kXGetInputFocus, missing);
    Take(tk.setInputFocus, F::kXSetInputFocus, missing);
    Take(tk.displayGetDefault, F::kDisplayGetDefault, missing);
    Take(tk.errorTrapPush, F::kErrorTrapPush, missing);
    Take(tk.errorTrapPopIgnored, F::kErrorTrapPopIgnored, missing);
    Take(tk.widgetGetType, F::kWidgetGetType, missing);
    Take(tk.signalLookup, F::kSignalLookup, missing);
    Take(tk.addEmissionHook, F::kSignalAddEmissionHook, missing);
    Take(tk.valueGetObject, F::kValueGetObject, missing);
    Take(tk.valueGetBoxed, F::kValueGetBoxed, missing);
    return tk;
}

const Toolkit& Tk()
{
    static const Toolkit tk = Load();
    return tk;
}

struct State
{
    std::vector<KeyRouting::Redirect> redirects;
    std::vector<KeyRouting::PressWatcher> watchers;
    wxWeakRef<wxWindow> handed;
    // Keys being handed on now.
    int forwarding = 0;
    // A top-level window that a key or a click opened and that has not shown yet, and the keys typed
    // meanwhile, in turn, which it gets once it shows.
    wxWeakRef<wxWindow> opening;
    std::vector<void*> held;
    int idlePasses = 0;
    // The window being opened is one already shown that gets the keyboard: the keys wait for its
    // focus, and then what is to happen there first.
    bool activating = false;
    std::function<void()> activated;
    bool flushing = false;
    // The toolkit window the held keys go to now; null for where they were typed.
    void* flushTo = nullptr;
    // The top-level windows there were at the user's last key or click.
    std::vector<wxWeakRef<wxWindow>> known;
    // The press seen last: the toolkit emits a press on each widget it bubbles through.
    const void* press = nullptr;
    uint32_t pressTime = 0;
    int pressType = 0;
};

State& Routing()
{
    static State state;
    return state;
}

void* WindowOf(const wxWindow* window)
{
    return KeyRouting::ToolkitWindowOf(window);
}

// A top-level window of the program whose toolkit window is that one, a popup of its own included.
wxWindow* ProgramTopLevelWith(void* gdkWindow)
{
    if (!gdkWindow)
        return nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (WindowOf(window) == gdkWindow)
            return window;
    return nullptr;
}

wxWindow* ProgramTopLevelOfWidget(void* widget)
{
    return KeyRouting::TopLevelOfWidget(widget);
}

// A window the window manager manages: no popup, which never takes the keyboard focus.
bool IsManaged(const wxWindow* window)
{
    return window && window->m_widget && !window->HasFlag(wxPOPUP_WINDOW);
}

bool HasKeyboard(const wxWindow* window)
{
    return window && window->m_widget && Tk().windowHasToplevelFocus(window->m_widget);
}

// The window the keys are handed to, after ending a hand-over that is over. Without a window manager
// the keys go to the window under the pointer, and none waits for a window manager.
wxWindow* CurrentHand()
{
    wxWindow* handed = Routing().handed;
    if (handed && (handed->IsBeingDeleted() || !handed->IsShown() || HasKeyboard(handed) ||
                   KeyRouting::KeyboardFollowsPointer()))
    {
        Routing().handed = nullptr;
        handed = nullptr;
    }
    return handed;
}

bool IsUserInput(int type)
{
    switch (type)
    {
    case F::kKeyPressEvent:
    case F::kKeyReleaseEvent:
    case F::kButtonPressEvent:
    case F::kDoubleButtonPressEvent:
    case F::kTripleButtonPressEvent:
    case F::kButtonReleaseEvent:
        return true;
    default:
        return false;
    }
}

// Whether the toolkit handles a key or a button of the user now.
bool HandlingUserInput()
{
    const Toolkit& tk = Tk();
    void* current = tk.getCurrentEvent();
    if (!current)
        return false;
    const bool user = IsUserInput(tk.eventGetEventType(current));
    tk.eventFree(current);
    return user;
}

bool Known(const wxWindow* window)
{
    const auto& known = Routing().known;
    return std::any_of(known.begin(), known.end(),
                       [window](const wxWeakRef<wxWindow>& w) { return w.get() == window; });
}

// At each key or click of the user: a top-level window made since the last one that has not shown yet
// is being opened by it (the program may show a window it made for the user when it is idle).
void NoteNewWindows()
{
    State& state = Routing();
    for (wxWindow* window : wxTopLevelWindows)
        if (!state.opening && IsManaged(window) && !window->IsShown() && !window->IsBeingDeleted() &&
            !Known(window))
        {
            state.opening = window;
            state.idlePasses = 0;
        }
    state.known.assign(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
}

// Hands the keys held for a window being opened on: to the window when it has shown, else where
// they were typed.
void FlushHeld()
{
    State& state = Routing();
    const wxWeakRef<wxWindow> opened = state.opening;
    state.opening = nullptr;
    state.activating = false;
    state.flushing = true;
    if (const std::function<void()> activated = std::exchange(state.activated, nullptr))
        activated();
    const bool shown = opened && opened->IsShown() && !opened->IsBeingDeleted();
    if (shown && !HasKeyboard(opened))
        state.handed = opened;
    const std::vector<void*> held = std::move(state.held);
    state.held.clear();
    for (void* event : held)
    {
        // A key may close the window.
        state.flushTo = shown && opened ? WindowOf(opened) : nullptr;
        Tk().mainDoEvent(event);
        Tk().eventFree(event);
    }
    state.flushing = false;
    state.flushTo = nullptr;
}

void ScheduleFlush()
{
    if (wxTheApp)
        wxTheApp->CallAfter(&FlushHeld);
    else
        FlushHeld();
}

// Counts the program's idle passes while keys are held: a window being opened that has not shown
// after a second one is not shown for the user, and the keys go where they were typed.
class IdleWatch : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        State& state = Routing();
        if (event.GetEventType() != wxEVT_IDLE || event.GetEventObject() != wxTheApp ||
            (!state.opening && state.held.empty()) || state.activating)
            return Event_Skip;
        static_cast<wxIdleEvent&>(event).RequestMore();
        if (++state.idlePasses == 2 || (!state.opening && state.idlePasses == 1))
            ScheduleFlush();
        return Event_Skip;
    }
};

// "show" and "realize" of any widget: a top-level window of the program that the user's key or click
// shows, or that one opened, gets the keys typed from then on (the toolkit realizes a window whose
// showing waits for the window manager).
int OnWidgetShown(void*, unsigned count, const F::Value* values, void*)
{
    if (count < 1)
        return 1;
    wxWindow* window = ProgramTopLevelOfWidget(Tk().valueGetObject(&values[0]));
    if (!IsManaged(window) || HasKeyboard(window))
        return 1;
    if (window == Routing().opening.get())
        ScheduleFlush();
    else if (HandlingUserInput())
        KeyRouting::HandTo(window);
    return 1;
}

// Handles the key anew as one given to the target toolkit window. The copy holds its own reference to
// its window, so that a handler that destroys either window leaves the toolkit no dangling one.
void Forward(void* event, void* target)
{
    const Toolkit& tk = Tk();
    void* copy = tk.eventCopy(event);
    if (!copy)
        return;
    auto* head = static_cast<F::EventHead*>(copy);
    if (head->window)
        tk.objectUnref(head->window);
    head->window = tk.objectRef(target);
    ++Routing().forwarding;
    tk.mainDoEvent(copy);
    --Routing().forwarding;
    tk.eventFree(copy);
}

int SnoopKey(void*, void* event, void*)
{
    const Toolkit& tk = Tk();
    auto* head = static_cast<F::EventHead*>(event);
    if (!head || !head->window || (head->type != F::kKeyPressEvent && head->type != F::kKeyReleaseEvent))
        return 0;
    State& state = Routing();
    if (state.forwarding == 0 && !state.flushing)
    {
        NoteNewWindows();
        if (state.opening || !state.held.empty())
        {
            if (void* copy = tk.eventCopy(event))
                state.held.push_back(copy);
            return 1;
        }
    }
    void* given = tk.windowGetToplevel(head->window);
    void* target = given;
    if (state.flushing && state.forwarding == 0)
    {
        if (state.flushTo)
            target = state.flushTo;
    }
    else if (wxWindow* handed = CurrentHand())
    {
        void* handedWindow = WindowOf(handed);
        if (given == handedWindow)
        {
            // The server gives the keys there itself now, unless this key is one handed on.
            if (Routing().forwarding == 0)
                Routing().handed = nullptr;
        }
        else if (handedWindow && IsManaged(ProgramTopLevelWith(given)))
        {
            target = handedWindow;
        }
    }
    for (const KeyRouting::Redirect redirect : Routing().redirects)
        if (void* to = redirect(target))
        {
            target = to;
            break;
        }
    if (target == given)
        return 0;
    Forward(event, target);
    return 1;
}

// "button-press-event" of any widget.
int OnButtonPress(void*, unsigned count, const F::Value* values, void*)
{
    if (count < 2)
        return 1;
    const Toolkit& tk = Tk();
    void* widget = tk.valueGetObject(&values[0]);
    void* event = tk.valueGetBoxed(&values[1]);
    if (!event)
        return 1;
    State& state = Routing();
    const uint32_t time = tk.eventGetTime(event);
    const int type = static_cast<F::EventHead*>(event)->type;
    if (event == state.press && time == state.pressTime && type == state.pressType)
        return 1;
    state.press = event;
    state.pressTime = time;
    state.pressType = type;
    // The keys held for a window were typed before this press: they go first.
    if ((state.opening || !state.held.empty()) && !state.flushing)
        FlushHeld();
    NoteNewWindows();
    // A click ends a hand-over, unless it is on the window handed the keys.
    if (wxWindow* handed = CurrentHand();
        handed && WindowOf(handed) != tk.windowGetToplevel(static_cast<F::EventHead*>(event)->window))
        state.handed = nullptr;
    const std::vector<KeyRouting::PressWatcher> watchers = state.watchers;
    for (const KeyRouting::PressWatcher watcher : watchers)
        watcher(widget, event);
    return 1;
}

// "focus-in-event" of any widget: from the window handed the keys getting the keyboard focus on, the
// X server gives it the keys itself; the keys before came in the focus's turn.
int OnFocusIn(void*, unsigned count, const F::Value* values, void*)
{
    if (count < 1)
        return 1;
    wxWindow* window = ProgramTopLevelOfWidget(Tk().valueGetObject(&values[0]));
    State& state = Routing();
    if (window && window == state.handed.get())
        state.handed = nullptr;
    // After the window's own handlers of the focus (which may move the focus within it).
    if (window && state.activating && window == state.opening.get())
        ScheduleFlush();
    return 1;
}

// Gives up waiting for the focus of a window being activated that the server never gave it.
class ActivationTimeout : public wxTimer
{
public:
    void Notify() override
    {
        if (Routing().activating)
            FlushHeld();
    }
};

bool Hook(const char* signal, int (*hook)(void*, unsigned, const F::Value*, void*))
{
    const Toolkit& tk = Tk();
    const unsigned id = tk.signalLookup(signal, tk.widgetGetType());
    return id != 0 && tk.addEmissionHook(id, 0, hook, nullptr, nullptr) != 0;
}

bool InstallHooks()
{
    const Toolkit& tk = Tk();
    const char* missing = tk.missing;
    if (!missing && tk.keySnooperInstall(&SnoopKey, nullptr) == 0)
        missing = F::Name(F::kKeySnooperInstall);
    if (!missing && !Hook("button-press-event", &OnButtonPress))
        missing = "button-press-event";
    if (!missing && !Hook("focus-in-event", &OnFocusIn))
        missing = "focus-in-event";
    if (!missing && (!Hook("show", &OnWidgetShown) || !Hook("realize", &OnWidgetShown)))
        missing = "show";
    if (!missing)
    {
        static IdleWatch idle;
        wxEvtHandler::AddFilter(&idle);
    }
    if (missing)
    {
        std::fprintf(stderr, "The toolkit lacks %s: keys typed quickly may reach another window.\n", missing);
        std::fflush(stderr);
    }
    return !missing;
}
} // namespace

bool KeyRouting::Install()
{
#ifdef __WXGTK__
    static const bool installed = InstallHooks();
    return installed;
#else
    return false;
#endif
}

bool KeyRouting::KeyboardFollowsPointer()
{
    const Toolkit& tk = Tk();
    void* display = wxGetX11Display();
    unsigned long focus = 0;
    int revertTo = 0;
    return display && tk.getInputFocus && tk.getInputFocus(display, &focus, &revertTo) &&
           focus == F::kPointerRoot;
}

void KeyRouting::AddRedirect(Redirect redirect)
{
    Routing().redirects.push_back(redirect);
}

void KeyRouting::AddPressWatcher(PressWatcher watcher)
{
    Routing().watchers.push_back(watcher);
}

void* KeyRouting::ToolkitWindowOf(const wxWindow* window)
{
    return window && window->m_widget && Tk().widgetGetWindow ? Tk().widgetGetWindow(window->m_widget)
                                                              : nullptr;
}

wxWindow* KeyRouting::TopLevelOfWidget(void* widget)
{
    if (!widget)
        return nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->m_widget == widget)
            return window;
    return nullptr;
}

void KeyRouting::HandTo(wxWindow* topLevel)
{
    Routing().handed = topLevel;
}

void KeyRouting::Activate(wxWindow* topLevel, uint32_t time, std::function<void()> then)
{
    const Toolkit& tk = Tk();
    void* window = WindowOf(topLevel);
    void* display = wxGetX11Display();
    State& state = Routing();
    if (!Install() || !window || !display || !tk.gdkWindowIsViewable(window) || HasKeyboard(topLevel) ||
        state.opening)
    {
        if (then)
            then();
        return;
    }
    // The keys typed from now on wait until the window has the focus and has moved it where it
    // keeps it, and what is to happen there first has happened: as the window manager gives a
    // click to a window only after the window has the focus.
    state.opening = topLevel;
    state.activating = true;
    state.activated = std::move(then);
    static ActivationTimeout timeout;
    timeout.StartOnce(kActivationTimeoutMs);
    // The request is carried out before the keys pressed after it; the error trap covers a window
    // unmapped meanwhile.
    void* gdkDisplay = tk.displayGetDefault();
    tk.errorTrapPush(gdkDisplay);
    tk.setInputFocus(display, tk.windowGetXid(window), F::kRevertToParent, time);
    tk.errorTrapPopIgnored(gdkDisplay);
    tk.windowPresentWithTime(topLevel->m_widget, time);
}
} // namespace qzx
