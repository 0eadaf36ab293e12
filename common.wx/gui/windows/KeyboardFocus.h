#pragma once
// How a window takes part in the keyboard's focus.
class wxWindow;

namespace qzx
{
// The window takes the keyboard focus only from a click on it (a read-only value field, so that its
// value can be copied): Tab and Shift+Tab pass it by, in wx's order as in the toolkit's, and its
// window does not give it the focus when it is activated.
void TakeFocusFromClicksOnly(wxWindow* window);
} // namespace qzx
