#pragma once
// The steps by which the main frame brings its dynamic menu items and command enablement in line
// with its document: a pure list, applied in order by the frame.
#include "frames/core/CommandStateFlags.h"

#include <vector>

enum class CommandStepKind
{
    kEnable,           // enable or disable the command id
    kShow,             // show (insert once) or hide the menu item id after referenceId
    kRemoveSeparators, // remove redundant separators of the menu titled by id (menu tag below)
    kConnectionCommands,
};

// Menus whose separators a step tidies (the id of a kRemoveSeparators step).
enum : int
{
    kDeviceMenuTag = 1,
    kExtraMenuTag = 2,
};

struct CommandStep
{
    CommandStepKind kind;
    int id;
    bool on;
    int referenceId;
    bool separator;
    bool check;
};

std::vector<CommandStep> PlanCommandState(const CommandStateFlags& flags);

// The connection commands: canConnect is the process-wide test that no real session is open;
// disconnectPressed is set when the tool bar's "disconnect" tool exists and is pressed.
std::vector<CommandStep> PlanConnectionCommands(const CommandStateFlags& flags, bool canConnect,
                                                bool disconnectPressed);
