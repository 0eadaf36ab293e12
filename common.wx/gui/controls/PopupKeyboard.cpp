#include "common.wx/gui/controls/PopupKeyboard.h"

#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qzx
{
namespace
{
using XWindow = unsigned long;

std::vector<PopupWindow*>& Watched()
{
    static std::vector<PopupWindow*> popups;
    return popups;
}

// The toolkit's top-level window of a wx window; null before it is realized.
void* WindowOf(wxWindow* window)
{
    using GetWindow = void* (*)(void*);
    static const auto getWindow = ToolkitFunctions::Find<GetWindow>(ToolkitFunctions::kWidgetGetWindow);
    return window && getWindow && window->GetHandle() ? getWindow(window->GetHandle()) : nullptr;
}

PopupWindow* WatchedWithWindow(void* window)
{
    for (PopupWindow* popup : Watched())
        if (WindowOf(popup) == window)
            return popup;
    return nullptr;
}

// Where a key given to the top-level window belongs: a closed popup's key to its owner's window, a
// window's key to the last of its popups that takes keys.
void* KeyTarget(void* top)
{
    // A popup's owner is no popup; the bound only guards against a cycle.
    for (int hop = 0; hop < 4; ++hop)
    {
        PopupWindow* closed = WatchedWithWindow(top);
        if (!closed || closed->TakesKeys() || !closed->GetOwnerTopLevel())
            break;
        top = WindowOf(closed->GetOwnerTopLevel());
    }
    PopupWindow* open = nullptr;
    for (PopupWindow* popup : Watched())
        if (popup->TakesKeys() && popup->GetOwnerTopLevel() && WindowOf(popup->GetOwnerTopLevel()) == top)
            open = popup;
    return open ? WindowOf(open) : top;
}

// The toolkit's key snooper: sees every key before the toolkit hands it to a widget (and before it
// drops one whose window is hidden). A key that belongs elsewhere is handled there instead.
int SnoopKey(void*, void* event, void*)
{
    using IsViewable = int (*)(void*);
    using GetToplevel = void* (*)(void*);
    using DoEvent = void (*)(void*);
    static const auto isViewable = ToolkitFunctions::Find<IsViewable>(ToolkitFunctions::kGdkWindowIsViewable);
    static const auto getToplevel =
        ToolkitFunctions::Find<GetToplevel>(ToolkitFunctions::kGdkWindowGetToplevel);
    static const auto doEvent = ToolkitFunctions::Find<DoEvent>(ToolkitFunctions::kMainDoEvent);
    auto* head = static_cast<ToolkitFunctions::EventHead*>(event);
    if (!isViewable || !getToplevel || !doEvent || !head || !head->window ||
        (head->type != ToolkitFunctions::kKeyPressEvent && head->type != ToolkitFunctions::kKeyReleaseEvent))
        return 0;
    void* top = getToplevel(head->window);
    void* target = KeyTarget(top);
    if (!target || target == top || !isViewable(target))
        return 0;
    // Handled anew as a key given to the target; the event is the toolkit's and gets its window back.
    void* given = head->window;
    head->window = target;
    doEvent(event);
    head->window = given;
    return 1;
}

void InstallSnooper()
{
    using SnoopFunction = int (*)(void*, void*, void*);
    using Install = unsigned (*)(SnoopFunction, void*);
    static const bool installed = []
    {
        const auto install = ToolkitFunctions::Find<Install>(ToolkitFunctions::kKeySnooperInstall);
        return install && install(&SnoopKey, nullptr) != 0;
    }();
    (void)installed;
}

XWindow XidOf(wxWindow* window)
{
    using GetXid = XWindow (*)(void*);
    static const auto getXid = ToolkitFunctions::Find<GetXid>(ToolkitFunctions::kGdkX11WindowGetXid);
    void* gdkWindow = WindowOf(window);
    return getXid && gdkWindow ? getXid(gdkWindow) : 0;
}

// Whether the X window is the top window or lies inside it.
bool IsInside(void* display, XWindow window, XWindow top)
{
    using QueryTree = int (*)(void*, XWindow, XWindow*, XWindow*, XWindow**, unsigned*);
    using Free = int (*)(void*);
    static const auto queryTree = ToolkitFunctions::Find<QueryTree>(ToolkitFunctions::kXQueryTree);
    static const auto xFree = ToolkitFunctions::Find<Free>(ToolkitFunctions::kXFree);
    if (!queryTree || !xFree)
        return false;
    // The toolkit puts the focus on a child of the top window; the bound guards against a broken tree.
    for (int level = 0; level < 16 && window > 1; ++level)
    {
        if (window == top)
            return true;
        XWindow root = 0;
        XWindow parent = 0;
        XWindow* children = nullptr;
        unsigned count = 0;
        if (!queryTree(display, window, &root, &parent, &children, &count))
            return false;
        if (children)
            xFree(children);
        if (parent == root)
            return false;
        window = parent;
    }
    return false;
}
} // namespace

void PopupKeyboard::Watch(PopupWindow* popup)
{
    InstallSnooper();
    Watched().push_back(popup);
}

void PopupKeyboard::Forget(PopupWindow* popup)
{
    auto& popups = Watched();
    popups.erase(std::remove(popups.begin(), popups.end(), popup), popups.end());
}

void PopupKeyboard::HandBack(PopupWindow* popup)
{
    using GetInputFocus = int (*)(void*, XWindow*, int*);
    using SetInputFocus = int (*)(void*, XWindow, int, unsigned long);
    using Sync = int (*)(void*, int);
    using EventTime = uint32_t (*)();
    static const auto getFocus = ToolkitFunctions::Find<GetInputFocus>(ToolkitFunctions::kXGetInputFocus);
    static const auto eventTime = ToolkitFunctions::Find<EventTime>(ToolkitFunctions::kGetCurrentEventTime);
    static const auto setFocus = ToolkitFunctions::Find<SetInputFocus>(ToolkitFunctions::kXSetInputFocus);
    static const auto sync = ToolkitFunctions::Find<Sync>(ToolkitFunctions::kXSync);
    wxWindow* owner = popup ? popup->GetOwnerTopLevel() : nullptr;
    void* display = wxGetX11Display();
    if (!owner || !owner->IsShown() || !display || !getFocus || !setFocus || !sync || !eventTime)
        return;
    const XWindow popupWindow = XidOf(popup);
    const XWindow ownerWindow = XidOf(owner);
    XWindow focus = 0;
    int revertTo = 0;
    if (!popupWindow || !ownerWindow || !getFocus(display, &focus, &revertTo) ||
        !IsInside(display, focus, popupWindow))
        return;
    // Requests are carried out in order: keys pressed after this one go to the owner's window, none
    // to the popup hidden next. The time is that of the key or click that ends the edit, so that
    // a window manager's later moves of the focus, stamped with later times, still count. The round
    // trip brings in the keys the popup was given before.
    const uint32_t time = eventTime();
    setFocus(display, ownerWindow, ToolkitFunctions::kRevertToParent,
             time != 0 ? time : ToolkitFunctions::kCurrentTime);
    sync(display, 0);
}
} // namespace qzx
