#pragma once

namespace qzx
{
class PopupWindow;

// The keyboard and the pointer of the edit popups. A popup never takes the X keyboard focus, so that
// no key of an edit waits for the window manager: the focus stays in its owner's top-level window,
// which hands every key typed for the edit to the popup (KeyRouting) while the popup takes keys, in
// the order typed; the popup's field looks focused meanwhile. While it is open the popup holds the
// pointer, so that a press outside it is seen before any key typed after it: the popup is cancelled,
// and a window of the program that was pressed gets the keyboard at once and the press.
class PopupKeyboard
{
public:
    static void Watch(PopupWindow* popup);
    static void Forget(PopupWindow* popup);
    // The popup is shown and its field has its window's focus: the field looks focused, and the popup
    // holds the pointer.
    static void Open(PopupWindow* popup);
    // The popup ends: its field no longer looks focused, and it lets the pointer go.
    static void Close(PopupWindow* popup);
    // Holds the pointer again after a menu or list of the popup held it.
    static void HoldPointer(PopupWindow* popup);
    // Whether the keys the X server gives now still reach the popup after its owner's window lost the
    // keyboard focus: the popup was given the focus itself, or without a window manager the keys go to
    // the window under the pointer (a window left by the pointer is no window the user chose).
    static bool KeepsKeyboard(PopupWindow* popup);
};
} // namespace qzx
