#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxToolBar;
class wxWindow;

namespace qzx
{
// The mouse handling of a value field: passed on while disabled and for the wheel, the focus on a
// button press, everything else consumed. True for a left double-click, which starts an edit.
bool HandleFieldMouse(wxWindow* field, wxMouseEvent& event);
// Sets the field's focus flag (for its focus frame) and repaints; the event is passed on.
void TrackFieldFocus(wxWindow* field, bool& hasFocus, bool focused, wxFocusEvent& event);
// Sends the field's notification of the type (id = the field's id, int = the value) to its parent's
// handler; nothing without a parent. False when the handler destroyed the field (a rebuilt window):
// the caller then touches the field no more.
bool NotifyFieldParent(wxWindow* field, wxEventType type, int value);
// A value field's best size: 100 wide, the height of its font's text plus 10.
wxSize FieldBestSize(const wxWindow* field);
// Up and Shift+Tab move the focus to the previous control, Down and Tab to the next one; Return and
// the keypad's Enter to the next value field, past the check boxes and buttons between (the focus
// stays where the window has no other). At once, so that the keys typed next reach that control.
// False for other keys.
bool MoveFocusOnKey(wxWindow* window, const wxKeyEvent& event);
// After a popup edit confirmed in the way of the code (PopupWindowOKEvent): moves the focus on at
// once, to the next or previous control after Tab or Shift+Tab, else to the next value field.
void MoveFocusAfterEdit(wxWindow* window, int code);
// Whether the window is a value field: a text or a choice field of the library.
bool IsValueField(const wxWindow* window);
// Gives the keyboard focus to the first value field of the top-level window that takes it from the
// keyboard, else to the first control that does; false when none does.
bool FocusFirstValueField(wxWindow* top);
// Tab and Shift+Tab go from control to control of the tool bar, past its buttons, and on from its last
// (or first) one as the toolkit goes; GTK's tool bar gives Tab only to its first button or control and
// then leaves it. Call it once the tool bar is realized.
void TabThroughToolBar(wxToolBar* toolBar);
// Puts the text on the clipboard as plain text; nothing when the clipboard cannot be opened.
void CopyToClipboard(const wxString& text);
// The clipboard's text; empty when it holds none or cannot be opened.
wxString PasteFromClipboard();
} // namespace qzx
