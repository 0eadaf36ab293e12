#include "common.wx/gui/windows/OpeningWindowKeys.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace qzx
{
namespace
{
using F = ToolkitFunctions;

// Idle passes after which a window made by a key or a click that has not shown is taken as one not
// shown for the user.
constexpr int kIdlePassesBeforeGivingUp = 2;

// The toolkit functions, looked up once; the name of the first one missing.
struct Toolkit
{
    unsigned long (*signalConnect)(void*, const char*, void*, void*, void (*)(void*, void*), int) = nullptr;
    void* (*eventCopy)(const void*) = nullptr;
    void* (*getCurrentEvent)() = nullptr;
    void (*eventFree)(void*) = nullptr;
    void (*mainDoEvent)(void*) = nullptr;
    void* (*objectRef)(void*) = nullptr;
    void (*objectUnref)(void*) = nullptr;
    void* (*widgetGetWindow)(void*) = nullptr;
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
        Take(loaded.getCurrentEvent, F::kGetCurrentEvent, loaded.missing);
        Take(loaded.eventFree, F::kEventFree, loaded.missing);
        Take(loaded.mainDoEvent, F::kMainDoEvent, loaded.missing);
        Take(loaded.objectRef, F::kObjectRef, loaded.missing);
        Take(loaded.objectUnref, F::kObjectUnref, loaded.missing);
        Take(loaded.widgetGetWindow, F::kWidgetGetWindow, loaded.missing);
        return loaded;
    }();
    return tk;
}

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

// Whether the toolkit handles a key or a button of the user now.
bool HandlingUserInput()
{
    const Toolkit& tk = Tk();
    void* current = tk.getCurrentEvent();
    if (!current)
        return false;
    const int type = static_cast<F::EventHead*>(current)->type;
    tk.eventFree(current);
    return type == F::kKeyPressEvent || type == F::kButtonPressEvent || type == F::kDoubleButtonPressEvent ||
           type == F::kButtonReleaseEvent;
}

class Watch : public wxEventFilter
{
public:
    void ConnectShown(wxWindow* window) { Connect(window); }

    int FilterEvent(wxEvent& event) override
    {
        if (m_handing)
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (IsButtonPress(type))
            OnPress();
        else if (type == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
            OnShown(dynamic_cast<wxWindow*>(event.GetEventObject()));
        else if (type == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive() &&
                 event.GetEventObject() == m_handed.get())
            m_handed = nullptr;
        else if (type == wxEVT_IDLE && event.GetEventObject() == wxTheApp)
            OnIdle(static_cast<wxIdleEvent&>(event));
        return Event_Skip;
    }

private:
    // A key the X server gave the top-level toolkit widget, before the toolkit hands it to any of its
    // widgets (a tool bar takes the arrows before the program hears of them); true when it goes
    // elsewhere or waits.
    bool OnKey(void* widget, void* key)
    {
        if (m_handing)
            return false;
        wxWindow* top = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetHandle() == widget)
                top = window;
        NoteNewWindows();
        if (m_opening)
        {
            if (void* copy = Tk().eventCopy(key))
            {
                m_held.push_back(copy);
                return true;
            }
            return false;
        }
        wxWindow* handed = m_handed.get();
        if (handed && (!handed->IsShown() || HasKeyboard(handed)))
            m_handed = handed = nullptr;
        if (!handed || top == handed || !IsManaged(top))
            return false;
        void* copy = Tk().eventCopy(key);
        if (!copy)
            return false;
        HandTo(copy, handed);
        Tk().eventFree(copy);
        return true;
    }

    // Watches the keys of the top-level window from its first showing on.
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

    static int OnToplevelEvent(void* widget, void* event, void* data)
    {
        const int type = static_cast<F::EventHead*>(event)->type;
        return type == F::kKeyPressEvent && static_cast<Watch*>(data)->OnKey(widget, event) ? 1 : 0;
    }

    void OnPress()
    {
        // The keys held were typed before the press: they go first, to the window if it has shown,
        // else where they were typed. The user has chosen where the next keys go.
        if (!m_held.empty() || m_opening)
            Flush(m_opening && m_opening->IsShown() ? m_opening.get() : nullptr);
        m_opening = nullptr;
        m_handed = nullptr;
        NoteNewWindows();
    }

    void OnShown(wxWindow* window)
    {
        if (window && window->IsTopLevel())
            Connect(window);
        if (!IsManaged(window) || HasKeyboard(window))
            return;
        if (window == m_opening.get())
        {
            // Once the window has handled its showing and put its focus where it keeps it; keys
            // that come meanwhile are held behind the others.
            const wxWeakRef<wxWindow> shown(window);
            wxTheApp->CallAfter(
                [this, shown]
                {
                    if (!shown || shown.get() != m_opening.get())
                        return;
                    m_opening = nullptr;
                    m_handed = shown.get();
                    Flush(shown.get());
                });
        }
        else if (!m_opening && HandlingUserInput())
        {
            // Shown by the key or the click being handled now.
            m_handed = window;
        }
    }

    void OnIdle(wxIdleEvent& event)
    {
        if (!m_opening || m_opening->IsShown())
            return;
        if (m_opening->IsBeingDeleted() || ++m_idlePasses >= kIdlePassesBeforeGivingUp)
        {
            // Not shown for the user: the keys go where they were typed.
            m_opening = nullptr;
            Flush(nullptr);
            return;
        }
        event.RequestMore();
    }

    // At each key or click of the user: a top-level window made since the last one that has not
    // shown yet is being opened by it (the program may show a window it made for the user when it is
    // idle).
    void NoteNewWindows()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (!m_opening && IsManaged(window) && !window->IsShown() && !window->IsBeingDeleted() &&
                !Known(window))
            {
                m_opening = window;
                m_idlePasses = 0;
            }
        m_known.assign(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    }

    bool Known(const wxWindow* window) const
    {
        return std::any_of(m_known.begin(), m_known.end(),
                           [window](const wxWeakRef<wxWindow>& known) { return known.get() == window; });
    }

    // Hands the held keys on in turn: to the window, or where they were typed without one.
    void Flush(wxWindow* window)
    {
        const std::vector<void*> held = std::exchange(m_held, {});
        const wxWeakRef<wxWindow> target(window);
        for (void* key : held)
        {
            // A key may close the window.
            if (window && target)
                HandTo(key, target);
            else if (!window)
                Deliver(key);
            Tk().eventFree(key);
        }
    }

    // The key anew, as one given to the top-level window.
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
        Deliver(key);
    }

    void Deliver(void* key)
    {
        m_handing = true;
        Tk().mainDoEvent(key);
        m_handing = false;
    }

    std::vector<wxWeakRef<wxWindow>> m_known;
    std::vector<wxWeakRef<wxWindow>> m_connected;
    wxWeakRef<wxWindow> m_opening;
    wxWeakRef<wxWindow> m_handed;
    std::vector<void*> m_held;
    int m_idlePasses = 0;
    bool m_handing = false;
};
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
        static auto* watch = new Watch;
        wxEvtHandler::AddFilter(watch);
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown())
                watch->ConnectShown(window);
        return true;
    }();
    return installed;
#else
    return false;
#endif
}
} // namespace qzx
