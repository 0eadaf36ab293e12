#include "common.wx/gui/controls/PopupKeyboard.h"

#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/windows/KeyRouting.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/modalhook.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qzx
{
namespace
{
using F = ToolkitFunctions;

struct Toolkit
{
    void* (*widgetGetToplevel)(void*) = F::Find<void* (*)(void*)>(F::kWidgetGetToplevel);
    void* (*windowGetFocus)(void*) = F::Find<void* (*)(void*)>(F::kWindowGetFocus);
    void* (*objectRef)(void*) = F::Find<void* (*)(void*)>(F::kObjectRef);
    void (*objectUnref)(void*) = F::Find<void (*)(void*)>(F::kObjectUnref);
    uint32_t (*eventGetTime)(const void*) = F::Find<uint32_t (*)(const void*)>(F::kEventGetTime);
    int (*eventGetRootCoords)(const void*, double*, double*) =
        F::Find<int (*)(const void*, double*, double*)>(F::kEventGetRootCoords);
    void (*setStateFlags)(void*, int, int) = F::Find<void (*)(void*, int, int)>(F::kWidgetSetStateFlags);
    void (*unsetStateFlags)(void*, int) = F::Find<void (*)(void*, int)>(F::kWidgetUnsetStateFlags);
    void* (*displayGetDefault)() = F::Find<void* (*)()>(F::kDisplayGetDefault);
    void* (*displayGetDefaultSeat)(void*) = F::Find<void* (*)(void*)>(F::kDisplayGetDefaultSeat);
    int (*seatGrab)(void*, void*, int, int, void*, const void*, void*, void*) =
        F::Find<int (*)(void*, void*, int, int, void*, const void*, void*, void*)>(F::kSeatGrab);
    void (*seatUngrab)(void*) = F::Find<void (*)(void*)>(F::kSeatUngrab);
    unsigned long (*windowGetXid)(void*) = F::Find<unsigned long (*)(void*)>(F::kGdkX11WindowGetXid);
    void* (*eventCopy)(const void*) = F::Find<void* (*)(const void*)>(F::kEventCopy);
    void (*eventFree)(void*) = F::Find<void (*)(void*)>(F::kEventFree);
    struct List
    {
        void* data;
        List* next;
        List* prev;
    };
    List* (*peekChildren)(void*) = F::Find<List* (*)(void*)>(F::kGdkWindowPeekChildren);
    int (*isVisible)(void*) = F::Find<int (*)(void*)>(F::kGdkWindowIsVisible);
    int (*getOrigin)(void*, int*, int*) = F::Find<int (*)(void*, int*, int*)>(F::kGdkWindowGetOrigin);
    int (*getWidth)(void*) = F::Find<int (*)(void*)>(F::kGdkWindowGetWidth);
    int (*getHeight)(void*) = F::Find<int (*)(void*)>(F::kGdkWindowGetHeight);
    void* (*getParent)(void*) = F::Find<void* (*)(void*)>(F::kGdkWindowGetParent);
    void* (*getEventWidget)(void*) = F::Find<void* (*)(void*)>(F::kGetEventWidget);
    void (*propagateEvent)(void*, void*) = F::Find<void (*)(void*, void*)>(F::kPropagateEvent);
    using QueryTree = int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**,
                              unsigned*);
    QueryTree queryTree = F::Find<QueryTree>(F::kXQueryTree);
    int (*xFree)(void*) = F::Find<int (*)(void*)>(F::kXFree);
    using TranslateCoordinates = int (*)(void*, unsigned long, unsigned long, int, int, int*, int*,
                                         unsigned long*);
    TranslateCoordinates translateCoordinates = F::Find<TranslateCoordinates>(F::kXTranslateCoordinates);
    unsigned long (*defaultRootWindow)(void*) = F::Find<unsigned long (*)(void*)>(F::kXDefaultRootWindow);
    using GetInputFocus = int (*)(void*, unsigned long*, int*);
    GetInputFocus getInputFocus = F::Find<GetInputFocus>(F::kXGetInputFocus);

    bool Complete() const
    {
        return widgetGetToplevel && windowGetFocus && objectRef && objectUnref && eventGetTime &&
               eventGetRootCoords && setStateFlags && unsetStateFlags && displayGetDefault &&
               displayGetDefaultSeat && seatGrab && seatUngrab && windowGetXid && getInputFocus &&
               eventCopy && eventFree && peekChildren && isVisible && getOrigin && getWidth && getHeight &&
               getParent && getEventWidget && propagateEvent && queryTree && xFree && translateCoordinates &&
               defaultRootWindow;
    }
};

const Toolkit& Tk()
{
    static const Toolkit tk;
    return tk;
}

struct Watched
{
    PopupWindow* popup;
    // The widget that looks focused, with a reference. It looks so without the toolkit's focus, which
    // its window never gets: the owner's window keeps that, and the program's idea of the focus
    // with it.
    void* focused = nullptr;
};

std::vector<Watched>& List()
{
    static std::vector<Watched> popups;
    return popups;
}

// The popup that holds the pointer.
PopupWindow* s_holding = nullptr;

Watched* Find(PopupWindow* popup)
{
    auto& popups = List();
    const auto at = std::find_if(popups.begin(), popups.end(),
                                 [popup](const Watched& watched) { return watched.popup == popup; });
    return at == popups.end() ? nullptr : &*at;
}

void* WindowOf(const wxWindow* window)
{
    return KeyRouting::ToolkitWindowOf(window);
}

// The popup that takes the keys given to the top-level toolkit window: the last one shown of that
// window's that takes keys. None while the window is disabled (a modal dialog runs over it).
void* PopupTakingKeys(void* toplevel)
{
    PopupWindow* open = nullptr;
    for (const Watched& watched : List())
    {
        wxWindow* owner = watched.popup->GetOwnerTopLevel();
        if (watched.popup->TakesKeys() && owner && owner->IsEnabled() && WindowOf(owner) == toplevel)
            open = watched.popup;
    }
    return open ? WindowOf(open) : nullptr;
}

bool PressedInside(const wxWindow* window, void* event)
{
    double x = 0;
    double y = 0;
    return Tk().eventGetRootCoords(event, &x, &y) &&
           window->GetScreenRect().Contains(static_cast<int>(x), static_cast<int>(y));
}

// A press of a button before the toolkit hands it on. Outside the popup it cancels the popup; a
// window of the program gets the keyboard at once, and the press.
// The X window of a toplevel toolkit window's frame by the window manager, or of the window itself
// where the window manager leaves it alone: the child of the root window that holds it.
unsigned long RootChildOf(unsigned long window, unsigned long root)
{
    const Toolkit& tk = Tk();
    void* display = wxGetX11Display();
    // The bound guards against a broken tree.
    for (int level = 0; level < 16 && window != 0; ++level)
    {
        unsigned long treeRoot = 0;
        unsigned long parent = 0;
        unsigned long* children = nullptr;
        unsigned count = 0;
        if (!tk.queryTree(display, window, &treeRoot, &parent, &children, &count))
            return 0;
        if (children)
            tk.xFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

// The top-level window of the program at the point of the screen, above the others there; none when
// another program's window or the desktop lies there.
wxWindow* ProgramTopLevelAt(int x, int y)
{
    const Toolkit& tk = Tk();
    void* display = wxGetX11Display();
    const unsigned long root = display ? tk.defaultRootWindow(display) : 0;
    int atX = 0;
    int atY = 0;
    unsigned long child = 0;
    if (!root || !tk.translateCoordinates(display, root, root, x, y, &atX, &atY, &child) || !child)
        return nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && !window->HasFlag(wxPOPUP_WINDOW) && WindowOf(window) &&
            RootChildOf(tk.windowGetXid(WindowOf(window)), root) == child)
            return window;
    return nullptr;
}

// The toolkit window of the top-level window at the point of the screen, as the toolkit finds the
// window of a press: the deepest shown one there, the one on top among siblings.
void* WindowAt(void* toplevel, int x, int y)
{
    const Toolkit& tk = Tk();
    void* found = toplevel;
    for (bool deeper = true; deeper;)
    {
        deeper = false;
        for (Toolkit::List* child = tk.peekChildren(found); child; child = child->next)
        {
            int left = 0;
            int top = 0;
            if (!tk.isVisible(child->data) || !tk.getOrigin(child->data, &left, &top))
                continue;
            if (x >= left && y >= top && x < left + tk.getWidth(child->data) &&
                y < top + tk.getHeight(child->data))
            {
                found = child->data;
                deeper = true;
                break;
            }
        }
    }
    return found;
}

// Whether the toolkit widget is the client area of a window of the top-level window that the program
// draws itself (a value field, a grid's cells): one whose press handlers are the program's own. The
// toolkit's own widgets (menu bars, buttons, entries) take a press only with the grabs and state of a
// real one.
bool DrawnByTheProgram(wxWindow* window, void* widget)
{
    if (window->m_wxwindow == widget)
        return true;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && DrawnByTheProgram(child, widget))
            return true;
    return false;
}

// Hands the press to the window of the program pressed, as the toolkit hands a press it is given
// there; a press on one of the toolkit's own widgets only activates the window. The toolkit would still take
// the press for the popup's hold, which it lets go of only when the X server has answered: the press goes
// straight to the widget and its parents.
void PressOn(wxWindow* pressed, void* event)
{
    const Toolkit& tk = Tk();
    double rootX = 0;
    double rootY = 0;
    void* toplevel = WindowOf(pressed);
    if (!toplevel || !tk.eventGetRootCoords(event, &rootX, &rootY))
        return;
    void* window = WindowAt(toplevel, static_cast<int>(rootX), static_cast<int>(rootY));
    void* copy = tk.eventCopy(event);
    if (!copy)
        return;
    auto* press = static_cast<F::ButtonEvent*>(copy);
    void* widget = nullptr;
    // A window of the toolkit's own without a widget hands the press to its parent's.
    for (; window; window = tk.getParent(window))
    {
        if (press->window)
            tk.objectUnref(press->window);
        press->window = tk.objectRef(window);
        if ((widget = tk.getEventWidget(copy)) != nullptr)
            break;
    }
    int left = 0;
    int top = 0;
    if (widget && DrawnByTheProgram(pressed, widget) && tk.getOrigin(press->window, &left, &top))
    {
        press->x = rootX - left;
        press->y = rootY - top;
        tk.propagateEvent(widget, copy);
    }
    tk.eventFree(copy);
}

// A press of a button before the toolkit hands it on. Outside the popup it cancels the popup; a
// window of the program that was pressed gets the keyboard at once, and the press. The X server
// reports a press on the program's frames to the popup that holds the pointer, as one outside the
// program: the window under the pointer tells where it belongs.
void OnPress(void* widget, void* event)
{
    const Toolkit& tk = Tk();
    wxWeakRef<wxWindow> pressed(KeyRouting::TopLevelOfWidget(tk.widgetGetToplevel(widget)));
    std::vector<wxWeakRef<PopupWindow>> open;
    for (const Watched& watched : List())
        if (watched.popup->TakesKeys())
            open.emplace_back(watched.popup);
    bool activate = false;
    bool redeliver = false;
    for (const wxWeakRef<PopupWindow>& popup : open)
    {
        if (!popup || !popup->TakesKeys())
            continue;
        if (pressed == popup.get())
        {
            double x = 0;
            double y = 0;
            if (PressedInside(popup, event) || !tk.eventGetRootCoords(event, &x, &y))
                continue;
            popup->Cancel();
            pressed = ProgramTopLevelAt(static_cast<int>(x), static_cast<int>(y));
            redeliver = activate = pressed.get() != nullptr;
            continue;
        }
        // A menu or a list of the toolkit's own.
        if (!pressed)
            continue;
        activate = activate || pressed != popup->GetOwnerTopLevel();
        popup->Cancel();
    }
    if (!activate || !pressed)
        return;
    // The press reaches the window once it has the focus, as from a window manager.
    void* press = redeliver ? tk.eventCopy(event) : nullptr;
    KeyRouting::Activate(pressed, tk.eventGetTime(event),
                         [pressed, press]
                         {
                             if (press && pressed)
                                 PressOn(pressed, press);
                             if (press)
                                 Tk().eventFree(press);
                         });
}

// A modal dialog blocks the windows that own the open popups: they end before it shows, and the
// keyboard goes to the dialog.
class ModalDialogsEndPopups : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override
    {
        std::vector<wxWeakRef<PopupWindow>> shown;
        for (const Watched& watched : List())
            if (watched.popup->IsShown())
                shown.emplace_back(watched.popup);
        for (const wxWeakRef<PopupWindow>& popup : shown)
            if (popup && popup->IsShown())
                popup->Cancel();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

void Release(PopupWindow* popup)
{
    if (s_holding != popup)
        return;
    s_holding = nullptr;
    // An open menu of the popup's took the pointer over and lets it go itself.
    if (popup->IsMenuOpen())
        return;
    const Toolkit& tk = Tk();
    if (void* display = tk.displayGetDefault())
        tk.seatUngrab(tk.displayGetDefaultSeat(display));
}
} // namespace

void PopupKeyboard::Watch(PopupWindow* popup)
{
    static const bool installed = []
    {
        if (!KeyRouting::Install() || !Tk().Complete())
            return false;
        KeyRouting::AddRedirect(&PopupTakingKeys);
        KeyRouting::AddPressWatcher(&OnPress);
        static ModalDialogsEndPopups endPopups;
        endPopups.Register();
        return true;
    }();
    (void)installed;
    List().push_back({popup});
}

void PopupKeyboard::Forget(PopupWindow* popup)
{
    Close(popup);
    auto& popups = List();
    popups.erase(std::remove_if(popups.begin(), popups.end(),
                                [popup](const Watched& watched) { return watched.popup == popup; }),
                 popups.end());
}

void PopupKeyboard::Open(PopupWindow* popup)
{
    Watched* watched = Find(popup);
    const Toolkit& tk = Tk();
    if (!watched || !tk.Complete() || !popup->m_widget)
        return;
    void* focus = tk.windowGetFocus(popup->m_widget);
    if (focus && focus != watched->focused)
    {
        if (watched->focused)
            tk.objectUnref(watched->focused);
        watched->focused = tk.objectRef(focus);
        tk.setStateFlags(focus, F::kStateFocused, 0);
    }
    HoldPointer(popup);
}

void PopupKeyboard::Close(PopupWindow* popup)
{
    Release(popup);
    Watched* watched = Find(popup);
    if (!watched || !watched->focused)
        return;
    void* focused = watched->focused;
    watched->focused = nullptr;
    Tk().unsetStateFlags(focused, F::kStateFocused);
    Tk().objectUnref(focused);
}

void PopupKeyboard::HoldPointer(PopupWindow* popup)
{
    const Toolkit& tk = Tk();
    void* window = WindowOf(popup);
    void* display = tk.Complete() ? tk.displayGetDefault() : nullptr;
    if (!window || !display || !popup->TakesKeys() || popup->IsMenuOpen())
        return;
    // The program's own windows report their events as without the hold.
    if (tk.seatGrab(tk.displayGetDefaultSeat(display), window, F::kSeatAllPointing, 1, nullptr, nullptr,
                    nullptr, nullptr) == F::kGrabSuccess)
        s_holding = popup;
}

namespace
{
// The X window with the keyboard focus; 0 when unknown.
unsigned long FocusWindow()
{
    const Toolkit& tk = Tk();
    void* display = wxGetX11Display();
    unsigned long focus = 0;
    int revertTo = 0;
    return display && tk.Complete() && tk.getInputFocus(display, &focus, &revertTo) ? focus : 0;
}
} // namespace

bool PopupKeyboard::KeepsKeyboard(PopupWindow* popup)
{
    const unsigned long focus = FocusWindow();
    void* window = WindowOf(popup);
    return focus == F::kPointerRoot || (focus != 0 && window && Tk().windowGetXid(window) == focus);
}

} // namespace qzx
