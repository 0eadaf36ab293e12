#pragma once

class wxTopLevelWindow;
class wxWindow;

namespace qzx
{
// Keys typed with a command that opens a window or brings an open one forward: the X server gives
// them to the window that had the keyboard until the window manager gives it to that window, some
// milliseconds after it asks. The window says it is opening when it is made or asked to come forward;
// from then on every key the program's windows get is held, in order. Once the window has shown and
// placed its keyboard focus, the window manager is asked to activate it with the time of the key or
// click that gave the command; once it is active, the held keys go to it in turn. Keys held for a
// window that goes without showing, or when a modal dialog shows or the user clicks elsewhere before
// it is active, are dropped: they were typed for that window and never go anywhere else.
class OpeningWindowKeys
{
public:
    // Watches the program's keys, once. False when the toolkit lacks a function it needs, which is
    // said once on the error stream: keys typed quickly may then reach another window.
    static bool Install();

    // Said by a top-level window that a command of the user opens, when it is made.
    static void Opening(wxWindow* window);
    // Said by that window once it has shown and placed its keyboard focus.
    static void Opened(wxWindow* window);
    // The command of a window that is open: it is shown, restored when minimised, raised and
    // activated, and the keys typed with the command reach it once it is active.
    static void BringForward(wxTopLevelWindow* window);
};
} // namespace qzx
