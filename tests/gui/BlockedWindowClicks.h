#pragma once
// A user's clicks on the windows that a box or modal dialog blocks, on a desktop (a window manager
// runs): the box is moved out of the way, then each blocked window is clicked where nothing else
// covers it. After each click the box must still lie above every window it blocks (a modal dialog
// among them above the others) and have the keys: buried under the clicked window, a box hides the
// only window that answers, and the program looks frozen.
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <vector>

// With the box shown over the blocked windows: moved by the user into the work area's bottom-left
// corner, then a click on each blocked window in their order (the main window first), each followed
// by the checks above (gtest failures). A file chooser shows its message as its title.
void ClickEachBlockedWindow(wxDialog* box, const std::vector<wxTopLevelWindow*>& blocked);
