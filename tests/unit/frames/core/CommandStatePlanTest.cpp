/*
 * Plans menu and command changes from a set of state flags and checks the resulting step lists in
 * two ways. Show steps are replayed on a small menu model, whose id lists are then compared with
 * the expected menus; enable steps are read back by command id. A model lives through several
 * plans within a test, so a later plan is checked against the menu the earlier one left behind.
 * The order of the steps counts, since an item can only be placed once its reference is in a menu.
 */
#include "frames/core/CommandStatePlan.h"
#include "frames/core/MainFrameIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace MainFrameIds;

namespace
{
// Items and separators share one list and are told apart by value alone, so this must differ from
// every command id.
constexpr int kSeparator = -1;

// A menu bar as two id lists, changed by the plan's show steps the way the frame's menu functions
// change the real one: an item is inserted once, right after its reference, a separator before
// it when asked; separators are tidied by the remove step.
struct MenuModel
{
    // The menu before any plan has run. Plans add to it and take away from it, so the expected
    // lists below depend on this start.
    std::vector<int> device{
        ID_CONNECT,         ID_DEVICE_CLOSE,           kSeparator,          ID_DOWNLOAD_FILE,
        ID_FIRMWARE_UPDATE, ID_LANGUAGE_TEXT_DOWNLOAD, ID_FACTORY_SETTINGS, ID_RESET};
    std::vector<int> extra{ID_LANGUAGE, ID_ACCESS_LEVEL};

    // Serves Apply both as the test for presence and as the way to the list to change. The pointer
    // leads into this model, and nullptr means that neither menu has the id.
    std::vector<int>* Holding(int id)
    {
        for (std::vector<int>* menu : {&device, &extra})
            if (std::find(menu->begin(), menu->end(), id) != menu->end())
                return menu;
        return nullptr;
    }

    // Keeps a separator only when an item was kept right before it, which drops leading and
    // doubled ones. With S for a separator, S A S S B S becomes A S B.
    static void Tidy(std::vector<int>& menu)
    {
        std::vector<int> tidy;
        for (int id : menu)
            if (id != kSeparator || (!tidy.empty() && tidy.back() != kSeparator))
                tidy.push_back(id);
        // The loop above lets one separator through at the end, as it cannot know that no item
        // follows.
        while (!tidy.empty() && tidy.back() == kSeparator)
            tidy.pop_back();
        menu = tidy;
    }

    // Runs the steps strictly in order and passes over kinds other than show and remove
    // separators. Two new items with the same reference end up in reverse order of their steps, as
    // each goes directly behind the reference.
    void Apply(const std::vector<CommandStep>& steps)
    {
        for (const CommandStep& step : steps)
        {
            // Every tag other than kDeviceMenuTag tidies the extra menu.
            if (step.kind == CommandStepKind::kRemoveSeparators)
                Tidy(step.id == kDeviceMenuTag ? device : extra);
            if (step.kind != CommandStepKind::kShow)
                continue;
            if (!step.on)
            {
                // Hiding an item that is in neither menu does nothing, so a plan may hide what was
                // never shown.
                if (std::vector<int>* menu = Holding(step.id))
                    menu->erase(std::find(menu->begin(), menu->end(), step.id));
                continue;
            }
            // An item already there keeps its place and gets no second separator; without this a
            // repeated plan would double the menu.
            if (Holding(step.id))
                continue;
            std::vector<int>* menu = Holding(step.referenceId);
            // A reference found in neither menu drops the item, which then shows up as a
            // difference in the compared lists.
            if (!menu)
                continue;
            auto at = std::find(menu->begin(), menu->end(), step.referenceId) + 1;
            // Inserting can move the vector's storage, so the position is taken anew from the
            // result. Reference R and item X become R, separator, X.
            if (step.separator)
                at = menu->insert(at, kSeparator) + 1;
            menu->insert(at, step.id);
        }
    }
};

// The common start for the device tests, which then change single flags. The EtherCAT, Profinet
// and valuesNeeded flags stay at their defaults.
CommandStateFlags ReadyDevice()
{
    CommandStateFlags flags;
    flags.hasDocument = flags.ready = flags.online = flags.connected = flags.holdsLink = true;
    flags.parameters = flags.actualValues = flags.errorState = flags.oscilloscope = true;
    flags.deviceOrParameterDocument = true;
    return flags;
}

// The last matching step wins. False also comes back when no step enables or disables the id, so
// tests that must tell "off" from "not mentioned" look at the steps themselves.
bool Enabled(const std::vector<CommandStep>& steps, int id)
{
    bool enabled = false;
    for (const CommandStep& step : steps)
        if (step.kind == CommandStepKind::kEnable && step.id == id)
            enabled = step.on;
    return enabled;
}
} // namespace

TEST(CommandStatePlan, DeviceMenuFollowsTheDocumentKind)
{
    struct Case
    {
        const char* what;
        CommandStateFlags flags;
        std::vector<int> device;
    };
    // The two file documents leave the online, connected and link flags at their defaults.
    CommandStateFlags parameterFile;
    parameterFile.hasDocument = parameterFile.ready = parameterFile.parameters = true;
    parameterFile.deviceOrParameterDocument = true;
    CommandStateFlags motorFile;
    motorFile.hasDocument = motorFile.ready = motorFile.parameters = true;
    motorFile.motorOrDownloadDocument = true;
    const std::vector<int> tail{ID_DOWNLOAD_FILE, ID_FIRMWARE_UPDATE, ID_LANGUAGE_TEXT_DOWNLOAD,
                                ID_FACTORY_SETTINGS, ID_RESET};
    // Appends the unchanged lower part of the menu, so that a case spells out only what differs.
    // The head brings its own closing separator.
    auto with = [&](std::vector<int> head)
    {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        {"no document", CommandStateFlags{}, with({ID_CONNECT, ID_DEVICE_CLOSE, kSeparator})},
        {"ready device", ReadyDevice(),
         with({ID_CONNECT, ID_DEVICE_CLOSE, kSeparator, ID_READ, ID_WRITE_VALUES, ID_AUTO_WRITE, kSeparator,
               ID_COMMISSIONING, kSeparator})},
        {"parameter file", parameterFile, with({ID_CONNECT, ID_DEVICE_CLOSE, ID_WRITE_VALUES, kSeparator})},
        {"motor file", motorFile, with({ID_CONNECT, ID_DEVICE_CLOSE, kSeparator, ID_DOWNLOAD, kSeparator})},
    };
    for (const Case& c : cases)
    {
        // A new model for each case, or items shown by one document kind would still be there for
        // the next.
        MenuModel model;
        model.Apply(PlanCommandState(c.flags));
        EXPECT_EQ(model.device, c.device) << c.what;
        // A second pass keeps every shown item where it is.
        model.Apply(PlanCommandState(c.flags));
        EXPECT_EQ(model.device, c.device) << c.what << ", second pass";
    }
}

TEST(CommandStatePlan, ExtraItemsGoRightBelowAccessLevelInTheOrderShown)
{
    // One model goes through all three plans. The EtherCAT item is in place when Profinet comes in
    // directly below the access level, which pushes EtherCAT down by one.
    MenuModel model;
    CommandStateFlags flags = ReadyDevice();
    flags.etherCat = true;
    model.Apply(PlanCommandState(flags));
    EXPECT_EQ(model.extra, (std::vector<int>{ID_LANGUAGE, ID_ACCESS_LEVEL, ID_SAVE_ETHERCAT}));
    flags.profinet = true;
    model.Apply(PlanCommandState(flags));
    EXPECT_EQ(model.extra,
              (std::vector<int>{ID_LANGUAGE, ID_ACCESS_LEVEL, ID_PROFINET_NAME, ID_SAVE_ETHERCAT}));
    // Clearing the flags is not enough by itself: the plan must contain steps that take both items
    // out again.
    flags.etherCat = false;
    flags.profinet = false;
    model.Apply(PlanCommandState(flags));
    EXPECT_EQ(model.extra, (std::vector<int>{ID_LANGUAGE, ID_ACCESS_LEVEL}));
}

TEST(CommandStatePlan, ProfinetFollowsMarkAndFirmware)
{
    // The rows with 0x30055 and 0x30056 pin the firmware limit from both sides; the low part is
    // hexadecimal, 0x56 being the 86 of 3.86.
    struct Case
    {
        bool ready;
        bool connected;
        uint32_t mark;
        uint32_t firmware;
        bool shown;
    };
    const Case cases[] = {
        {true, true, 21, 0x30100, true},    // the mark wins at any firmware
        {true, true, 21, 0xFFFFFFFF, true}, // also an invalid one
        {true, true, 0, 0x30055, true},     // old firmware
        {true, true, 0, 0x30056, false},    // from 3.86 on only with the mark
        {true, true, 4711, 0x30010, false}, // the odd mark never
        {true, true, 0, 0xFFFFFFFF, false}, // an invalid firmware is never "below"
        {false, true, 21, 0x30010, false},  // not ready
        {true, false, 21, 0x30010, false},  // not connected
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProfinetShown(c.ready, c.connected, c.mark, c.firmware), c.shown)
            << c.mark << " " << std::hex << c.firmware;
}

TEST(CommandStatePlan, EnablementOfWindowItemsAndRefresh)
{
    CommandStateFlags scope;
    scope.hasDocument = scope.ready = scope.scopeDocument = true;
    const std::vector<CommandStep> scopeSteps = PlanCommandState(scope);
    EXPECT_TRUE(Enabled(scopeSteps, ID_TASK_BAR));
    EXPECT_FALSE(Enabled(scopeSteps, ID_SIDE_BAR));
    EXPECT_FALSE(Enabled(scopeSteps, ID_CLOSE_ALL));

    // The two plans differ in valuesNeeded alone, so the refresh timer must follow that flag.
    CommandStateFlags device = ReadyDevice();
    EXPECT_FALSE(Enabled(PlanCommandState(device), ID_REFRESH_TIMER));
    device.valuesNeeded = true;
    const std::vector<CommandStep> steps = PlanCommandState(device);
    EXPECT_TRUE(Enabled(steps, ID_REFRESH_TIMER));
    EXPECT_TRUE(Enabled(steps, ID_SIDE_BAR));
    EXPECT_TRUE(Enabled(steps, ID_CLOSE_ALL));
    // Checks the place as well as the presence: the connection commands step has to close the
    // plan.
    EXPECT_EQ(steps.back().kind, CommandStepKind::kConnectionCommands);
}

TEST(CommandStatePlan, ConnectionCommands)
{
    CommandStateFlags connected = ReadyDevice();
    // Another frame holds a real session: this connected document keeps its transfers.
    std::vector<CommandStep> steps = PlanConnectionCommands(connected, false, false);
    EXPECT_FALSE(Enabled(steps, ID_CONNECT));
    EXPECT_TRUE(Enabled(steps, ID_WRITE_VALUES));
    EXPECT_TRUE(Enabled(steps, ID_FIRMWARE_UPDATE));
    EXPECT_TRUE(Enabled(steps, ID_DOWNLOAD_FILE));
    EXPECT_TRUE(Enabled(steps, ID_LANGUAGE_TEXT_DOWNLOAD));

    CommandStateFlags none;
    steps = PlanConnectionCommands(none, false, false);
    EXPECT_FALSE(Enabled(steps, ID_DOWNLOAD_FILE));
    // Counts steps of every kind, because Enabled would give false for a disabling step too.
    // Without a document the plan must not touch this command at all.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const CommandStep& s) { return s.id == ID_WRITE_VALUES; }),
              0);

    CommandStateFlags file;
    file.hasDocument = file.ready = true;
    steps = PlanConnectionCommands(file, true, false);
    EXPECT_TRUE(Enabled(steps, ID_WRITE_VALUES));
    EXPECT_TRUE(Enabled(steps, ID_DOWNLOAD));

    steps = PlanConnectionCommands(connected, false, true);
    // Looks at the step directly, as Enabled could not tell a switched-off command from one left
    // out.
    ASSERT_EQ(steps.back().id, ID_DISCONNECT);
    EXPECT_FALSE(steps.back().on);
}

TEST(CommandStatePlan, TransfersStayOfferedWhileTheDocumentHoldsALinkThatDoesNotAnswer)
{
    struct Case
    {
        const char* what;
        bool connected;
        bool holdsLink;
        bool canConnect;
        bool transfers;
    };
    // Transfers are expected as soon as one of connected, holdsLink and canConnect is set, and
    // only the last row has none of them. ID_CONNECT follows canConnect alone.
    const Case cases[] = {
        {"connected", true, true, false, true},
        // A drive left in its boot loader: the document's link does not answer and holds the port.
        {"link not answering", false, true, false, true},
        {"no link, port free", false, false, true, true},
        {"no link, another session holds a port", false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CommandStateFlags flags = ReadyDevice();
        flags.connected = c.connected;
        flags.holdsLink = c.holdsLink;
        const std::vector<CommandStep> steps = PlanConnectionCommands(flags, c.canConnect, false);
        EXPECT_EQ(Enabled(steps, ID_CONNECT), c.canConnect);
        EXPECT_EQ(Enabled(steps, ID_FIRMWARE_UPDATE), c.transfers);
        EXPECT_EQ(Enabled(steps, ID_DOWNLOAD_FILE), c.transfers);
        EXPECT_EQ(Enabled(steps, ID_LANGUAGE_TEXT_DOWNLOAD), c.transfers);
    }
}
