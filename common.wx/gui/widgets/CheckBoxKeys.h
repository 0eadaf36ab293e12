#pragma once

namespace qzx
{
// One rule for Return and the keypad's Enter on every check box of the program's windows: they never
// tick it. In a window with an enabled default button they press that button; elsewhere they move the
// focus on as from a value field (ValueFieldInput's MoveFocusOnKey). Space or a click ticks.
class CheckBoxKeys
{
public:
    // Watches the program's keys, once.
    static void Install();
};
} // namespace qzx
