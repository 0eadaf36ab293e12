/*
 * Checks the splitting of command texts such as "open(3)" into a name and arguments, and the
 * reading of a single integer argument. Splitting is purely textual: commas separate, blanks stay,
 * and malformed text gives empty parts instead of an error.
 */
#include "common.wx/base/numbers/CommandString.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CommandString, SplitsNameAndArguments)
{
    struct Case
    {
        const char* text;
        const char* name;
        std::vector<const char*> arguments;
    };
    // With nested brackets the name runs to the last opening one, while the arguments start after
    // the first. Empty arguments are kept in front and in the middle, but a trailing one is
    // dropped.
    const Case cases[] = {
        {"open(3)", "open", {"3"}},
        {"reset()", "reset", {}},
        {"set(a,,b)", "set", {"a", "", "b"}},
        {"plain", "", {}},
        {"f(g(1),2)", "f(g", {"g(1)", "2"}},
        {"(x)", "", {"x"}},
        {"call(a, b ,)", "call", {"a", " b "}},
        {"open(3", "open", {}},
        {"x(,a)", "x", {"", "a"}},
    };
    for (const auto& c : cases)
    {
        const CommandString command(c.text);
        EXPECT_EQ(command.GetText(), c.text);
        EXPECT_EQ(command.GetName(), c.name) << c.text;
        ASSERT_EQ(command.GetArgumentCount(), c.arguments.size()) << c.text;
        for (size_t i = 0; i < c.arguments.size(); ++i)
            EXPECT_EQ(command.GetArgument(i), c.arguments[i]) << c.text;
        EXPECT_EQ(command.GetFirstArgument("none"), c.arguments.empty() ? "none" : c.arguments[0]) << c.text;
    }
    EXPECT_EQ(CommandString("x()").GetFirstArgument("dflt"), "dflt");
}

TEST(CommandString, IntArgument)
{
    // The prefix selects the base, so 010 is octal 8. Reading stops at the first unusable
    // character, large values saturate, and -1 stands for an argument count other than one.
    const std::pair<const char*, int32_t> cases[] = {
        {"x(0x10)", 16},
        {"x(010)", 8},
        {"x(12abc)", 12},
        {"x(1,2)", -1},
        {"x()", -1},
        {"x(abc)", 0},
        {"x( -7)", -7},
        {"x(99999999999)", INT32_MAX},
        {"x(-99999999999)", INT32_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CommandString(text).GetIntArgument(), value) << text;
}
