/*
 * Parses command texts of the form name(arguments) and checks the action, the number or text taken
 * from the argument, and whether the command is remembered or shows the side bar. A table covers
 * names and argument counts, and a second test covers text arguments and the side bar flag.
 */
#include "frames/core/ControlCommand.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(ControlCommand, NamesArgumentsAndRemembering)
{
    using A = ControlCommandAction;
    struct Case
    {
        const char* text;
        A action;
        bool remember;
        int number;
    };
    // A wrong argument count gives kNone, yet a panel command is still remembered. An argument
    // that is no number is not refused: parameterpanel(abc) keeps its action with number 0. Names
    // are case-sensitive, so Cockpit() is unknown.
    const Case cases[] = {
        {"parameterpanel(3)", A::kParameterPanel, true, 3},
        {"parameterpanel(0x0A)", A::kParameterPanel, true, 10},
        {"parameterpanel()", A::kNone, true, 0},
        {"parameterpanel(1,2)", A::kNone, true, 0},
        {"parameterpanel(abc)", A::kParameterPanel, true, 0},
        {"scopepanel()", A::kScopePanel, true, 0},
        {"actualvaluespanel()", A::kActualValuesPanel, true, 0},
        {"errorpanel()", A::kErrorPanel, true, 0},
        {"controlpanel()", A::kControlPanel, true, 0},
        {"emptypanel()", A::kEmptyPanel, true, 0},
        {"errorwindow()", A::kErrorWindow, false, 0},
        {"parameter(7)", A::kParameterDialog, false, 7},
        {"cockpit()", A::kDeviceSchematic, true, 0},
        {"cockpit(x)", A::kNone, true, 0},
        {"add2sidebar(0x70058)", A::kAddToSideBar, false, 0x70058},
        {"add2sidebar()", A::kNone, false, 0},
        {"Cockpit()", A::kNone, false, 0},
        {"unknown(1)", A::kNone, false, 0},
        {"", A::kNone, false, 0},
    };
    for (const Case& c : cases)
    {
        const ControlCommand command = DecideControlCommand(c.text);
        EXPECT_EQ(command.action, c.action) << c.text;
        EXPECT_EQ(command.remember, c.remember) << c.text;
        // The number has no agreed value when there is no action, so it is left unchecked there.
        if (command.action != A::kNone)
        {
            EXPECT_EQ(command.number, c.number) << c.text;
        }
    }
}

TEST(ControlCommand, TextArgumentsAndSideBarFirst)
{
    ControlCommand command = DecideControlCommand("deviceconnect(COM3)");
    EXPECT_EQ(command.action, ControlCommandAction::kDeviceConnect);
    EXPECT_EQ(command.text, "COM3");
    command = DecideControlCommand("schematic(schematics/cockpit.xml)");
    EXPECT_EQ(command.action, ControlCommandAction::kSchematicDialog);
    EXPECT_EQ(command.text, "schematics/cockpit.xml");
    command = DecideControlCommand("setsidebarname(Motor)");
    EXPECT_EQ(command.action, ControlCommandAction::kSetSideBarName);
    EXPECT_EQ(command.text, "Motor");
    EXPECT_TRUE(command.showSideBar);
    // Without its argument the side bar is still shown, and nothing else happens.
    command = DecideControlCommand("add2sidebar()");
    EXPECT_TRUE(command.showSideBar);
    EXPECT_EQ(command.action, ControlCommandAction::kNone);
    // The counterpart: a command that does not concern the side bar leaves the flag off.
    EXPECT_FALSE(DecideControlCommand("cockpit()").showSideBar);
}
