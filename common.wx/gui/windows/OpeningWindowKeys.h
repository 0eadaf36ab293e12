#pragma once

class wxWindow;

namespace qzx
{
// Keys typed with a command that opens a window: the X server gives them to the window that had the
// keyboard until the window manager gives it to the new one, some milliseconds after it shows. The
// window says it is opening when it is made; from then on every key the program's windows get is
// held, in order, until the window has shown and put its keyboard focus where it keeps it. Then the
// held keys go to it in turn, as do the keys that still reach other windows of the program until
// the window manager activates it or the user clicks. A window that goes without showing, or a modal
// dialog shown meanwhile, gives the held keys back where they were typed.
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
};
} // namespace qzx
