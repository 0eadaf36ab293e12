/*
 * Checks the small string helpers for labels: finding the blank to break at, splitting there, and
 * testing or replacing digits.
 */
#include "common.wx/base/texts/LabelText.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(LabelText, BlankNearestTheMiddle)
{
    // On a tie the later blank wins: in "a b c" the blanks 1 and 3 are equally far from 2, and 3
    // is taken. Without a blank the result is -1.
    const std::pair<const char*, int> cases[] = {{"ab cd fg", 5}, {"a b c", 3},   {"abc", -1},
                                                 {"", -1},        {" abcdef", 0}, {"hello big world", 9}};
    for (const auto& [text, index] : cases)
        EXPECT_EQ(FindBlankNearestMiddle(text), index) << text;
}

TEST(LabelText, SplitAtMiddleBlank)
{
    // The old contents show that both outputs are overwritten, also when there is nothing to
    // split.
    wxString first = "x", second = "y";
    SplitAtMiddleBlank("hello big world", first, second);
    EXPECT_EQ(first, "hello big");
    EXPECT_EQ(second, "world");
    SplitAtMiddleBlank("single", first, second);
    EXPECT_EQ(first, "single");
    EXPECT_EQ(second, "");
}

TEST(LabelText, SmallHelpers)
{
    wxString text = "-12.5 V 90";
    ReplaceDigitsWithEight(text);
    EXPECT_EQ(text, "-88.8 V 88");

    wxString empty;
    EXPECT_FALSE(AppendIfNotEmpty(empty, "\n"));
    EXPECT_EQ(empty, "");
    wxString line = "a";
    EXPECT_TRUE(AppendIfNotEmpty(line, "\n"));
    EXPECT_EQ(line, "a\n");

    EXPECT_TRUE(IsDigitAt("a1", 1));
    EXPECT_FALSE(IsDigitAt("a1", 0));
    // An index outside the text, at its end or negative, is simply not a digit.
    EXPECT_FALSE(IsDigitAt("a1", 2));
    EXPECT_FALSE(IsDigitAt("a1", -1));
    EXPECT_TRUE(StartsWithDigit("1a"));
    EXPECT_FALSE(StartsWithDigit(""));
}
