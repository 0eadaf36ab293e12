/*
 * Plays keyboard and mouse input into the X server through the XTest extension, so it reaches the
 * program as if from real devices. Key strokes all pass through SendStroke, and the delays are
 * kept by the server, not by sleeping here. Most methods use the toolkit's own connection and end
 * with XSync, which returns once the server has worked through the events. TypeAsAnotherClient
 * instead uses a second connection on a thread, and closing, activating and minimising are
 * requests sent as window messages.
 */
#include "XInput.h"

#include "gui/ProgramWindow.h"

#include <wx/utils.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace
{
constexpr unsigned long kHeld = 15;     // ms a button is held
constexpr unsigned long kPause = 40;    // ms between the clicks of a double-click
constexpr unsigned long kDragStep = 20; // ms between the moves of a drag
constexpr int kDragSteps = 6;
KeyCode ModifierKey(Display* display, unsigned modifier)
{
    switch (modifier)
    {
    case XInput::kShift:
        return XKeysymToKeycode(display, XK_Shift_L);
    case XInput::kControl:
        return XKeysymToKeycode(display, XK_Control_L);
    default:
        return XKeysymToKeycode(display, XK_Alt_L);
    }
}

// The key with the modifiers held, pressed the gap after the event before and let go after the held
// time (the X server waits; 0: at once).
void SendStroke(Display* display, unsigned long keysym, unsigned modifiers, unsigned long gapMs,
                unsigned long heldMs)
{
    // A symbol that no key carries gives key code 0; the whole stroke is then dropped, its gap
    // included.
    const KeyCode key = XKeysymToKeycode(display, keysym);
    if (!key)
        return;
    // The gap goes before the first event of the stroke.
    unsigned long delay = gapMs;
    // The exchange hands the gap to the first event and 0 to the rest. With a gap of 25 and a held
    // time of 15, Control+Shift+key waits 25 ms before Control, nothing before Shift and the key,
    // and 15 ms before the key's release. The modifiers are let go in reverse order.
    for (const unsigned modifier : {XInput::kControl, XInput::kAlt, XInput::kShift})
        if (modifiers & modifier)
            XTestFakeKeyEvent(display, ModifierKey(display, modifier), True,
                              std::exchange(delay, CurrentTime));
    XTestFakeKeyEvent(display, key, True, delay);
    XTestFakeKeyEvent(display, key, False, heldMs);
    for (const unsigned modifier : {XInput::kShift, XInput::kAlt, XInput::kControl})
        if (modifiers & modifier)
            XTestFakeKeyEvent(display, ModifierKey(display, modifier), False, CurrentTime);
}
} // namespace

// The connection belongs to the toolkit, so the destructor leaves it open.
XInput::XInput() : m_display(reinterpret_cast<Display*>(wxGetX11Display())) {}

XInput::~XInput()
{
    // The typing thread uses this object's members, and destroying a joinable std::thread would
    // terminate the program.
    if (m_typist.joinable())
        m_typist.join();
}

bool XInput::MapLetters(const std::vector<std::pair<unsigned long, unsigned long>>& smallAndCapital)
{
    // A connection of its own, because the toolkit has not opened the display yet when main calls
    // this.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int lowest = 0;
    int highest = 0;
    XDisplayKeycodes(display, &lowest, &highest);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(lowest), highest - lowest + 1, &perCode);
    const std::unique_ptr<KeySym, int (*)(void*)> owned(map, XFree);
    // Moves only downwards through the key codes, so no two letters get the same one.
    int code = highest;
    for (const auto& [small, capital] : smallAndCapital)
    {
        // A letter the keyboard already has keeps its key.
        if (XKeysymToKeycode(display, small))
            continue;
        // The highest key code whose key types nothing.
        const auto unused = [&](int candidate)
        {
            for (int level = 0; level < perCode; ++level)
                if (map[(candidate - lowest) * perCode + level] != NoSymbol)
                    return false;
            return true;
        };
        while (code >= lowest && !unused(code))
            --code;
        // With no free key code left the remaining letters stay unmapped, and the result is still
        // true.
        if (code < lowest)
            break;
        KeySym symbols[2] = {small, capital};
        XChangeKeyboardMapping(display, code, 2, symbols, 1);
        map[(code - lowest) * perCode] = small;
        --code;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

bool XInput::OnShiftLevel(unsigned long keysym) const
{
    // True only when Shift is needed: where one key carries a and A, A gives true and a gives
    // false. Only the first layout group is looked at.
    const KeyCode key = XKeysymToKeycode(m_display, keysym);
    return key && XkbKeycodeToKeysym(m_display, key, 0, 0) != keysym &&
           XkbKeycodeToKeysym(m_display, key, 0, 1) == keysym;
}

void XInput::PressKey(unsigned long keysym, unsigned modifiers)
{
    SendStroke(m_display, keysym, modifiers, CurrentTime, CurrentTime);
    XSync(m_display, False);
}

void XInput::Type(const wxString& text)
{
    // Latin-1 characters are their own key symbols.
    for (const wxUniChar c : text)
        PressKey(c.GetValue(), OnShiftLevel(c.GetValue()) ? kShift : 0);
}

void XInput::TypeQuickly(const std::vector<unsigned long>& keysyms, unsigned long gapMs)
{
    // The gap counts from press to press: 40 ms is 15 held and 25 before the next press, while 20
    // ms is 10 and 10. Halving keeps the held time from exceeding a short gap.
    const unsigned long held = std::min(kHeld, gapMs / 2);
    unsigned long delay = CurrentTime;
    for (const unsigned long keysym : keysyms)
    {
        SendStroke(m_display, keysym, OnShiftLevel(keysym) ? kShift : 0, delay, held);
        delay = gapMs - held;
    }
    XSync(m_display, False);
}

void XInput::TypeAsAnotherClient(const std::vector<std::pair<unsigned long, unsigned>>& strokes,
                                 unsigned long gapMs)
{
    // Earlier typing finishes first, so two texts never mix; the caller waits for it here.
    if (m_typist.joinable())
        m_typist.join();
    // Shift is worked out before the thread starts, so the thread never touches the toolkit's
    // connection.
    std::vector<std::pair<unsigned long, unsigned>> shifted = strokes;
    for (auto& [keysym, modifiers] : shifted)
        if (OnShiftLevel(keysym))
            modifiers |= kShift;
    // Set before the thread exists, so it cannot read false between the start and the first key.
    m_typing = true;
    m_typist = std::thread(
        [this, shifted, gapMs, name = std::string(DisplayString(m_display))]
        {
            // The server's delays hold up only this connection, leaving the calling thread free to
            // handle the keys as they arrive.
            if (Display* display = XOpenDisplay(name.c_str()))
            {
                const unsigned long held = std::min(kHeld, gapMs / 2);
                unsigned long delay = CurrentTime;
                for (const auto& [keysym, modifiers] : shifted)
                {
                    SendStroke(display, keysym, modifiers, delay, held);
                    delay = gapMs - held;
                }
                XSync(display, False);
                XCloseDisplay(display);
            }
            // Cleared even when the display could not be opened.
            m_typing = false;
        });
}

void XInput::Click(const wxPoint& screen, int button, int count)
{
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(m_display, -1, screen.x, screen.y, CurrentTime);
    // As a hand clicks: the button held a moment, a double-click's second press a little later (the
    // server delays each event by the milliseconds given).
    for (int i = 0; i < count; ++i)
    {
        // A double-click presses at 0 ms, releases at 15, presses again at 55 and releases at 70.
        XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), True, i == 0 ? CurrentTime : kPause);
        XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), False, kHeld);
    }
    XSync(m_display, False);
}

void XInput::Move(const wxPoint& screen)
{
    XTestFakeMotionEvent(m_display, -1, screen.x, screen.y, CurrentTime);
    XSync(m_display, False);
}

// Multiplying before dividing makes the sixth move land exactly on the end point: a distance of 10
// gives offsets 1, 3, 5, 6, 8 and 10. The release follows 20 ms after the last move.
void XInput::Drag(const wxPoint& from, const wxPoint& to)
{
    XTestFakeMotionEvent(m_display, -1, from.x, from.y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    // The toolkit starts a drag once the pointer has gone a few pixels with the button held.
    for (int step = 1; step <= kDragSteps; ++step)
        XTestFakeMotionEvent(m_display, -1, from.x + (to.x - from.x) * step / kDragSteps,
                             from.y + (to.y - from.y) * step / kDragSteps, kDragStep);
    XTestFakeButtonEvent(m_display, 1, False, kDragStep);
    XSync(m_display, False);
}

// Negative notches turn up and positive ones down; 0 only moves the pointer. Sideways holds Shift
// around all the notches.
void XInput::Wheel(const wxPoint& screen, int notches, bool sideways)
{
    // Buttons 4 and 5 turn the wheel up and down.
    const unsigned button = notches < 0 ? 4 : 5;
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    XTestFakeMotionEvent(m_display, -1, screen.x, screen.y, CurrentTime);
    if (sideways)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    for (int i = 0; i < std::abs(notches); ++i)
    {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    }
    if (sideways)
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    XSync(m_display, False);
}

// Asks the window itself to close, as a title bar's button does, so the program can still put a
// question or refuse. A window id of 0 sends nothing and gives false.
bool XInput::RequestClose(unsigned long window)
{
    return window && testsupport::SendClientMessage(
                         m_display, window, window, "WM_PROTOCOLS", NoEventMask,
                         {static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False)), CurrentTime});
}

bool XInput::Activate(unsigned long window)
{
    // Asked for by a pager or task bar (source 2).
    return window && testsupport::SendClientMessage(
                         m_display, DefaultRootWindow(m_display), window, "_NET_ACTIVE_WINDOW",
                         SubstructureRedirectMask | SubstructureNotifyMask, {2, CurrentTime});
}

bool XInput::Minimise(unsigned long window)
{
    // True means that the request was sent, not that the window is minimised already; the window
    // manager carries it out.
    if (!window || !XIconifyWindow(m_display, window, DefaultScreen(m_display)))
        return false;
    XSync(m_display, False);
    return true;
}

std::string XInput::KeyName(unsigned long keysym)
{
    const char* name = XKeysymToString(keysym);
    // A symbol without a name is given by its decimal number.
    return name ? name : "key " + std::to_string(keysym);
}
