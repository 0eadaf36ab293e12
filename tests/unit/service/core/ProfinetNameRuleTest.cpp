/*
 * Checks the PROFINET name rule with one table of names, each with the fault, the position and the
 * message it must give. Several rows break more than one rule or sit on either side of a length
 * limit, so the table also fixes the order in which the rules are applied.
 */
#include "service/core/ProfinetNameRule.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct NameCase
{
    std::string name;
    ProfinetNameFault fault;
    // Counts from 1 and is set for kInvalidChar; the other faults leave it 0. In "drive_1" the
    // underscore is character 6.
    size_t position;
    const char* message;
};

std::string Label(size_t length, char c = 'a')
{
    return std::string(length, c);
}
} // namespace

TEST(ProfinetNameRule, GivesTheFirstFailingRuleAndItsMessage)
{
    using F = ProfinetNameFault;
    const std::string label31 = Label(31);
    // The limit of a label depends on its place: a single or last label may have 63 characters,
    // the second of three 55, the third of four 56. Four labels of 31 with three dots make 127
    // characters, which passes, and one more is too long. A name starting with "port-", three
    // digits and a hyphen is refused, but "port-123" alone is not.
    const NameCase cases[] = {
        {"drive-1", F::kNone, 0, ""},
        {"Drive-1", F::kInvalidChar, 1, "Invalid character at position 1"},
        {"drive_1", F::kInvalidChar, 6, "Invalid character at position 6"},
        {"-drive", F::kInvalidFirstChar, 0, "Invalid first character"},
        {".drive", F::kInvalidFirstChar, 0, "Invalid first character"},
        {"1drive", F::kInvalidFirstChar, 0, "Invalid first character"},
        {"drive-", F::kInvalidLastChar, 0, "Invalid last character"},
        {"drive.", F::kInvalidLastChar, 0, "Invalid last character"},
        {"port-123-a", F::kPortName, 0, "Invalid PROFINET name"},
        {"port-123", F::kNone, 0, ""},
        {"port-12-a", F::kNone, 0, ""},
        {"port-1a3-a", F::kNone, 0, ""},
        {"a.b.c.d", F::kNone, 0, ""},
        {"a.b.c.d.e", F::kTooManyLabels, 0, "Invalid PROFINET name"},
        {"a..b", F::kInvalidSubstring, 0, "Invalid substring"},
        {"a.b..c", F::kInvalidSubstring, 0, "Invalid substring"},
        {Label(63), F::kNone, 0, ""},
        {Label(64), F::kSubTooLong, 0, "Substring too long"},
        {"a." + Label(55) + ".c", F::kNone, 0, ""},
        {"a." + Label(56) + ".c", F::kSubTooLong, 0, "Substring too long"},
        {"a.b." + Label(56) + ".d", F::kNone, 0, ""},
        {"a.b." + Label(57) + ".d", F::kSubTooLong, 0, "Substring too long"},
        {"a.b.c." + Label(63), F::kNone, 0, ""},
        {"a.b.c." + Label(64), F::kSubTooLong, 0, "Substring too long"},
        // The length of a label is checked before two dots in a row.
        {"a.." + Label(57) + ".d", F::kSubTooLong, 0, "Substring too long"},
        {label31 + "." + label31 + "." + label31 + "." + label31, F::kNone, 0, ""},
        {label31 + "." + label31 + "." + label31 + "." + label31 + "b", F::kTooLong, 0,
         "PROFINET name too long"},
        {"", F::kEmpty, 0, "Invalid PROFINET name"},
        // Length before characters, characters before the first-character rule.
        {Label(128, 'A'), F::kTooLong, 0, "PROFINET name too long"},
        {"-Drive", F::kInvalidChar, 2, "Invalid character at position 2"},
        {"a\xc3\xa4", F::kInvalidChar, 2, "Invalid character at position 2"},
    };
    for (const NameCase& c : cases)
    {
        // The names are UTF-8 bytes: c3 a4 in the last row is the single character ä.
        const wxString name = wxString::FromUTF8(c.name);
        SCOPED_TRACE(c.name);
        const ProfinetNameCheck check = CheckProfinetName(name);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.position, c.position);
        EXPECT_EQ(ProfinetNameMessage(check).utf8_string(), c.message);
    }
}
