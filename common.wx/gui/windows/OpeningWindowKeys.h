#pragma once

namespace qzx
{
// Keys typed while a window that a key or a click opened is not yet shown, or not yet given the
// keyboard by the window manager, which does so some milliseconds after the window shows: the X
// server gives those keys to the window that had the keyboard before. They reach the new window
// instead, all of them and in the order typed: held until it shows, then handed to it, as are the
// keys after them until it has the keyboard or the user clicks. A window that does not show for the
// user gets none of them: they go where they were typed.
class OpeningWindowKeys
{
public:
    // Watches the program's keys, once. False when the toolkit lacks a function it needs, which is
    // said once on the error stream: keys typed quickly may then reach another window.
    static bool Install();
};
} // namespace qzx
