#pragma once

namespace qzx
{
class PopupWindow;

// The keyboard around the edit popups. The X server gives a key to the window that holds the keyboard
// focus when the key is pressed; the window manager gives the focus to a popup a moment after it
// opened, and back to the owner's window a moment after it closed, and the toolkit drops a key given
// to a window that it has hidden since. Every key is therefore handed on before the toolkit looks at
// it: a key given to a closed popup goes to its owner's window, and a key given to a window while one
// of its popups takes keys goes to that popup. Each key so reaches the edit it was typed for, in the
// order typed, and is handled there as if the server had given it there.
class PopupKeyboard
{
public:
    // The popup's keys are handed on while it lives.
    static void Watch(PopupWindow* popup);
    static void Forget(PopupWindow* popup);
    // Before the popup is hidden: when the X server has the keyboard focus in it, the focus goes to
    // its owner's window, and every key that the server gave the popup before is taken in, to be
    // handed on while the popup still lives. Without it the keys typed until the window manager moves
    // the focus would go to a window that takes none.
    static void HandBack(PopupWindow* popup);
};
} // namespace qzx
