#pragma once
// What a command text sent to the main frame asks for: the dispatcher's decision without the frame.
#include <wx/string.h>

#include <cstdint>

enum class ControlCommandAction
{
    kNone, // unknown name or wrong argument count
    kParameterPanel,
    kScopePanel,
    kActualValuesPanel,
    kErrorPanel,
    kControlPanel,
    kEmptyPanel,
    kErrorWindow,
    kParameterDialog,
    kSchematicDialog,
    kDeviceSchematic,
    kAddToSideBar,
    kSetSideBarName,
    kDeviceConnect,
};

struct ControlCommand
{
    ControlCommandAction action = ControlCommandAction::kNone;
    // The full text is kept as the frame's last centre-pane command, also when action is kNone.
    bool remember = false;
    // "add2sidebar" and "setsidebarname" show the side bar first whatever their arguments.
    bool showSideBar = false;
    int32_t number = 0;
    wxString text;
};

ControlCommand DecideControlCommand(const wxString& commandText);
