#pragma once
#include <wx/string.h>

#include <cstdint>

class wxWindow;
class wxGrid;
class wxListCtrl;

// Window settings in the program's configuration. A window keeps its entries in the group
// "/LastRun/Wnd" + its name, a grid its column widths in "/LastRun/Grid" + its name, a list
// control in "/LastRun/List" + its name; a name that is empty or still wxWidgets' default
// ("frame", "dialog", "grid", "listCtrl") is replaced by the class name. Every operation leaves
// the configuration's path at that group; without a configuration it does nothing and gives false.

wxString WindowConfigPath(const wxWindow* window);
wxString GridConfigPath(const wxGrid* grid);
wxString ListConfigPath(const wxListCtrl* list);

// True when the rectangle, narrowed by a fifth of its width on either side and cut to four
// fifths of its height, lies inside the work area of one display.
bool IsRectOnScreen(int x, int y, int width, int height);

// "XPosition", "YPosition", "Width", "Height" (only while the window is on a display) and, for
// top-level windows, "State" ("maximized", "iconized", "fullscreen" or "normal").
bool SaveWindowPlacement(wxWindow* window);
// Position and size when all four entries exist, lie within their ranges (coordinates of a screen,
// a size from the window's minimum to the largest of a screen) and on a display; then maximizes the
// window when "State" is "maximized". A top-level window is moved, and shrunk where it is larger,
// into the work area of that display.
bool RestoreWindowPlacement(wxWindow* window);
// As RestoreWindowPlacement, but keeps the size where the work area has room for it.
bool RestoreWindowPosition(wxWindow* window);

// Typed entries of the window's group: reads are true when the entry exists and is a value of its
// type (a whole 32-bit decimal number, a number other than NaN, "0" or "1"; the value is left
// unchanged otherwise), writes when the configuration took the value. NaN (the value of an empty
// field) is stored as nothing: its entry is removed.
bool ReadWindowConfigString(wxWindow* window, const wxString& key, wxString& value);
bool ReadWindowConfigLong(wxWindow* window, const wxString& key, int32_t& value);
bool ReadWindowConfigULong(wxWindow* window, const wxString& key, uint32_t& value);
bool ReadWindowConfigInt(wxWindow* window, const wxString& key, int& value);
// A whole number from lowest to highest, as a mode or choice stored as its number.
bool ReadWindowConfigInt(wxWindow* window, const wxString& key, int lowest, int highest, int& value);
bool ReadWindowConfigDouble(wxWindow* window, const wxString& key, double& value);
bool ReadWindowConfigBool(wxWindow* window, const wxString& key, bool& value);
bool WriteWindowConfigString(wxWindow* window, const wxString& key, const wxString& value);
bool WriteWindowConfigLong(wxWindow* window, const wxString& key, int32_t value);
bool WriteWindowConfigInt(wxWindow* window, const wxString& key, int value);
bool WriteWindowConfigDouble(wxWindow* window, const wxString& key, double value);
bool WriteWindowConfigBool(wxWindow* window, const wxString& key, bool value);
// Removes the entry; true when it is gone or was not there.
bool DeleteWindowConfigEntry(wxWindow* window, const wxString& key);

// Column widths under "Column0", "Column1", ...; loading sets only the columns whose entry is a
// width of a screen (0, a hidden column, up to the largest extent of a screen).
bool SaveGridColumnWidths(wxGrid* grid);
bool LoadGridColumnWidths(wxGrid* grid);
bool SaveListColumnWidths(wxListCtrl* list);
bool LoadListColumnWidths(wxListCtrl* list);
