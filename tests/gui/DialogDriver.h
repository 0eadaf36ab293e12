#pragma once
#include <wx/dialog.h>

#include <functional>

namespace qzx
{
class SelectComPortDialog;
}

// Drives real modal dialogs in tests: the next modal dialog is let through the
// ModalAnswers hook and shown; once it is on screen the action runs inside its modal
// loop (and must end it). A dialog that does not appear before the deadline, or is
// still open after the action, fails the test and is ended with wxID_CANCEL.
void ActOnShownDialog(std::function<void(wxDialog*)> action);

// Chooses the port in the port dialog's list as a click on it would (the port is added to the
// list first, so that any port can be chosen).
void ChoosePort(qzx::SelectComPortDialog* dialog, const wxString& port);

// Simulated input through the X server (XTest), as a user would give it. A click waits until the
// window stays in place.
void ClickWindow(wxWindow* window);
// A press and release of the left button in the middle of the window, as events sent to it.
void SendClick(wxWindow* window);
void PressKey(wxWindow* focus, int keyCode, int modifiers = 0);
// What GTK does with a key for the window that has the keyboard focus, without the X server: the
// key down, then, unless a handler took it, the character. For keys that reach a window after it
// opened a popup and before the popup has the focus.
void SendTypedKey(wxWindow* window, int key);

// Lets pending events and X requests run until the condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition);
