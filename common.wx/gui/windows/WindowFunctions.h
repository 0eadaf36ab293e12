#pragma once
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxBoxSizer;
class wxDialog;
class wxKeyEvent;
class wxSizer;
class wxSizerItem;
class wxTopLevelWindow;
class wxWindow;

// Sets the icon "app.ico" of the resources folder; the window keeps its icon when
// the file does not load.
void SetAppIcon(wxTopLevelWindow* window);

// The window itself when it is top-level, else its nearest top-level ancestor, or none.
wxWindow* FindTopLevelParent(wxWindow* window);
// The top-level window without a parent that (indirectly) owns the window.
wxWindow* FindOutermostTopLevel(wxWindow* window);

// Width and height of the text in the window's font.
wxSize GetTextExtentSize(wxWindow* window, const wxString& text);
// Widens the window to its title's text width + 150 pixels when it is narrower.
void FitWidthToTitle(wxTopLevelWindow* window);
// Makes the width at least halfway to 1.5 x the height.
void WidenDialog(wxDialog* dialog);
// The least size the toolkit lets the window's widget have; (0, 0) where it tells none. It can
// exceed the window's best size: a GTK list with scroll bars needs the room of its bars.
wxSize GetToolkitMinSize(const wxWindow* window);
// The same for a toolkit widget of its own (a GtkWidget*, such as a window's scroll bar).
wxSize GetToolkitWidgetMinSize(void* widget);
// Gives the list of a choice dialog (wxSingleChoiceDialog) at least the room the toolkit needs for it,
// and the dialog the size that this takes.
void FitChoiceListToToolkit(wxDialog* dialog);

// A place for a dialog over its parent, or wxDefaultPosition when there is none.
wxPoint SuggestDialogPosition(wxWindow* parent);
// Moves the dialog over its parent, kept inside the parent's display.
void PositionDialogOverParent(wxDialog* dialog);
// Keeps the place and inside size the top-level window holds now for its first showing. wxGTK loses
// both when it shows a window whose decorations it does not know yet (the window manager emptied
// its guess for the kind when it let go of a closed window): the window would come at the window
// manager's spot, the screen's top-left corner, and as small as its contents. They are given again
// as the window is shown.
void KeepPlaceAtFirstShow(wxTopLevelWindow* window);
// Escape closes the dialog as its close box does: for dialogs without a cancel button.
void CloseOnEscape(wxDialog* dialog);
// Return on a closed list (a read-only combo box, a choice) presses the dialog's default button:
// once an entry was picked with the mouse the toolkit would open the list again with it.
void ReturnOnListsPressesDefault(wxDialog* dialog);
// A choice dialog ends once: a second activation of its list or OK button (a Return that the
// list and the default button both take) after it ended is dropped.
void EndChoiceOnce(wxDialog* dialog);
// Moves a popup into the work area of the display it overlaps (or the first one).
void MoveIntoDisplay(wxWindow* popup);
// Gives the window the keyboard focus inside its top-level window: at once when that window is
// active; otherwise as the focus it has again when it is activated, without taking the program's
// focus from the window the user is in.
void FocusInItsWindow(wxWindow* window);
// Gives the top-level window the keyboard focus: its control that had the focus keeps it, as the
// toolkit gives it back when it activates the window; only a window without one is focused (its
// first control).
void FocusTopLevel(wxWindow* top);
// Whether the event is a press of a mouse button, a double-click's included.
bool IsButtonPress(wxEventType type);

// The work area (without task bars) of the display that shows the largest part of the rectangle,
// else of the display nearest to it; empty without a display.
wxRect WorkAreaFor(const wxRect& rect);
// The rectangle shrunk to the area where it is larger, then moved inside it.
wxRect FitRectIntoArea(const wxRect& rect, const wxRect& area);
// Whether the window is shown and already on the screen.
bool IsOnScreenYet(const wxWindow* window);
// Calls the function with true each time the display server has mapped the top-level window, and with
// false each time it has unmapped it, until the window is destroyed. The toolkit counts a window as
// on screen from its own request on; a window manager frames and places the window before the server
// maps it. False when the mapping cannot be followed (the toolkit lacks the means, or off GTK).
bool FollowMapping(wxTopLevelWindow* window, const std::function<void(bool mapped)>& call);
// Puts the top-level window into a window group of its own. A modal dialog's grab holds the keys and
// clicks of every window of its group outside the dialog and hands them to the dialog: a window
// that works for the dialog, such as the popup of one of its fields, must not be in that group.
void LeaveModalGrabGroup(wxTopLevelWindow* window);
// Whether a modal dialog runs (in its modal loop): its grab holds the keys and clicks of the
// program's other windows, and a window shown now would come over it.
bool IsModalDialogOpen();
// Clicks and pointer moves over the window go to what lies beneath it, as if it were not there: a
// text drawn over a clickable box leaves the box its clicks. Holds for the window's lifetime.
void LetPointerThrough(wxWindow* window);
// The top-level window's outer rectangle, decorations included, as the window manager shows it.
// The toolkit takes a window's position from the window manager's reports less the decorations it
// assumes for the window (see AssumeDecorationsOf); a frame with a menu bar is placed from the
// menu bar's screen position instead.
wxRect GetOuterRect(const wxTopLevelWindow* window);
// Whether the window manager reports decorations for the top-level window: a window it framed
// loses them once it lets the window go (when the window is hidden). Toolkits that do not report
// them count every window as decorated.
bool HasReportedDecorations(const wxTopLevelWindow* window);
// Whether wxGTK holds the window back at its next show until the window manager has reported the
// decorations of a window like it (for the first window of its kind, and again after such a window
// was closed), to show it then at the size it was first made with, 2 x 1 pixels: for a moment its
// menu bar, tool bar and controls are squeezed (Gtk-CRITICALs). Presented (Raise) right after its
// show, it comes at its own size at once, as a frame that a document's view presents does.
bool IsShowHeldBack(const wxTopLevelWindow* window);
// Gives the top-level window its outer rectangle. A window not yet shown gets the position also
// when it already holds it: the toolkit passes a position on only when it changes, and the window
// manager places a window whose position never came wherever it likes.
void PlaceTopLevel(wxTopLevelWindow* window, const wxRect& rect);
// Moves the top-level window to the position of its outer rectangle, keeping its size.
void MoveTopLevel(wxTopLevelWindow* window, const wxPoint& position);
// New top-level windows with the same decorations are sized for those the window manager gave this
// shown window. Until the window manager has framed a new window, the toolkit takes the outer size
// of a window to hold the decorations of the window it saw framed last: a dialog's, or none once a
// window was hidden, and the new window comes out taller, or lower inside, than it was sized.
void AssumeDecorationsOf(wxTopLevelWindow* window);
// Moves the top-level window, and shrinks it where it is larger (never below its minimum size),
// into the work area of the display that shows it; a window inside it stays as it is.
void KeepInWorkArea(wxTopLevelWindow* window);

// Arrow keys, Tab and Enter become a navigation event posted to the window's parent;
// true when the key is one of these.
bool NavigateOnKey(const wxKeyEvent& event, wxWindow* window);

// Adds the control with proportion 0, the flags and a 5-pixel border, at least min size.
wxSizerItem* AddControlToSizer(wxSizer* sizer, wxWindow* control, int minWidth, int minHeight, int flags);

// One static text per line of the message ("&" shown as a character), wrapped to the
// screen width only on a small screen.
wxBoxSizer* CreateTextSizer(wxWindow* window, const wxString& message);
// The same with every line wrapped at its last blank before it grows wider than widthMax.
wxBoxSizer* CreateTextSizer(wxWindow* window, const wxString& message, int widthMax);
// Shows the message in a sizer made by CreateTextSizer for the same window, keeping its static
// texts; false, with the sizer untouched, when the message has other lines than the sizer.
bool UpdateTextSizer(wxSizer* sizer, wxWindow* window, const wxString& message);
