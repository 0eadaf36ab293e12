#include "common.wx/gui/windows/OpeningWindowKeys.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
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
        m_holding = true;
        m_clicked = false;
        m_handed = nullptr;
    }

    void Opened(wxWindow* window)
    {
        if (!window || window != m_opening.get())
            return;
        m_opening = nullptr;
        // Once the window's own handling of its opening has returned; keys that come meanwhile are
        // held behind the others.
        Release(window);
    }

    int FilterEvent(wxEvent& event) override
    {
        if (m_handing)
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (IsButtonPress(type))
            OnPress();
        else if (type == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
            Connect(dynamic_cast<wxWindow*>(event.GetEventObject()));
        else if (type == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive() &&
                 event.GetEventObject() == m_handed.get())
            m_handed = nullptr;
        else if (type == wxEVT_DESTROY && m_opening && event.GetEventObject() == m_opening.get())
        {
            // Gone without showing: the keys go where they were typed.
            m_opening = nullptr;
            Release(nullptr);
        }
        return Event_Skip;
    }

protected:
    int Enter(wxDialog*) override
    {
        // A modal dialog instead of the window: the keys go where they were typed, before it shows.
        if (m_opening && !m_releasing)
        {
            m_opening = nullptr;
            m_holding = false;
            Flush(nullptr);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    // A key the X server gave the top-level toolkit widget, before the toolkit hands it to any of its
    // widgets (a tool bar takes the arrows before the program hears of them); true when it is held or
    // goes elsewhere.
    bool OnKey(void* widget, void* key)
    {
        if (m_handing)
            return false;
        if (m_holding)
        {
            void* copy = Tk().eventCopy(key);
            if (!copy)
                return false;
            m_held.push_back(copy);
            return true;
        }
        wxWindow* handed = m_handed.get();
        if (handed && (!handed->IsShown() || HasKeyboard(handed)))
            m_handed = handed = nullptr;
        if (!handed)
            return false;
        wxWindow* top = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetHandle() == widget)
                top = window;
        if (top == handed || !IsManaged(top))
            return false;
        void* copy = Tk().eventCopy(key);
        if (!copy)
            return false;
        HandTo(copy, handed);
        Tk().eventFree(copy);
        return true;
    }

    static int OnToplevelEvent(void* widget, void* event, void* data)
    {
        const int type = static_cast<F::EventHead*>(event)->type;
        return type == F::kKeyPressEvent && static_cast<Watch*>(data)->OnKey(widget, event) ? 1 : 0;
    }

    void OnPress()
    {
        // The user has chosen where the next keys go; those held were typed for the opening window.
        m_holding = false;
        m_clicked = true;
        m_handed = nullptr;
    }

    // Hands the held keys on once the present event has been handled: to the window, or where they
    // were typed without one. Keys keep being held until then, unless the user clicked.
    void Release(wxWindow* window)
    {
        m_releaseTo = window;
        m_releaseWhereTyped = !window;
        if (m_releasing)
            return;
        m_releasing = true;
        wxTheApp->CallAfter(
            [this]
            {
                m_releasing = false;
                if (m_opening)
                    return;
                m_holding = false;
                wxWindow* window = m_releaseWhereTyped ? nullptr : m_releaseTo.get();
                if (!m_releaseWhereTyped && !window)
                {
                    Drop();
                    return;
                }
                if (window && !m_clicked && !HasKeyboard(window))
                    m_handed = window;
                Flush(window);
            });
    }

    // Hands the held keys on in turn: to the window, or where they were typed without one.
    void Flush(wxWindow* window)
    {
        const std::vector<void*> held = std::exchange(m_held, {});
        const wxWeakRef<wxWindow> target(window);
        for (void* key : held)
        {
            // A key may close the window: the keys after it are dropped.
            if (window && target)
                HandTo(key, target);
            else if (!window)
                Deliver(key);
            Tk().eventFree(key);
        }
    }

    void Drop()
    {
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
        Deliver(key);
    }

    void Deliver(void* key)
    {
        m_handing = true;
        Tk().mainDoEvent(key);
        m_handing = false;
    }

    std::vector<wxWeakRef<wxWindow>> m_connected;
    wxWeakRef<wxWindow> m_opening;
    wxWeakRef<wxWindow> m_handed;
    wxWeakRef<wxWindow> m_releaseTo;
    std::vector<void*> m_held;
    bool m_holding = false;
    bool m_clicked = false;
    bool m_releasing = false;
    bool m_releaseWhereTyped = false;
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
} // namespace qzx
