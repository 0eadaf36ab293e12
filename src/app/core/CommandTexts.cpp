/*
 * Builds the texts that are sent as commands, always a name with a parenthesised list after it.
 * Arguments go in exactly as given, without quoting or escaping. The names are constructed during
 * program start-up, so initialisers of globals in other source files must not rely on them.
 */
#include "app/core/CommandTexts.h"

namespace CommandNames
{
const wxString kParameter = "parameter";
const wxString kSchematic = "schematic";
const wxString kCockpit = "cockpit";
const wxString kAddToSideBar = "add2sidebar";
const wxString kSetSideBarName = "setsidebarname";
const wxString kParameterPanel = "parameterpanel";
const wxString kActualValuesPanel = "actualvaluespanel";
const wxString kErrorPanel = "errorpanel";
const wxString kControlPanel = "controlpanel";
const wxString kScopePanel = "scopepanel";
const wxString kEmptyPanel = "emptypanel";
const wxString kErrorWindow = "errorwindow";
const wxString kDeviceConnect = "deviceconnect";
const wxString kFilterSelect = "FilterSelect";
} // namespace CommandNames

wxString FormatCommand(const wxString& name)
{
    return name + "()";
}

wxString FormatCommandInt(const wxString& name, int value)
{
    // "scopepanel" with 2 gives "scopepanel(2)"; a negative value keeps its minus sign.
    return wxString::Format("%s(%d)", name, value);
}

wxString FormatCommandString(const wxString& name, const wxString& argument)
{
    return wxString::Format("%s(%s)", name, argument);
}
