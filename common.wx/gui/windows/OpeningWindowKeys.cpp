#include "common.wx/gui/windows/OpeningWindowKeys.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace qzx
{
namespace
{
using F = ToolkitFunctions;

// The toolkit functions, looked up once; the name of the first one missing.
struct Toolkit
{
    unsigned long (*signalConnect)(void*, const char*, void*, void*, void (*)(void*, void*), int) = nullptr;
    void* (*eventCopy)(const void*) = nullptr;
    void (*eventFree)(void*) = nullptr;
    void (*mainDoEvent)(void*) = nullptr;
    void* (*objectRef)(void*) = nullptr;
    void (*objectUnref)(void*) = nullptr;
    void* (*widgetGetWindow)(void*) = nullptr;
    int (*widgetGetVisible)(void*) = nullptr;
    void (*presentWithTime)(void*, uint32_t) = nullptr;
    uint32_t (*currentEventTime)() = nullptr;
    const char* missing = nullptr;
};

template <class Function>
void Take(Function& function, F::Id id, const char*& missing)
{
    function = F::Find<Function>(id);
    if (!function && !missing)
        missing = F::Name(id);
}

const Toolkit& Tk()
{
    static const Toolkit tk = []
    {
        Toolkit loaded;
        Take(loaded.signalConnect, F::kSignalConnectData, loaded.missing);
        Take(loaded.eventCopy, F::kEventCopy, loaded.missing);
        Take(loaded.eventFree, F::kEventFree, loaded.missing);
        Take(loaded.mainDoEvent, F::kMainDoEvent, loaded.missing);
        Take(loaded.objectRef, F::kObjectRef, loaded.missing);
        Take(loaded.objectUnref, F::kObjectUnref, loaded.missing);
        Take(loaded.widgetGetWindow, F::kWidgetGetWindow, loaded.missing);
        Take(loaded.widgetGetVisible, F::kWidgetGetVisible, loaded.missing);
        Take(loaded.presentWithTime, F::kWindowPresentWithTime, loaded.missing);
        Take(loaded.currentEventTime, F::kGetCurrentEventTime, loaded.missing);
        return loaded;
    }();
    return tk;
}

// GDK_MAP: the window manager has put a window on the screen.
constexpr int kMapEvent = 14;

// A window the window manager gives the keyboard: a frame or a dialog, no tip or popup window.
bool IsManaged(const wxWindow* window)
{
    return window && window->IsTopLevel() && window->GetHandle() && !window->HasFlag(wxPOPUP_WINDOW);
}

bool HasKeyboard(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    return top && top->IsActive();
}

class Watch : public wxEventFilter, public wxModalDialogHook
{
public:
    Watch() { Register(); }

    void Connect(wxWindow* window)
    {
        if (!IsManaged(window) ||
            std::any_of(m_connected.begin(), m_connected.end(),
                        [window](const wxWeakRef<wxWindow>& w) { return w.get() == window; }))
            return;
        m_connected.erase(std::remove_if(m_connected.begin(), m_connected.end(),
                                         [](const wxWeakRef<wxWindow>& w) { return !w; }),
                          m_connected.end());
        m_connected.emplace_back(window);
        Tk().signalConnect(window->GetHandle(), "event", reinterpret_cast<void*>(&OnToplevelEvent), this,
                           nullptr, 0);
    }

    void Opening(wxWindow* window)
    {
        if (!IsManaged(window))
            return;
        Connect(window);
        m_opening = window;
        m_opened = false;
        m_presented = false;
        m_holding = true;
        // The key or click that gave the command: the window manager activates the window for it.
        m_time = Tk().currentEventTime();
    }

    void Opened(wxWindow* window)
    {
        if (!window || window != m_opening.get())
            return;
        m_opened = true;
        if (HasKeyboard(window))
            Release(window);
        else
            Present(window);
    }

    int FilterEvent(wxEvent& event) override
    {
        if (m_handing)
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (IsButtonPress(type))
            OnPress(dynamic_cast<wxWindow*>(event.GetEventObject()));
        else if (type == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
            Connect(dynamic_cast<wxWindow*>(event.GetEventObject()));
        else if (type == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive() && m_opened &&
                 m_opening && event.GetEventObject() == m_opening.get())
            Release(m_opening.get());
        else if (type == wxEVT_DESTROY && m_opening && event.GetEventObject() == m_opening.get())
        {
            // Gone without getting its keys: they go nowhere else.
            m_opening = nullptr;
            m_opened = false;
            DropHeld();
        }
        return Event_Skip;
    }

protected:
    int Enter(wxDialog*) override
    {
        // A modal dialog disables the window: the keys typed for it are dropped, before it shows,
        // and those after it reach the dialog.
        ++m_modals;
        DropHeld();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    // A key the X server gave the top-level toolkit widget, before the toolkit hands it to any of its
    // widgets (a tool bar takes the arrows before the program hears of them); true when it is held.
    bool OnKey(void* key)
    {
        if (m_handing || !m_holding)
            return false;
        void* copy = Tk().eventCopy(key);
        if (!copy)
            return false;
        m_held.push_back(copy);
        return true;
    }

    void OnMap(void* widget)
    {
        wxWindow* window = m_opening.get();
        if (window && m_opened && window->GetHandle() == widget && !HasKeyboard(window))
            Present(window);
    }

    static int OnToplevelEvent(void* widget, void* event, void* data)
    {
        auto* watch = static_cast<Watch*>(data);
        const int type = static_cast<F::EventHead*>(event)->type;
        if (type == kMapEvent)
            watch->OnMap(widget);
        return type == F::kKeyPressEvent && watch->OnKey(event) ? 1 : 0;
    }

    void OnPress(wxWindow* window)
    {
        if (!m_holding)
            return;
        // A click into the window itself activates it; a click elsewhere chooses where the next
        // keys go, and those held were typed for the window.
        wxWindow* opening = m_opening.get();
        if (opening && window && wxGetTopLevelParent(window) == opening)
            return;
        DropHeld();
    }

    // Asks the window manager to raise and activate the window with the time of the command, once the
    // toolkit shows it: a first show that waits for the window manager's frame presents it on its map.
    void Present(wxWindow* window)
    {
        void* widget = window->GetHandle();
        if (m_presented || !widget || !Tk().widgetGetVisible(widget))
            return;
        m_presented = true;
        Tk().presentWithTime(widget, m_time);
    }

    // Hands the held keys to the window once the present event has been handled; keys keep being
    // held until then.
    void Release(wxWindow* window)
    {
        m_releaseTo = window;
        if (m_releasing)
            return;
        m_releasing = true;
        wxTheApp->CallAfter(
            [this]
            {
                m_releasing = false;
                wxWindow* window = m_releaseTo.get();
                if (!window || window != m_opening.get())
                    return;
                m_opening = nullptr;
                m_opened = false;
                m_holding = false;
                // What the window's first idle time does comes before its keys: its controls' Tab
                // order among them, which the toolkit otherwise takes from their places.
                const wxWeakRef<wxWindow> alive(window);
                wxIdleEvent idle;
                window->SendIdleEvents(idle);
                if (alive)
                    Flush(window);
                else
                    DropHeld();
            });
    }

    // Hands the held keys on in turn to the window's focus.
    void Flush(wxWindow* window)
    {
        const std::vector<void*> held = std::exchange(m_held, {});
        const wxWeakRef<wxWindow> target(window);
        const unsigned modals = m_modals;
        for (void* key : held)
        {
            // A key may close the window or show a modal dialog: the keys after it are dropped.
            if (target && m_modals == modals)
                HandTo(key, target);
            Tk().eventFree(key);
        }
    }

    void DropHeld()
    {
        m_holding = false;
        for (void* key : std::exchange(m_held, {}))
            Tk().eventFree(key);
    }

    // The key anew, as one given to the top-level window: the toolkit hands it to the window's focus.
    void HandTo(void* key, wxWindow* top)
    {
        const Toolkit& tk = Tk();
        void* gdkWindow = top->GetHandle() ? tk.widgetGetWindow(top->GetHandle()) : nullptr;
        if (!gdkWindow)
            return;
        auto* head = static_cast<F::EventHead*>(key);
        if (head->window)
            tk.objectUnref(head->window);
        head->window = tk.objectRef(gdkWindow);
        m_handing = true;
        tk.mainDoEvent(key);
        m_handing = false;
    }

    std::vector<wxWeakRef<wxWindow>> m_connected;
    wxWeakRef<wxWindow> m_opening;
    wxWeakRef<wxWindow> m_releaseTo;
    std::vector<void*> m_held;
    uint32_t m_time = 0;
    unsigned m_modals = 0;
    bool m_opened = false;
    bool m_presented = false;
    bool m_holding = false;
    bool m_releasing = false;
    bool m_handing = false;
};

Watch* s_watch = nullptr;
} // namespace

bool OpeningWindowKeys::Install()
{
#ifdef __WXGTK__
    static const bool installed = []
    {
        if (const char* missing = Tk().missing)
        {
            std::fprintf(stderr, "The toolkit lacks %s: keys typed quickly may reach another window.\n",
                         missing);
            std::fflush(stderr);
            return false;
        }
        // Kept for the whole run: the toolkit's events come until its very end.
        s_watch = new Watch;
        wxEvtHandler::AddFilter(s_watch);
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown())
                s_watch->Connect(window);
        return true;
    }();
    return installed;
#else
    return false;
#endif
}

void OpeningWindowKeys::Opening(wxWindow* window)
{
    if (s_watch)
        s_watch->Opening(window);
}

void OpeningWindowKeys::Opened(wxWindow* window)
{
    if (s_watch)
        s_watch->Opened(window);
}

void OpeningWindowKeys::BringForward(wxTopLevelWindow* window)
{
    if (!window)
        return;
    Opening(window);
    if (window->IsIconized())
        window->Iconize(false);
    if (!window->IsShown())
        window->Show();
    if (s_watch)
        Opened(window);
    else
        window->Raise();
}
} // namespace qzx
