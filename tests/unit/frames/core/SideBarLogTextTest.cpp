/*
 * Formats the header, time stamp and values of the side bar log and compares them with fixed
 * texts, partly under a German locale.
 */
#include "frames/core/SideBarLogText.h"

#include "support/ScopedThreadLocale.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(SideBarLogText, HeaderNamesTheDataSetOfParametersAndTheUnit)
{
    struct Case
    {
        bool parameter;
        bool second;
        wxString unit;
        wxString expected;
    };
    const Case cases[] = {
        {true, false, "Hz", "Frequency (Value 1) [Hz]"}, {true, true, "Hz", "Frequency (Value 2) [Hz]"},
        {false, true, "Hz", "Frequency [Hz]"}, // actual values have no data set
        {true, false, "", "Frequency (Value 1)"},        {false, false, "", "Frequency"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FormatSideBarLogHeader("Frequency", c.parameter, c.second, c.unit, " (Value 1)",
                                                     " (Value 2)"));
}

TEST(SideBarLogText, TimeStampHasTheLocalesDateAndDecimalSeparatorBeforeThreeDigitMilliseconds)
{
    // Hour aside, the time parts have one digit, so missing zero padding would show, as in 007 for
    // 7 milliseconds.
    const wxDateTime time(13, wxDateTime::Dec, 2026, 14, 5, 3, 7);
    {
        testsupport::ScopedThreadLocale german("de_DE.UTF-8");
        ASSERT_TRUE(german.IsOk());
        EXPECT_EQ("13.12.2026 14:05:03,007", FormatSideBarLogTime(time, ","));
    }
    // The German locale's scope has ended, so the date is compared with what the current locale
    // gives.
    const wxString text = FormatSideBarLogTime(time, ".");
    EXPECT_EQ(time.Format("%x") + " 14:05:03.007", text);
}

TEST(SideBarLogText, DoublesUseThePrecisionAndOtherValuesTheirText)
{
    EXPECT_EQ("12.35", FormatSideBarLogValue(wxVariant(12.345678), 2));
    // Precision -1 leaves the number of decimals to the formatter, which gives five here.
    EXPECT_EQ("12.34568", FormatSideBarLogValue(wxVariant(12.345678), -1));
    EXPECT_EQ("42", FormatSideBarLogValue(wxVariant(42L), 2));
    EXPECT_EQ("text", FormatSideBarLogValue(wxVariant("text"), 1));
    // A null variant gives an empty text.
    EXPECT_EQ("", FormatSideBarLogValue(wxVariant(), 1));
    {
        testsupport::ScopedThreadLocale german("de_DE.UTF-8");
        ASSERT_TRUE(german.IsOk());
        // The decimal comma comes from the locale here, while the time stamp gets its separator as
        // an argument.
        EXPECT_EQ("0,5", FormatSideBarLogValue(wxVariant(0.5), 1));
    }
}
