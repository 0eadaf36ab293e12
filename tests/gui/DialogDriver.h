#pragma once
#include "ModalAnswers.h"

#include <wx/dialog.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace qzx
{
class SelectComPortDialog;
struct MessageRequest;
} // namespace qzx

// Drives real modal dialogs in tests: the next modal dialog is let through the
// ModalAnswers hook and shown; once it is on screen the action runs inside its modal
// loop (and must end it). A dialog that does not appear before the deadline, or is
// still open after the action, fails the test and is ended with wxID_CANCEL.
void ActOnShownDialog(std::function<void(wxDialog*)> action);
// The same for the dialog named: another that comes in its turn fails the test (ModalAnswers).
void ActOnShownDialog(ModalAnswers::For dialog, std::function<void(wxDialog*)> action);

// Chooses the port in the port dialog's list as a click on it would (the port is added to the
// list first, so that any port can be chosen).
void ChoosePort(qzx::SelectComPortDialog* dialog, const wxString& port);

// Simulated input through the X server (XTest), as a user would give it. A click waits until the
// window stays in place.
void ClickWindow(wxWindow* window);
// The window's screen rectangle once it stays in place and the toolkit has laid it out there
// (WaitUntilLaidOut).
wxRect WaitUntilInPlace(wxWindow* window);
// The same through XTest alone, without the simulator's pauses and without its setting of the X
// keyboard focus to the active window: the focus stays where the window manager, or without one the
// pointer, puts it. A key (a character or a wx key code) goes to the window that has the X keyboard
// focus; the pointer is first moved into the top-level window of into when it lies outside. A click
// is given at the screen point. Both return once the server has sent their events.
void PressRealKey(wxWindow* into, int keyCode);
// Types the text through XTest as PressRealKey does, one key a character, with Shift where the
// keyboard has the character on its shifted level. A character that no key of the keyboard has (an
// umlaut on a US keyboard) is given a key code that the keyboard leaves free.
void TypeRealText(wxWindow* into, const wxString& text);
// Clicks at the screen point with the button (1 the left one, 3 the right one).
void ClickRealPoint(const wxPoint& point, int clicks = 1, unsigned button = 1);
// Moves the pointer to the screen point, as a mouse moved there does.
void MoveRealPointer(const wxPoint& point);
// A fast typist's burst: the keys through XTest as PressRealKey gives them, all sent to the X server
// at once, without waiting between them. A key is a character (with Shift where the keyboard has it
// on its shifted level) or a wx key code (Return, the keypad's Enter, Tab, Escape, Backspace, the
// arrows, Home, F2, F4). Returns once the server has given each key to the window that held the keyboard
// focus when the key came, before the program has handled any of them.
void PressRealBurst(wxWindow* into, const std::vector<int>& keys);
// The keys as PressRealBurst gives them, once the X server shows the top-level window, the pointer
// moved into it first; all without a pass of the program's loop, so that the program has handled none
// of the server's events meanwhile, the window's showing among them. False, and no key, when the
// server does not show the window.
bool PressRealBurstOnceShown(wxWindow* window, const std::vector<int>& keys);
// A click at the screen point and the keys right after it, all sent to the X server at once, as
// PressRealBurst sends keys: the keys come before the program or the window manager has handled
// the click.
void ClickAndPressRealBurst(const wxPoint& point, const std::vector<int>& keys);
// A typist's keys at a steady pace: the keys as PressRealBurst gives them, the X server giving each
// key the given milliseconds after the one before (0: at once), through a connection of their own,
// so that the program runs meanwhile. Returns once the requests are sent, before the server has
// given the keys.
void PressRealKeysPaced(wxWindow* into, const std::vector<int>& keys, int gapMilliseconds);
// The keys of a burst that type the text (ASCII), followed by the further keys.
std::vector<int> KeysOf(const char* text, std::initializer_list<int> more = {});
// Whether the toolkit's keyboard focus is in the window (itself or a part of it) and its top-level
// window has the X keyboard focus: what wxWindow::FindFocus tells before either is true.
bool HasRealFocus(wxWindow* window);
// A press and release of the left button in the middle of the window, as events sent to it.
void SendClick(wxWindow* window);
void PressKey(wxWindow* focus, int keyCode, int modifiers = 0);

// Lets pending events and X requests run until the condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition);
// Lets the program take in what the X server has sent it so far: a round trip to the server, then
// its events handled and the idle handling run a few times, where the toolkit passes on the focus
// and activation events that they cause.
void HandleServerEvents();

// An answer for a qzx::MessageRecorder: the window is closed while the box is up (as the program
// closes one whose document went with a lost link) and the box's loop, at its idle time, deletes it;
// the box then ends with Close.
std::function<int(const qzx::MessageRequest&)> DeleteWindowWhileShown(wxWindow* window);
