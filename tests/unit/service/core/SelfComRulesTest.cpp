/*
 * Checks the rules that lead a user through self commissioning: which hint a page shows, whether
 * Next is enabled, when a notification moves to another page and when a lost connection is
 * reported. The rules are plain functions of the values passed in, so tables of inputs and results
 * cover them without a drive or a window. The one thing carried from call to call is the Progress
 * object, which remembers that the measurement has been seen.
 */
#include "service/core/SelfComRules.h"

#include <gtest/gtest.h>

#include <string>

using namespace SelfCom;

TEST(SelfComRules, ReleaseHintNamesTheReasonOnItsColour)
{
    struct Case
    {
        uint32_t state;
        bool next;
        const char* text;
        HintColour colour;
    };
    // State 3 alone enables Next. States 2 and 5 have hints of their own; the other states listed
    // share one text. The blanks around the texts are part of the comparison.
    const Case cases[] = {
        {3, true, "", HintColour::kBackground},
        {2, false, " Please assert the release input! ", HintColour::kGold},
        {5, false, " Please clear faults! ", HintColour::kLightRed},
        {7, false, " Self commissioning not possible for this state ", HintColour::kLightRed},
        {0, false, " Self commissioning not possible for this state ", HintColour::kLightRed},
        {4, false, " Self commissioning not possible for this state ", HintColour::kLightRed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        const Hint hint = ReleaseHint(c.state);
        EXPECT_EQ(hint.nextEnabled, c.next);
        EXPECT_EQ(hint.text.utf8_string(), c.text);
        EXPECT_EQ(hint.colour, c.colour);
    }
}

TEST(SelfComRules, StandstillOnlyAtExactlyZero)
{
    // -0.0 compares equal to 0.0 and so counts as standing still.
    for (const double value : {0.0, -0.0})
    {
        const Hint hint = StandstillHint(value);
        EXPECT_TRUE(hint.nextEnabled);
        EXPECT_EQ(hint.text, "Please make sure that the motor doesn't rotate.");
        EXPECT_EQ(hint.colour, HintColour::kBackground);
    }
    // A missing value reads as -1.
    for (const double value : {0.5, -1.0, 1e-9})
    {
        // There is no tolerance: even 1e-9 keeps Next disabled.
        const Hint hint = StandstillHint(value);
        EXPECT_FALSE(hint.nextEnabled);
        EXPECT_EQ(hint.text, " Please switch off the inverter! ");
        EXPECT_EQ(hint.colour, HintColour::kGold);
    }
}

TEST(SelfComRules, NotificationJumps)
{
    struct Case
    {
        const char* name;
        Page page;
        uint32_t id;
        uint32_t state;
        double standstill;
        bool seenBefore;
        Page jump;
        bool seenAfter;
    };
    // On the active page a state other than 4 means the end only after 4 has been seen; before
    // that, a 3 is taken as not yet started and the page waits. A moving motor sends the start
    // page back to standstill, while the standstill page itself just changes its hint. After the
    // reset, 2 and 3 both lead to the last page and 4 keeps waiting.
    const Case cases[] = {
        {"release page never jumps", Page::kRelease, kDriveStateId, 2, 0, false, Page::kNone, false},
        {"standstill: release dropped", Page::kStandstill, kDriveStateId, 2, 0, false, Page::kRelease, false},
        {"standstill: still released", Page::kStandstill, kDriveStateId, 3, 0, false, Page::kNone, false},
        {"standstill: motor moves (hint only)", Page::kStandstill, kStandstillId, 3, 0.5, false, Page::kNone,
         false},
        {"start: release dropped", Page::kStart, kDriveStateId, 5, 0, false, Page::kRelease, false},
        {"start: motor moves", Page::kStart, kStandstillId, 3, 0.5, false, Page::kStandstill, false},
        {"start: standing", Page::kStart, kStandstillId, 3, 0, false, Page::kNone, false},
        {"active: first value not 4 waits", Page::kProcessActive, kDriveStateId, 3, 0, false, Page::kNone,
         false},
        {"active: 4 seen", Page::kProcessActive, kDriveStateId, 4, 0, false, Page::kNone, true},
        {"active: still 4", Page::kProcessActive, kDriveStateId, 4, 0, true, Page::kNone, true},
        {"active: 4 left", Page::kProcessActive, kDriveStateId, 3, 0, true, Page::kProcessReset, true},
        {"active: other id", Page::kProcessActive, kStandstillId, 3, 0, true, Page::kNone, true},
        {"reset: 2", Page::kProcessReset, kDriveStateId, 2, 0, false, Page::kDone, false},
        {"reset: 3", Page::kProcessReset, kDriveStateId, 3, 0, false, Page::kDone, false},
        {"reset: 4", Page::kProcessReset, kDriveStateId, 4, 0, false, Page::kNone, false},
        {"done never jumps", Page::kDone, kDriveStateId, 7, 0, false, Page::kNone, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh object for each row; JumpOnNotification updates it, which is why seenAfter is
        // checked as well as the jump.
        Progress progress{c.seenBefore};
        EXPECT_EQ(JumpOnNotification(c.page, c.id, c.state, c.standstill, progress), c.jump);
        EXPECT_EQ(progress.measurementSeen, c.seenAfter);
    }
}

TEST(SelfComRules, ConnectionLossIsReportedExceptDuringMeasurementAndAtTheEnd)
{
    for (const Page page : {Page::kIntro, Page::kRelease, Page::kStandstill, Page::kStart,
                            Page::kProcessActivate, Page::kProcessReset})
        EXPECT_TRUE(ReportsConnectionLoss(page));
    // While measuring, at the end and on the error page a lost connection is not reported.
    for (const Page page : {Page::kProcessActive, Page::kDone, Page::kError})
        EXPECT_FALSE(ReportsConnectionLoss(page));
}
