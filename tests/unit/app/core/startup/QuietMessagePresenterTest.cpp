/*
 * Checks the presenter of a quiet run, which sorts boxes by the number of answers they offer. A
 * box with a single answer becomes console text and is answered at once; a box with a choice is
 * passed to the presenter behind it. OffersChoice makes that decision and is tested on its own
 * with plain and custom buttons.
 */
#include "app/core/startup/QuietMessagePresenter.h"

#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "support/WxStringPrinter.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

TEST(QuietMessagePresenter, NoticesGoToTheConsoleQuestionsAreAsked)
{
    // Yes is the recorder's fixed answer, so it tells a box that was asked from one that was
    // answered by the quiet presenter itself.
    qzx::MessageRecorder asking([](const qzx::MessageRequest&) { return wxID_YES; });
    QuietMessagePresenter quiet(asking);
    qzx::MessagePresenter* previous = qzx::MessagePresenter::Set(&quiet);
    const size_t linesBefore = GetConsoleLines().size();

    // Single answers: console lines, answered as closed.
    EXPECT_EQ(ShowErrorMessage(nullptr, "E100 Communication DLL hanging!"), wxID_CANCEL);
    EXPECT_EQ(ShowMessageDialog(nullptr, "done", "Info", MSG_OK | MSG_ICON_INFORMATION), wxID_CANCEL);
    // The empty second label leaves one button. MSG_ESCAPE_FIRST makes that button the one for
    // closing, so the result is its id, wxID_OK, and not wxID_CANCEL.
    EXPECT_EQ(ShowTwoButtonDialog(nullptr, "one button", "T", MSG_ESCAPE_FIRST, "&Go", ""), wxID_OK);
    // Choices: asked through the presenter behind.
    EXPECT_EQ(ShowMessageDialog(nullptr, "Write?", "Q", MSG_YES | MSG_NO | MSG_ICON_QUESTION), wxID_YES);
    EXPECT_EQ(ShowMessageDialog(nullptr, "Texts missing", "W", MSG_OK | MSG_CANCEL), wxID_YES);
    EXPECT_EQ(ShowTwoButtonDialog(nullptr, "two", "T", 0, "&Go", "&Stop"), wxID_YES);
    EXPECT_EQ(ShowErrorMessage(nullptr, "error with choice", MSG_ICON_ERROR | MSG_RETRY | MSG_ABORT),
              wxID_YES);

    qzx::MessagePresenter::Set(previous);
    // Four of the seven boxes offered a choice, and they arrive in the order they were shown.
    ASSERT_EQ(asking.Messages().size(), 4u);
    EXPECT_EQ(asking.Messages()[0].message, "Write?");
    EXPECT_EQ(asking.Messages()[3].message, "error with choice");

    const wxArrayString& lines = GetConsoleLines();
    // The new lines are joined into one text, so the check does not depend on how many lines a
    // notice takes.
    wxString written;
    for (size_t i = linesBefore; i < lines.size(); ++i)
        written += lines[i] + "\n";
    EXPECT_NE(written.Find("Error: E100 Communication DLL hanging!"), wxNOT_FOUND) << written;
    EXPECT_NE(written.Find("done"), wxNOT_FOUND) << written;
    EXPECT_NE(written.Find("one button"), wxNOT_FOUND) << written;
    EXPECT_EQ(written.Find("Write?"), wxNOT_FOUND) << written;
}

TEST(QuietMessagePresenter, ChoiceCountsTheButtonsTheBoxShows)
{
    qzx::MessageRequest request;
    request.style = MSG_CLOSE | MSG_ICON_ERROR;
    EXPECT_FALSE(QuietMessagePresenter::OffersChoice(request));
    request.style = 0;
    // A style without any button flag counts as a single answer.
    EXPECT_FALSE(QuietMessagePresenter::OffersChoice(request));
    request.style = MSG_YES_TO_ALL | MSG_NO_TO_ALL;
    EXPECT_TRUE(QuietMessagePresenter::OffersChoice(request));

    request.custom = true;
    // Only the first button counts: the second has the id 0 and the third an empty label.
    request.ids = {wxID_OK, 0, wxID_ABORT};
    request.labels = {"&Go", "&Never shown", ""};
    EXPECT_FALSE(QuietMessagePresenter::OffersChoice(request)) << "a button needs a label and an id";
    // With its label the third button counts as well, which makes two and therefore a choice.
    request.labels[2] = "&Abort";
    EXPECT_TRUE(QuietMessagePresenter::OffersChoice(request));
}
