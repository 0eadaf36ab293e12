#include "frames/core/ConsoleList.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(ConsoleList, AppendsOnlyToAnUnchangedPrefixOfAtLeastTwoItems)
{
    const wxArrayString lines = wxSplit("a,b,c,d", ',');
    struct Case
    {
        size_t count;
        wxString first;
        wxString last;
        bool append;
    };
    const Case cases[] = {
        {0, "", "", false},                         // empty list
        {1, "a", "a", false},                       // one item: rebuilt
        {2, "a", "b", true},                        // prefix of two
        {3, "a", "c", true},  {4, "a", "d", false}, // the history did not grow
        {2, "x", "b", false},                       // the history was trimmed at the front
        {2, "a", "x", false},                       // the last shown line differs
        {5, "a", "d", false},                       // more items than lines
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.append, ConsoleList::CanAppend(c.count, c.first, c.last, lines)) << c.count << c.first;
}

TEST(ConsoleList, ErrorLinesBeginWithThePrefix)
{
    EXPECT_TRUE(ConsoleList::IsErrorLine("Error: E131 failed", "Error: "));
    EXPECT_FALSE(ConsoleList::IsErrorLine("Step 2: Error: E131", "Error: "));
    EXPECT_FALSE(ConsoleList::IsErrorLine("Error", "Error: "));
    EXPECT_FALSE(ConsoleList::IsErrorLine("anything", ""));
}
