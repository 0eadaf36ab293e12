/*
 * Translates the state flags into an ordered list of menu and command steps, without touching a
 * menu itself. PlanCommandState covers what follows from the flags alone and ends with a
 * kConnectionCommands step that names no id. PlanConnectionCommands builds a separate list,
 * because it also needs canConnect and disconnectPressed, which the flags do not hold.
 */
#include "frames/core/CommandStatePlan.h"

#include "frames/core/MainFrameIds.h"

namespace
{
CommandStep Enable(int id, bool on)
{
    return {CommandStepKind::kEnable, id, on, 0, false, false};
}

CommandStep Show(int id, bool on, int referenceId, bool separator = false, bool check = false)
{
    return {CommandStepKind::kShow, id, on, referenceId, separator, check};
}

CommandStep Tidy(int menuTag)
{
    // The id field carries a menu tag here, not a command id.
    return {CommandStepKind::kRemoveSeparators, menuTag, true, 0, false, false};
}
} // namespace

std::vector<CommandStep> PlanCommandState(const CommandStateFlags& flags)
{
    using namespace MainFrameIds;
    // The order matters: ID_WRITE_VALUES is placed after ID_READ and ID_AUTO_WRITE after
    // ID_WRITE_VALUES, so the reference items come first. ID_READ and ID_COMMISSIONING are shown
    // before they are enabled, and each Tidy follows the show steps of its menu, whose changes can
    // leave separators redundant.
    return {
        Enable(ID_REFRESH_TIMER, flags.ready && flags.valuesNeeded),
        Enable(ID_SAVE_AS, flags.parameters),
        Enable(ID_DEVICE_CLOSE, flags.online),
        Show(ID_READ, flags.online, ID_DEVICE_CLOSE, true),
        Enable(ID_READ, flags.connected),
        Show(ID_WRITE_VALUES, flags.online, ID_READ),
        Show(ID_AUTO_WRITE, flags.online, ID_WRITE_VALUES, false, true),
        Show(ID_DOWNLOAD, flags.motorOrDownloadDocument, ID_DEVICE_CLOSE, true),
        Show(ID_WRITE_VALUES, flags.deviceOrParameterDocument, ID_DEVICE_CLOSE),
        Show(ID_COMMISSIONING, flags.online, ID_AUTO_WRITE, true),
        Enable(ID_COMMISSIONING, flags.connected),
        Tidy(kDeviceMenuTag),
        Show(ID_PROFINET_NAME, flags.profinet, ID_ACCESS_LEVEL),
        Show(ID_SAVE_ETHERCAT, flags.etherCat, ID_ACCESS_LEVEL),
        Tidy(kExtraMenuTag),
        Enable(ID_SIDE_BAR, flags.actualValues),
        Enable(ID_TASK_BAR, flags.scopeDocument || flags.parameters || flags.actualValues ||
                                flags.errorState || flags.oscilloscope),
        Enable(ID_CLOSE_ALL, flags.hasDocument && !flags.scopeDocument),
        {CommandStepKind::kConnectionCommands, 0, true, 0, false, false},
    };
}

std::vector<CommandStep> PlanConnectionCommands(const CommandStateFlags& flags, bool canConnect,
                                                bool disconnectPressed)
{
    using namespace MainFrameIds;
    std::vector<CommandStep> steps{Enable(ID_CONNECT, canConnect)};
    // An online document writes over its own connection, so connected decides; another document
    // has to open one first, so canConnect decides, and the download follows the same test.
    // Without a document neither command gets a step.
    if (flags.hasDocument)
    {
        if (flags.online)
            steps.push_back(Enable(ID_WRITE_VALUES, flags.connected));
        else
        {
            steps.push_back(Enable(ID_WRITE_VALUES, canConnect));
            steps.push_back(Enable(ID_DOWNLOAD, canConnect));
        }
    }
    // A document whose link does not answer (a drive left in its boot loader) gives its port up.
    const bool transfers = canConnect || flags.connected || flags.holdsLink;
    // With an online, connected document and canConnect false, ID_CONNECT goes off while these
    // three stay on.
    steps.push_back(Enable(ID_FIRMWARE_UPDATE, transfers));
    steps.push_back(Enable(ID_DOWNLOAD_FILE, transfers));
    steps.push_back(Enable(ID_LANGUAGE_TEXT_DOWNLOAD, transfers));
    // Without a pressed tool there is no step for ID_DISCONNECT, so this list leaves its state
    // alone.
    if (disconnectPressed)
        steps.push_back(Enable(ID_DISCONNECT, canConnect));
    return steps;
}
