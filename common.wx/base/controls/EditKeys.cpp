#include "common.wx/base/controls/EditKeys.h"

namespace qzx
{
bool IsEditStartCharacter(wxChar unicodeKey)
{
    return unicodeKey >= 32 && unicodeKey != 127;
}

ControlKey ClassifyControlKey(const KeyPress& key)
{
    switch (key.keyCode)
    {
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

int SelectPopupIconSize(int fieldHeight, int largeFrom)
{
    return fieldHeight >= largeFrom ? 16 : 10;
}
} // namespace qzx
