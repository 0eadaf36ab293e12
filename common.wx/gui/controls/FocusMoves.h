#pragma once

class wxKeyEvent;
class wxWindow;

namespace qzx
{
// Up and Shift+Tab move the focus to the previous control; Down, Return, the keypad's Enter and Tab
// to the next one. The move runs after the key's processing, through the window's own Navigate
// (GTK's native traversal ignores posted navigation-key events). False for other keys.
bool MoveFocusOnKey(wxWindow* window, const wxKeyEvent& event);
// After a confirmed popup edit: moves the focus on (backwards for Shift+Tab) once the popup closed.
void MoveFocusAfterEdit(wxWindow* window, bool backwards);
} // namespace qzx
