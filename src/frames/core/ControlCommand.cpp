/*
 * Maps a command text to an action through a table of names, argument counts and flags. The first
 * entry with the same name settles the result; an unknown name returns the defaults, with kNone
 * and both flags false.
 */
#include "frames/core/ControlCommand.h"

#include "app/core/CommandTexts.h"
#include "common.wx/base/numbers/CommandString.h"

namespace
{
struct NamedCommand
{
    // Held by reference, so the string must outlive the table entry.
    const wxString& name;
    ControlCommandAction action;
    bool remember;
    // Arguments the action needs: 0 or 1; -1 takes any count.
    int arguments;
};
} // namespace

ControlCommand DecideControlCommand(const wxString& commandText)
{
    using namespace CommandNames;
    using A = ControlCommandAction;
    const NamedCommand table[] = {
        {kParameterPanel, A::kParameterPanel, true, 1},
        {kScopePanel, A::kScopePanel, true, -1},
        {kActualValuesPanel, A::kActualValuesPanel, true, -1},
        {kErrorPanel, A::kErrorPanel, true, -1},
        {kControlPanel, A::kControlPanel, true, -1},
        {kEmptyPanel, A::kEmptyPanel, true, -1},
        {kErrorWindow, A::kErrorWindow, false, -1},
        {kParameter, A::kParameterDialog, false, 1},
        {kSchematic, A::kSchematicDialog, false, 1},
        {kCockpit, A::kDeviceSchematic, true, 0},
        {kAddToSideBar, A::kAddToSideBar, false, 1},
        {kSetSideBarName, A::kSetSideBarName, false, 1},
        {kDeviceConnect, A::kDeviceConnect, false, 1},
    };
    const CommandString command(commandText);
    ControlCommand result;
    for (const NamedCommand& entry : table)
    {
        if (command.GetName() != entry.name)
            continue;
        // Both flags are set before the argument count is tested, so they survive a wrong count:
        // kParameterPanel with two arguments returns kNone with remember true.
        result.remember = entry.remember;
        result.showSideBar = entry.action == A::kAddToSideBar || entry.action == A::kSetSideBarName;
        const int count = static_cast<int>(command.GetArgumentCount());
        if (entry.arguments >= 0 && count != entry.arguments)
            return result;
        result.action = entry.action;
        // The one argument is delivered both as number and as text. Entries with -1 leave both at
        // their defaults even when arguments were given; their action has to get them from the
        // command text.
        if (entry.arguments == 1)
        {
            result.number = command.GetIntArgument();
            result.text = command.GetFirstArgument(wxEmptyString);
        }
        return result;
    }
    return result;
}
