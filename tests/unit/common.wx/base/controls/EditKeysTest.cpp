/*
 * Checks how key presses are sorted for grid editors and edit controls, which character a key down
 * stands for, and which icon size fits a height. The sorting tests run one table of keys through
 * three functions, so that starting a grid edit, handling a key in a control and opening the
 * drop-down are checked on the same input. A key press carries a key code, a Unicode character and
 * the Ctrl and Alt states, and the cases show that no single one of them decides the result.
 */
#include "common.wx/base/controls/EditKeys.h"

#include <gtest/gtest.h>

using namespace qzx;

namespace
{
// Both answers are stored per key because they differ: F2 does not start a grid edit, but selects
// EditAll in a control.
struct KeyCase
{
    const char* name;
    KeyPress key;
    bool gridStarts;
    ControlKey control;
};

// AltGr arrives as Ctrl and Alt together and still types a character, whereas either one alone
// does not. Code 193 is both WXK_SPECIAL1 and the letter 0xC1, so only the Unicode field tells
// them apart. A Unicode value is not enough either: Delete carries 127 and Escape 27, and both are
// passed on.
const KeyCase kKeys[] = {
    {"digit 5", {'5', '5', false, false}, true, ControlKey::Character},
    {"letter", {'A', 'a', false, false}, true, ControlKey::Character},
    {"Ctrl+C", {3, 3, true, false}, false, ControlKey::Copy},
    {"Ctrl+V", {22, 22, true, false}, false, ControlKey::Paste},
    {"Alt+X", {'X', 'x', false, true}, false, ControlKey::PassOn},
    {"AltGr", {'@', '@', true, true}, true, ControlKey::Character},
    {"F4", {WXK_F4, WXK_NONE, false, false}, false, ControlKey::DropDown},
    {"F2", {WXK_F2, WXK_NONE, false, false}, false, ControlKey::EditAll},
    {"A acute (193 is a letter)", {WXK_NONE, 0xC1, false, false}, true, ControlKey::Character},
    {"WXK_SPECIAL1", {WXK_SPECIAL1, WXK_NONE, false, false}, false, ControlKey::PassOn},
    {"Delete", {WXK_DELETE, 127, false, false}, false, ControlKey::PassOn},
    {"Escape", {WXK_ESCAPE, 27, false, false}, false, ControlKey::PassOn},
    {"Return", {WXK_RETURN, 13, false, false}, false, ControlKey::Enter},
    {"keypad Enter", {WXK_NUMPAD_ENTER, WXK_NONE, false, false}, false, ControlKey::Enter},
    {"Tab", {WXK_TAB, 9, false, false}, false, ControlKey::Navigate},
    {"Up", {WXK_UP, WXK_NONE, false, false}, false, ControlKey::Navigate},
    {"blank", {' ', ' ', false, false}, true, ControlKey::Character},
};
} // namespace

TEST(EditKeys, ClassifiesKeysForGridEditorsAndControls)
{
    for (const KeyCase& c : kKeys)
    {
        EXPECT_EQ(IsGridEditStartKey(c.key), c.gridStarts) << c.name;
        EXPECT_EQ(ClassifyControlKey(c.key), c.control) << c.name;
        EXPECT_EQ(IsChoiceDropDownKey(c.key), c.key.keyCode == WXK_F4) << c.name;
    }
}

// GTK reports the key down of a Latin letter in upper case and one of another letter as typed.
TEST(EditKeys, KeyDownTypesTheCharacterOfTheKey)
{
    struct Case
    {
        const char* name;
        KeyPress key;
        bool shift;
        bool capsLock;
        wxChar typed;
    };
    // For Latin letters Shift and Caps Lock cancel each other out: 'D' becomes 'd' with neither or
    // both, and 'D' with just one. Other characters stay as reported, so 0xE4 remains lower case.
    // The keypad digit has no Unicode character and is derived from its key code, and AltGr takes
    // '@' from the Unicode field, not 'Q' from the key code.
    const Case cases[] = {
        {"letter", {'D', 'D', false, false}, false, false, 'd'},
        {"letter with Shift", {'D', 'D', false, false}, true, false, 'D'},
        {"letter with Caps Lock", {'D', 'D', false, false}, false, true, 'D'},
        {"letter with Shift and Caps Lock", {'D', 'D', false, false}, true, true, 'd'},
        {"digit", {'4', '4', false, false}, false, false, '4'},
        {"keypad digit", {WXK_NUMPAD4, WXK_NONE, false, false}, false, false, '4'},
        {"a umlaut", {WXK_NONE, 0xE4, false, false}, false, false, 0xE4},
        {"O umlaut", {WXK_NONE, 0xD6, false, false}, true, false, 0xD6},
        {"blank", {' ', ' ', false, false}, false, false, ' '},
        {"minus", {'-', '-', false, false}, false, false, '-'},
        {"AltGr", {'Q', '@', true, true}, false, false, '@'},
        {"Ctrl+D", {'D', 'D', true, false}, false, false, WXK_NONE},
        {"Alt+D", {'D', 'D', false, true}, false, false, WXK_NONE},
        {"Back", {WXK_BACK, 8, false, false}, false, false, WXK_NONE},
        {"Down", {WXK_DOWN, WXK_NONE, false, false}, false, false, WXK_NONE},
        {"Shift", {WXK_SHIFT, WXK_NONE, false, false}, true, false, WXK_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyDownCharacter(c.key, c.shift, c.capsLock), c.typed) << c.name;
    // WXK_NONE, a key without a code, counts as a modifier too.
    for (const int key : {int(WXK_SHIFT), int(WXK_CONTROL), int(WXK_ALT), int(WXK_CAPITAL), int(WXK_NONE)})
        EXPECT_TRUE(IsModifierKey(key)) << key;
    for (const int key : {int(WXK_DOWN), int(WXK_BACK), int(WXK_HOME), int('A'), int(WXK_F2)})
        EXPECT_FALSE(IsModifierKey(key)) << key;
}

TEST(EditKeys, IconSizeSwitchesAtTheGivenHeight)
{
    // The switching height itself already gets the large icon: 22 gives 16 when the limit is 22,
    // but 10 when the limit is 23.
    EXPECT_EQ(SelectPopupIconSize(21, 22), 10);
    EXPECT_EQ(SelectPopupIconSize(22, 22), 16);
    EXPECT_EQ(SelectPopupIconSize(22, 23), 10);
    EXPECT_EQ(SelectPopupIconSize(23, 23), 16);
}
