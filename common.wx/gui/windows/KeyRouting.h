#pragma once
#include <cstdint>
#include <functional>

class wxWindow;

namespace qzx
{
// Where a key goes. The X server gives a key to the top-level window that holds the keyboard focus
// when the key is pressed, and the window manager moves that focus some milliseconds after it is
// asked. No key waits for it: every key is handed on before the toolkit looks at it, to the window the
// program has given the keyboard while the server does not yet give it the keys (a window opened by a
// key or a click, a window clicked while an edit was open), and from there to the edit that takes that
// window's keys (the redirects). Keys typed after a key or a click made a window that the program
// shows later wait for it and reach it in turn.
class KeyRouting
{
public:
    // The toolkit window that keys given to the top-level toolkit window go to instead; null to leave
    // them there.
    using Redirect = void* (*)(void* toplevel);
    // Sees each button press on a window of the program before the toolkit hands it on: the toolkit
    // widget pressed and the event.
    using PressWatcher = void (*)(void* widget, void* event);

    // Installs the toolkit hooks, once. False when the toolkit lacks one of them, which is said once on
    // the error stream: keys typed quickly may then reach another window.
    static bool Install();
    static void AddRedirect(Redirect redirect);
    static void AddPressWatcher(PressWatcher watcher);

    // Keys given to the program's other top-level windows go to the window until the X server gives
    // them there itself (the window has the keyboard focus), a button is pressed, or the window is
    // hidden, destroyed or replaced by another.
    static void HandTo(wxWindow* topLevel);
    // The toolkit window of a window of the program; null before it has one.
    static void* ToolkitWindowOf(const wxWindow* window);
    // The top-level window of the program whose toolkit widget that is; null when none.
    static wxWindow* TopLevelOfWidget(void* widget);
    // Without a window manager the X server gives keys to the window under the pointer.
    static bool KeyboardFollowsPointer();
    // Gives the top-level window the X keyboard focus at once, hands it the keys pressed before and
    // after, and asks the window manager to raise it. The time is that of the user's event that asks
    // for it. Once the window has the focus (and its handlers moved it within the window), then
    // runs, before the keys typed meanwhile reach the window.
    static void Activate(wxWindow* topLevel, uint32_t time, std::function<void()> then = {});
};
} // namespace qzx
