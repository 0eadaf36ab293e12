#include "common.wx/base/controls/EditKeys.h"

#include <gtest/gtest.h>

using namespace qzx;

namespace
{
struct KeyCase
{
    const char* name;
    KeyPress key;
    bool gridStarts;
    ControlKey control;
};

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

TEST(EditKeys, IconSizeSwitchesAtTheGivenHeight)
{
    EXPECT_EQ(SelectPopupIconSize(21, 22), 10);
    EXPECT_EQ(SelectPopupIconSize(22, 22), 16);
    EXPECT_EQ(SelectPopupIconSize(22, 23), 10);
    EXPECT_EQ(SelectPopupIconSize(23, 23), 16);
}
