/*
 * Checks a table of integer keys with texts, which is filled from definitions such as 1:A,2:B or
 * by single edits and listed in key order. Parsing adds to what the table already holds, so its
 * tests compare the return value, the error flag and the resulting list together.
 */
#include "common.wx/base/formats/ValueTable.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
struct ParseCase
{
    const char* definition;
    bool ok;
    const char* listed; // ToString afterwards
};

// The first colon ends the key, a later entry replaces an earlier one, and the text - removes the
// key, present or not. Blanks are skipped before a key but kept in a text. A bad entry stops
// parsing, yet the entries before it stay: 1:x,y leaves 1:x.
const ParseCase kParseCases[] = {
    {"2:B,1:A,3:C", true, "1:A,2:B,3:C"},
    {"1:A,1:B", true, "1:B"},
    {"1:A,2:B,1:-", true, "2:B"},
    {"1:A,", true, "1:A"},
    {"1:", true, "1:"},
    {"1:a:b", true, "1:a:b"},
    {"A,1:x", false, ""},
    {"1:x,y", false, "1:x"},
    {"-1:all", true, "-1:all"},
    {"0:off, 1:on", true, "0:off,1:on"},
    {"0: off", true, "0: off"},
    {"", true, ""},
    {":x", false, ""},
    {"1 :x", false, ""},
    {"2147483648:x", false, ""},
    {"-2147483648:min", true, "-2147483648:min"},
    {"5:-", true, ""},
    {"1:a,2:", true, "1:a,2:"},
};
} // namespace

TEST(ValueTable, ParseDefinitions)
{
    for (const auto& c : kParseCases)
    {
        ValueTable table;
        EXPECT_EQ(table.Parse(c.definition), c.ok) << c.definition;
        EXPECT_EQ(table.HasParseError(), !c.ok) << c.definition;
        EXPECT_EQ(table.ToString(), c.listed) << c.definition;
    }
}

TEST(ValueTable, ParseAddsToTheTableAndClearsTheErrorFlag)
{
    ValueTable table("1:x,y");
    EXPECT_TRUE(table.HasParseError());
    EXPECT_TRUE(table.Parse("0:zero,1:-"));
    EXPECT_FALSE(table.HasParseError());
    EXPECT_EQ(table.ToString(), "0:zero");
}

TEST(ValueTable, LookupsAndDefaults)
{
    ValueTable table("10:ten,20:twenty,30:thirty");
    EXPECT_EQ(table.GetCount(), 3u);
    EXPECT_TRUE(table.Has(20));
    EXPECT_FALSE(table.Has(25));
    EXPECT_EQ(table.IndexOf(30), 2u);
    // A missing key gives index 0, the same as the first entry, so Has must tell them apart.
    EXPECT_EQ(table.IndexOf(25), 0u);
    EXPECT_EQ(table.GetKeyAt(1), 20);
    EXPECT_EQ(table.GetKeyAt(3), 0);
    const wxString fallback = "?";
    EXPECT_EQ(*table.FindText(10, &fallback), "ten");
    EXPECT_EQ(table.FindText(11, &fallback), &fallback);
    EXPECT_EQ(table.FindText(11, nullptr), nullptr);
}

TEST(ValueTable, EditingKeepsKeysSorted)
{
    ValueTable table;
    EXPECT_TRUE(table.SetText(5, "five"));
    EXPECT_TRUE(table.SetText(-3, "minus"));
    // False means that an existing text was replaced; Add, in contrast, leaves it alone.
    EXPECT_FALSE(table.SetText(5, "FIVE"));
    EXPECT_TRUE(table.Add(7, "seven"));
    EXPECT_FALSE(table.Add(7, "other"));
    EXPECT_EQ(table.ToString(), "-3:minus,5:FIVE,7:seven");
    EXPECT_TRUE(table.Remove(5));
    EXPECT_FALSE(table.Remove(5));
    EXPECT_EQ(table.ToString(), "-3:minus,7:seven");
}

TEST(ValueTable, KeepRange)
{
    ValueTable table("1:a,2:b,3:c,4:d,5:e");
    // Reversed bounds remove nothing. Otherwise both bounds are kept, and the result counts the
    // removed entries: 2 to 4 drops keys 1 and 5.
    EXPECT_EQ(table.KeepRange(5, 1), 0u);
    EXPECT_EQ(table.GetCount(), 5u);
    EXPECT_EQ(table.KeepRange(2, 4), 2u);
    EXPECT_EQ(table.ToString(), "2:b,3:c,4:d");
}

// In a pattern # stands for the key and $ for the text, whose underscores become blanks. An empty
// text leaves no blank at the end.
TEST(ValueTable, PatternsAndListing)
{
    ValueTable table("3:Off,7:motor_speed,9:");
    EXPECT_EQ(table.FormatEntry(3, ""), "3: Off");
    EXPECT_EQ(table.FormatEntry(7, ""), "7: motor speed");
    EXPECT_EQ(table.FormatEntry(9, ""), "9:");
    EXPECT_EQ(table.FormatEntry(4, ""), "4:");
    EXPECT_EQ(table.FormatEntry(3, "$ (#)"), "Off (3)");
    EXPECT_EQ(ExpandValueTablePattern(-1, "", "#_$"), "-1");
    wxArrayString listed;
    listed.Add("first");
    table.FormatAll(listed, "#=$");
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[1], "3=Off");
    EXPECT_EQ(listed[2], "7=motor speed");
    EXPECT_EQ(listed[3], "9=");
    wxString text = "x";
    AppendDecimal(-42, text);
    EXPECT_EQ(text, "x-42");
}
