#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;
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
// Up and Shift+Tab move the focus to the previous control; Down, Return, the keypad's Enter and Tab
// to the next one, at once, so that the keys typed next reach that control. False for other keys.
bool MoveFocusOnKey(wxWindow* window, const wxKeyEvent& event);
// After a confirmed popup edit: moves the focus on (backwards for Shift+Tab) at once.
void MoveFocusAfterEdit(wxWindow* window, bool backwards);
// Puts the text on the clipboard as plain text; nothing when the clipboard cannot be opened.
void CopyToClipboard(const wxString& text);
// The clipboard's text; empty when it holds none or cannot be opened.
wxString PasteFromClipboard();
} // namespace qzx
