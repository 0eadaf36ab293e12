#pragma once
// The command texts of the program's command event: a name followed by a parenthesised argument
// list, executed by the main frame's dispatcher.
#include <wx/string.h>

namespace CommandNames
{
extern const wxString kParameter;         // "parameter"
extern const wxString kSchematic;         // "schematic"
extern const wxString kCockpit;           // "cockpit"
extern const wxString kAddToSideBar;      // "add2sidebar"
extern const wxString kSetSideBarName;    // "setsidebarname"
extern const wxString kParameterPanel;    // "parameterpanel"
extern const wxString kActualValuesPanel; // "actualvaluespanel"
extern const wxString kErrorPanel;        // "errorpanel"
extern const wxString kControlPanel;      // "controlpanel"
extern const wxString kScopePanel;        // "scopepanel"
extern const wxString kEmptyPanel;        // "emptypanel"
extern const wxString kErrorWindow;       // "errorwindow"
extern const wxString kDeviceConnect;     // "deviceconnect"
// Configuration key of the port chosen last for a transfer or a connect.
extern const wxString kFilterSelect; // "FilterSelect"
} // namespace CommandNames

// name + "()".
wxString FormatCommand(const wxString& name);
// "name(value)" with the value in decimal.
wxString FormatCommandInt(const wxString& name, int value);
// "name(argument)".
wxString FormatCommandString(const wxString& name, const wxString& argument);
