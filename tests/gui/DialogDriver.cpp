#include "DialogDriver.h"

#include "ModalAnswers.h"
#include "ToolkitLayout.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace
{
constexpr auto kDeadline = std::chrono::seconds(10);

// Polls the dialog until it is on screen, then runs the action once. On screen: the X server has
// mapped it and the program has handled the map, so that keys given now come after it (a dialog
// may take no key typed before it showed).
class ShownWatcher : public wxTimer
{
public:
    ShownWatcher(wxDialog* dialog, std::function<void(wxDialog*)> action)
        : m_dialog(dialog), m_action(std::move(action)),
          m_deadline(std::chrono::steady_clock::now() + kDeadline), m_mapped(std::make_shared<bool>(false))
    {
        if (!FollowMapping(dialog, [mapped = m_mapped](bool now) { *mapped = now; }))
            *m_mapped = true;
    }

    void Notify() override
    {
        const bool late = std::chrono::steady_clock::now() > m_deadline;
        if (!(m_dialog->IsShownOnScreen() && *m_mapped) && !late)
            return;
        Stop();
        if (late)
            ADD_FAILURE() << "dialog '" << m_dialog->GetTitle().utf8_string() << "' did not appear";
        else
        {
            m_action(m_dialog);
            // The pointer's or key's events come back from the X server: the dialog may end a
            // little after the action returned.
            if (m_dialog->IsModal())
                WaitFor([this] { return !m_dialog->IsModal(); });
        }
        if (m_dialog->IsModal())
        {
            if (!late)
                ADD_FAILURE() << "dialog '" << m_dialog->GetTitle().utf8_string()
                              << "' still open after the action";
            m_dialog->EndModal(wxID_CANCEL);
        }
        delete this;
    }

private:
    wxDialog* m_dialog;
    std::function<void(wxDialog*)> m_action;
    std::chrono::steady_clock::time_point m_deadline;
    std::shared_ptr<bool> m_mapped;
};
} // namespace

void ActOnShownDialog(std::function<void(wxDialog*)> action)
{
    ModalAnswers::Get().Expect(
        [action](wxDialog* dialog)
        {
            (new ShownWatcher(dialog, action))->Start(10);
            return wxID_NONE;
        });
}

void ActOnShownDialog(ModalAnswers::For meant, std::function<void(wxDialog*)> action)
{
    ModalAnswers::Get().Expect(std::move(meant),
                               [action](wxDialog* dialog)
                               {
                                   (new ShownWatcher(dialog, action))->Start(10);
                                   return wxID_NONE;
                               });
}

bool WaitFor(const std::function<bool()>& condition)
{
    return testsupport::WaitUntil(condition, kDeadline, [] { wxYield(); });
}

void SendClick(wxWindow* window)
{
    const wxSize size = window->GetSize();
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent mouse(type);
        mouse.SetEventObject(window);
        mouse.SetPosition(wxPoint(size.x / 2, size.y / 2));
        mouse.SetLeftDown(type == wxEVT_LEFT_DOWN);
        window->GetEventHandler()->ProcessEvent(mouse);
    }
}

wxRect WaitUntilInPlace(wxWindow* window)
{
    // A frame's late layout (the tool bar fits itself after the first size) can still move the
    // window: its place counts once it has stayed there for a while.
    wxRect last;
    int steady = 0;
    int moves = 0;
    if (!WaitFor(
            [&]
            {
                const wxRect now = window->GetScreenRect();
                moves += now != last;
                steady = now == last ? steady + 1 : 0;
                last = now;
                return steady >= 20;
            }))
        ADD_FAILURE() << "the window to click did not stay in place: " << moves << " moves, last at "
                      << last.x << "," << last.y << " " << last.width << " x " << last.height;
    // A click goes where the toolkit has laid the window out, which it does a layout pass after wx.
    return WaitUntilLaidOut(window);
}

void ClickWindow(wxWindow* window)
{
    const wxRect rect = WaitUntilInPlace(window);
    wxUIActionSimulator sim;
    sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
    wxYield();
    sim.MouseClick();
    wxYield();
}

namespace
{
Display* XDisplay()
{
    return static_cast<Display*>(wxGetX11Display());
}

KeySym KeySymOf(int keyCode)
{
    switch (keyCode)
    {
    case WXK_RETURN:
        return XK_Return;
    case WXK_NUMPAD_ENTER:
        return XK_KP_Enter;
    case WXK_TAB:
        return XK_Tab;
    case WXK_ESCAPE:
        return XK_Escape;
    case WXK_UP:
        return XK_Up;
    case WXK_DOWN:
        return XK_Down;
    case WXK_LEFT:
        return XK_Left;
    case WXK_RIGHT:
        return XK_Right;
    case WXK_BACK:
        return XK_BackSpace;
    case WXK_DELETE:
        return XK_Delete;
    case WXK_HOME:
        return XK_Home;
    case WXK_F2:
        return XK_F2;
    case WXK_F4:
        return XK_F4;
    default:
        // Digits, lower-case letters and the space are their own key symbols.
        return keyCode < WXK_START ? static_cast<KeySym>(keyCode) : NoSymbol;
    }
}

void MovePointer(const wxPoint& point)
{
    XTestFakeMotionEvent(XDisplay(), -1, point.x, point.y, CurrentTime);
    XSync(XDisplay(), False);
    wxYield();
}
} // namespace

void PressRealKey(wxWindow* into, int keyCode)
{
    wxWindow* top = into ? wxGetTopLevelParent(into) : nullptr;
    if (top && !top->GetScreenRect().Contains(wxGetMousePosition()))
        MovePointer(top->GetScreenRect().GetTopLeft() + wxPoint(top->GetSize().x / 2, 2));
    const KeyCode key = XKeysymToKeycode(XDisplay(), KeySymOf(keyCode));
    if (key == 0)
    {
        ADD_FAILURE() << "no key for " << keyCode;
        return;
    }
    XTestFakeKeyEvent(XDisplay(), key, True, CurrentTime);
    XTestFakeKeyEvent(XDisplay(), key, False, CurrentTime);
    XSync(XDisplay(), False);
    wxYield();
}

namespace
{
// The key of the toolkit's keyboard map that types the key symbol, in the first group, and whether
// it takes Shift.
bool FindMappedKey(KeySym symbol, KeyCode& key, bool& shifted)
{
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    bool found = false;
    if (gdk_keymap_get_entries_for_keyval(keymap, static_cast<guint>(symbol), &keys, &count))
    {
        for (gint i = 0; i < count && !found; ++i)
            if (keys[i].group == 0 && keys[i].level <= 1)
            {
                key = static_cast<KeyCode>(keys[i].keycode);
                shifted = keys[i].level == 1;
                found = true;
            }
        g_free(keys);
    }
    return found;
}

// The key that types the key symbol and whether it takes Shift. When no key has the symbol, the last
// key code that the keyboard leaves free is given it (with its other case), once the toolkit knows
// the new map; false when none is free.
bool FindKey(KeySym symbol, KeyCode& key, bool& shifted)
{
    if (FindMappedKey(symbol, key, shifted))
        return true;
    static KeyCode spare = 0;
    if (spare == 0)
    {
        int first = 0;
        int last = 0;
        XDisplayKeycodes(XDisplay(), &first, &last);
        int perCode = 0;
        KeySym* map =
            XGetKeyboardMapping(XDisplay(), static_cast<KeyCode>(first), last - first + 1, &perCode);
        if (!map)
            return false;
        for (int code = last; code >= first && spare == 0; --code)
        {
            const KeySym* symbols = map + (code - first) * perCode;
            if (std::all_of(symbols, symbols + perCode, [](KeySym s) { return s == NoSymbol; }))
                spare = static_cast<KeyCode>(code);
        }
        XFree(map);
        if (spare == 0)
            return false;
    }
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(symbol, &lower, &upper);
    KeySym pair[] = {lower, upper};
    XChangeKeyboardMapping(XDisplay(), spare, 2, pair, 1);
    XSync(XDisplay(), False);
    return WaitFor([&] { return FindMappedKey(symbol, key, shifted) && key == spare; });
}
struct RealKey
{
    KeyCode key = 0;
    bool shifted = false;
};

// The key that types the character or the wx key code; false (and a failure) when the keyboard has
// none.
bool FindRealKey(int keyOrCharacter, RealKey& real)
{
    if (keyOrCharacter >= WXK_START || keyOrCharacter < 32 || keyOrCharacter == WXK_DELETE)
    {
        const KeySym symbol = KeySymOf(keyOrCharacter);
        real.key = symbol == NoSymbol ? 0 : XKeysymToKeycode(XDisplay(), symbol);
        real.shifted = false;
    }
    else
    {
        // Latin-1 characters are their own key symbols, the others their code plus 0x1000000.
        const auto code = static_cast<KeySym>(keyOrCharacter);
        const KeySym symbol = code < 0x100 ? code : KeySym(0x1000000 + code);
        if (!FindKey(symbol, real.key, real.shifted))
            real.key = 0;
    }
    if (real.key == 0)
        ADD_FAILURE() << "no key for " << keyOrCharacter;
    return real.key != 0;
}

void FakeRealKey(const RealKey& real)
{
    static const KeyCode shift = XKeysymToKeycode(XDisplay(), XK_Shift_L);
    if (real.shifted)
        XTestFakeKeyEvent(XDisplay(), shift, True, CurrentTime);
    XTestFakeKeyEvent(XDisplay(), real.key, True, CurrentTime);
    XTestFakeKeyEvent(XDisplay(), real.key, False, CurrentTime);
    if (real.shifted)
        XTestFakeKeyEvent(XDisplay(), shift, False, CurrentTime);
}

void MovePointerInto(wxWindow* into)
{
    wxWindow* top = into ? wxGetTopLevelParent(into) : nullptr;
    if (top && !top->GetScreenRect().Contains(wxGetMousePosition()))
        MovePointer(top->GetScreenRect().GetTopLeft() + wxPoint(top->GetSize().x / 2, 2));
}
} // namespace

void TypeRealText(wxWindow* into, const wxString& text)
{
    MovePointerInto(into);
    for (const wxUniChar c : text)
    {
        RealKey real;
        if (!FindRealKey(static_cast<int>(c.GetValue()), real))
            return;
        FakeRealKey(real);
        XSync(XDisplay(), False);
        wxYield();
    }
}

void PressRealBurst(wxWindow* into, const std::vector<int>& keys)
{
    MovePointerInto(into);
    // Every key is looked up first: a character that the keyboard lacks is mapped to a free key,
    // which takes a wait for the toolkit.
    std::vector<RealKey> burst(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (!FindRealKey(keys[i], burst[i]))
            return;
    for (const RealKey& real : burst)
        FakeRealKey(real);
    XSync(XDisplay(), False);
}

bool PressRealBurstOnceShown(wxWindow* window, const std::vector<int>& keys)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    GdkWindow* shown = top ? gtk_widget_get_window(top->m_widget) : nullptr;
    if (!shown)
        return false;
    const Window id = gdk_x11_window_get_xid(shown);
    const auto viewable = [id]
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(XDisplay(), id, &attributes) && attributes.map_state == IsViewable;
    };
    if (!testsupport::WaitUntil(viewable, kDeadline))
        return false;
    std::vector<RealKey> burst(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (!FindRealKey(keys[i], burst[i]))
            return false;
    const wxRect rect = top->GetScreenRect();
    XTestFakeMotionEvent(XDisplay(), -1, rect.x + rect.width / 2, rect.y + rect.height / 2, CurrentTime);
    for (const RealKey& real : burst)
        FakeRealKey(real);
    XSync(XDisplay(), False);
    return true;
}

void ClickAndPressRealBurst(const wxPoint& point, const std::vector<int>& keys)
{
    std::vector<RealKey> burst(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (!FindRealKey(keys[i], burst[i]))
            return;
    XTestFakeMotionEvent(XDisplay(), -1, point.x, point.y, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    for (const RealKey& real : burst)
        FakeRealKey(real);
    XSync(XDisplay(), False);
}

namespace
{
// The typist's own connection: the server lets it wait out each gap while the program goes on.
Display* TypistDisplay()
{
    static Display* display = XOpenDisplay(DisplayString(XDisplay()));
    return display;
}
} // namespace

void PressRealKeysPaced(wxWindow* into, const std::vector<int>& keys, int gapMilliseconds)
{
    MovePointerInto(into);
    std::vector<RealKey> typed(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (!FindRealKey(keys[i], typed[i]))
            return;
    Display* display = TypistDisplay();
    ASSERT_NE(display, nullptr) << "no second connection to the X server";
    static const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const auto gap = static_cast<unsigned long>(gapMilliseconds);
    for (size_t i = 0; i < typed.size(); ++i)
    {
        const RealKey& real = typed[i];
        const unsigned long before = i == 0 ? CurrentTime : gap;
        if (real.shifted)
            XTestFakeKeyEvent(display, shift, True, before);
        XTestFakeKeyEvent(display, real.key, True, real.shifted ? CurrentTime : before);
        XTestFakeKeyEvent(display, real.key, False, CurrentTime);
        if (real.shifted)
            XTestFakeKeyEvent(display, shift, False, CurrentTime);
    }
    XFlush(display);
}

std::vector<int> KeysOf(const char* text, std::initializer_list<int> more)
{
    std::vector<int> keys;
    for (const char* c = text; *c; ++c)
        keys.push_back(static_cast<unsigned char>(*c));
    keys.insert(keys.end(), more);
    return keys;
}

void MoveRealPointer(const wxPoint& point)
{
    MovePointer(point);
}

void ClickRealPoint(const wxPoint& point, int clicks, unsigned button)
{
    MovePointer(point);
    for (int i = 0; i < clicks; ++i)
    {
        XTestFakeButtonEvent(XDisplay(), button, True, CurrentTime);
        XTestFakeButtonEvent(XDisplay(), button, False, CurrentTime);
    }
    XSync(XDisplay(), False);
    wxYield();
}

void HandleServerEvents()
{
    XSync(XDisplay(), False);
    for (int i = 0; i < 3; ++i)
    {
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

bool HasRealFocus(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !top->GetHandle() || !window->GetHandle())
        return false;
    GtkWindow* topWidget = GTK_WINDOW(top->GetHandle());
    GtkWidget* focus = gtk_window_get_focus(topWidget);
    if (!focus || (focus != window->GetHandle() && !gtk_widget_is_ancestor(focus, window->GetHandle())))
        return false;
    return gtk_window_has_toplevel_focus(topWidget);
}

void PressKey(wxWindow* focus, int keyCode, int modifiers)
{
    if (focus)
    {
        // The window may close while events run (a popup that loses the focus closes itself).
        const wxWeakRef<wxWindow> alive(focus);
        focus->SetFocus();
        WaitFor([&alive] { return !alive || wxWindow::FindFocus() == alive; });
        if (!alive)
        {
            ADD_FAILURE() << "the window to type into was destroyed";
            return;
        }
    }
    wxUIActionSimulator sim;
    // Without a window manager the X input focus follows the pointer: keep it over the window
    // that has the focus, so the key reaches it.
    if (wxWindow* target = focus ? focus : wxWindow::FindFocus())
    {
        if (wxWindow* top = wxGetTopLevelParent(target))
        {
            const wxRect area = top->GetScreenRect();
            if (!area.Contains(wxGetMousePosition()))
            {
                sim.MouseMove(area.GetTopLeft() + wxPoint(area.width / 2, 2));
                wxYield();
            }
        }
    }
    sim.Char(keyCode, modifiers);
    wxYield();
}

void ChoosePort(qzx::SelectComPortDialog* dialog, const wxString& port)
{
    wxListBox* list = dialog->GetList();
    list->SetSelection(list->Append(port));
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetEventObject(list);
    select.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(select);
}

std::function<int(const qzx::MessageRequest&)> DeleteWindowWhileShown(wxWindow* window)
{
    const wxWeakRef<wxWindow> target(window);
    return [target](const qzx::MessageRequest&)
    {
        if (target)
            target->Destroy();
        wxTheApp->ProcessIdle();
        return int(wxID_CLOSE);
    };
}
