#pragma once
// The program's windows as the random input sees them: which take input now, which one an event
// goes to, the popups and menus that are open, and how the log names them.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MainFrame;
class wxDialog;
class wxGrid;
class wxTopLevelWindow;
class wxWindow;
typedef struct _GtkWidget GtkWidget;
namespace qzx
{
class PopupWindow;
}

namespace randominput
{
std::string Utf8(const wxString& text);
// A window as the log names it (its class and name), and its top-level window (its class and title).
std::string NameOf(const wxWindow* window);
std::string TopNameOf(const wxWindow* window);
// Where the keys go, as the log names it.
std::string FocusText();

// Whether the top-level window is on the screen (mapped and viewable).
bool IsOnScreen(wxTopLevelWindow* top);

// Whether the window lies in the dialog or in a window it owns.
bool Within(wxWindow* window, wxWindow* dialog);

// The modal dialog that shows (the native file chooser among them); null when none does.
wxDialog* ShownModalDialog();
// The top-level windows that take input now: shown on the screen, and not disabled by a modal
// dialog; while one shows, it and the windows it owns (GTK gives no other window the input).
std::vector<wxTopLevelWindow*> ReadyTops();

// Whether the window's top-level window takes input now.
bool TakesInput(wxWindow* window);

// The main window the user sees: a shown one, else one that is still to show.
MainFrame* FindMainFrame();

// The windows inside the window that show on the screen, its top-level windows aside.
void CollectWindows(wxWindow* window, std::vector<wxWindow*>& windows);

// Which of the windows a click goes to (they come in the order they were made): the newest as often
// as any other, as a user works mostly in what opened last.
size_t ChooseTop(size_t count, uint64_t bits);

// The enabled value fields (and grids) that the window shows.
std::vector<wxWindow*> ShownFields(wxTopLevelWindow* top, bool grids);

// The open popup of a value edit; null when none is.
qzx::PopupWindow* ShownPopup();

// The open popup of an edit in the grid that takes keys; null when none is.
qzx::PopupWindow* PopupOf(wxWindow* grid);

// The first row of the grid in view.
int FirstRowInView(wxGrid* grid);

// The items of the menus that are open (a menu of a menu bar, a context menu, a dropped-down list).
std::vector<GtkWidget*> OpenMenuItems();
} // namespace randominput
