#pragma once
#include <wx/defs.h>

namespace qzx
{
// What the edit controls look at in a key event.
struct KeyPress
{
    int keyCode = 0;
    wxChar unicodeKey = 0; // WXK_NONE for keys without a character
    bool ctrlDown = false;
    bool altDown = false;
};

// What a value control does with a character event.
enum class ControlKey
{
    PassOn,    // not the control's
    Copy,      // Ctrl+C
    Paste,     // Ctrl+V
    Enter,     // Return or the keypad's Enter
    Navigate,  // Tab, Shift+Tab, Up, Down
    EditAll,   // F2: edit the current value
    DropDown,  // F4
    Character, // a character that may start an edit
};

ControlKey ClassifyControlKey(const KeyPress& key);

// A character that may start an edit: at least a blank and not Delete.
bool IsEditStartCharacter(wxChar unicodeKey);
// The grid editors' base test: refused while exactly one of Ctrl and Alt is held (both together
// are AltGr), otherwise accepted when the key carries a character that may start an edit.
bool IsGridEditStartKey(const KeyPress& key);
// The choice editor also takes F4, which opens the list at once.
bool IsChoiceDropDownKey(const KeyPress& key);
// The character a key down types into a list that gets no character events (GTK's combo box), or
// WXK_NONE: GTK reports a Latin letter key in upper case whatever the case typed, and the keypad's
// digits as keys of their own; Ctrl or Alt alone makes a shortcut.
wxChar KeyDownCharacter(const KeyPress& key, bool shiftDown, bool capsLock);
// Shift, Ctrl, Alt, AltGr, the system keys and the lock keys: they type nothing of their own.
bool IsModifierKey(int keyCode);
// Edge length of the popup buttons' icons: 16 from largeFrom pixels of field height on, else 10.
int SelectPopupIconSize(int fieldHeight, int largeFrom);
} // namespace qzx
