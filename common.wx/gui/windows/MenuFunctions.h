#pragma once
#include <wx/defs.h>
#include <wx/string.h>

class wxFrame;
class wxMenu;
class wxMenuBar;
class wxMenuItem;

// Run-time changes of menu bars and menus. Every function does nothing (or returns none / 0)
// when the frame, menu bar or menu is missing.

// Enables or disables a command in the frame's menu bar and tool bar (a tool-bar control with the
// id, else the tool).
void EnableFrameCommand(wxFrame* frame, int id, bool enable);

// Show: the item with the id, inserting it (label, help, kind) right after the item referenceId
// when the bar does not hold it yet, with a separator between them when separator is set; none
// when the reference item is missing. Hide: destroys the item and returns none.
wxMenuItem* ShowMenuItem(wxMenuBar* menuBar, bool show, int id, int referenceId, const wxString& label,
                         const wxString& help, bool separator, wxItemKind kind = wxITEM_NORMAL);
// In menu: the item with the id, or a new one inserted after the item referenceId (see ShowMenuItem).
wxMenuItem* InsertMenuItemAfter(wxMenu* menu, int id, int referenceId, const wxString& label,
                                const wxString& help, bool separator, wxItemKind kind = wxITEM_NORMAL);
// Position of the item with the id among the menu's own items, or wxNOT_FOUND.
int FindMenuItemPosition(const wxMenu* menu, int id);
void InsertMenuSeparator(wxMenu* menu, size_t position);

// Show: inserts menu under the title right after (before) the menu referenceTitle and returns it;
// none when the title is already in the bar, the reference is missing or no menu is given.
// Hide: removes the menu with the title from the bar and returns it (the caller keeps it).
wxMenu* ShowMenuAfter(wxFrame* frame, const wxString& title, bool show, wxMenu* menu,
                      const wxString& referenceTitle);
wxMenu* ShowMenuBefore(wxFrame* frame, const wxString& title, bool show, wxMenu* menu,
                       const wxString& referenceTitle);

// Destroys leading and trailing separators and all but one of consecutive separators; returns how
// many were destroyed.
int RemoveRedundantSeparators(wxMenu* menu);
// RemoveRedundantSeparators of the bar's menu with the title; 0 when it is not found.
int RemoveRedundantMenuSeparators(wxMenuBar* menuBar, const wxString& title);

// Each item of the bar whose label names no key (after a tab) shows none and answers none: wxGTK
// gives an item with the id of a standard command (wxID_EXIT, wxID_SAVEAS, ...) the toolkit's key
// for that command, such as Ctrl+Q for Exit. Items appended later keep what they got.
void ShowNamedKeysOnly(wxMenuBar* menuBar);
