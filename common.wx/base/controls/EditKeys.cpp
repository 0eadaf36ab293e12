/*
 * Sorts key presses for the edit controls: which start an edit, which are commands and which are
 * left to others. The functions keep no state and judge a KeyPress by its key code, its character
 * and the Ctrl and Alt flags.
 */
#include "common.wx/base/controls/EditKeys.h"

namespace qzx
{
bool IsEditStartCharacter(wxChar unicodeKey)
{
    // The lower bound also refuses WXK_NONE, which is 0, and the control codes.
    return unicodeKey >= 32 && unicodeKey != 127;
}

ControlKey ClassifyControlKey(const KeyPress& key)
{
    switch (key.keyCode)
    {
    // Character events deliver Ctrl+C and Ctrl+V as the control codes 3 and 22. They must be
    // matched before the modifier test below, which would pass them on because Ctrl is down.
    case 3:
        return ControlKey::Copy;
    case 22:
        return ControlKey::Paste;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return ControlKey::Enter;
    case WXK_TAB:
    case WXK_UP:
    case WXK_DOWN:
        return ControlKey::Navigate;
    case WXK_F2:
        return ControlKey::EditAll;
    case WXK_F4:
        return ControlKey::DropDown;
    default:
        break;
    }
    // Ctrl or Alt alone makes a shortcut, not a character (Ctrl and Alt together are AltGr).
    if (key.ctrlDown != key.altDown)
        return ControlKey::PassOn;
    return IsEditStartCharacter(key.unicodeKey) ? ControlKey::Character : ControlKey::PassOn;
}

bool IsGridEditStartKey(const KeyPress& key)
{
    if (key.ctrlDown != key.altDown)
        return false;
    return IsEditStartCharacter(key.unicodeKey);
}

bool IsChoiceDropDownKey(const KeyPress& key)
{
    return key.keyCode == WXK_F4;
}

wxChar KeyDownCharacter(const KeyPress& key, bool shiftDown, bool capsLock)
{
    if (key.ctrlDown != key.altDown)
        return WXK_NONE;
    // Keypad digits are told by their key code, before the character is looked at, so they work
    // even when the event carries none.
    if (key.keyCode >= WXK_NUMPAD0 && key.keyCode <= WXK_NUMPAD9)
        return static_cast<wxChar>('0' + (key.keyCode - WXK_NUMPAD0));
    const wxChar c = key.unicodeKey;
    if (!IsEditStartCharacter(c))
        return WXK_NONE;
    // Shift and Caps Lock cancel each other out: with both or neither active the letter is lower
    // case, so 'A' becomes 'a'. With just one of them it stays 'A'.
    if (c >= 'A' && c <= 'Z' && shiftDown == capsLock)
        return static_cast<wxChar>(c - 'A' + 'a');
    return c;
}

bool IsModifierKey(int keyCode)
{
    switch (keyCode)
    {
    case WXK_NONE: // a key the toolkit has no code for, such as AltGr
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
        return true;
    default:
        return false;
    }
}

int SelectPopupIconSize(int fieldHeight, int largeFrom)
{
    return fieldHeight >= largeFrom ? 16 : 10;
}
} // namespace qzx
