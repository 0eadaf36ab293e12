/*
 * Checks the presenter that a batch run puts in front of the one showing the boxes. Four boxes are
 * sent through it to a recorder, then the recorder and the console lines are compared with what
 * was sent.
 */
#include "app/core/startup/BatchMessagePresenter.h"

#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "support/WxStringPrinter.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

// Every box is shown; the error boxes that only inform are written to the error stream as well.
TEST(BatchMessagePresenter, ErrorBoxesAreWrittenAndEveryBoxIsShown)
{
    // The recorder answers Yes to whatever it is asked, so a wxID_YES result shows that the answer
    // came from the presenter behind.
    qzx::MessageRecorder shown([](const qzx::MessageRequest&) { return wxID_YES; });
    BatchMessagePresenter batch(shown);
    qzx::MessagePresenter* previous = qzx::MessagePresenter::Set(&batch);
    const size_t before = GetConsoleLines().size();

    EXPECT_EQ(ShowErrorMessage(nullptr, "E10202 Unable to create file 'x.xml'!\n"), wxID_YES);
    wxArrayString details;
    details.Add("line 3: bad value");
    EXPECT_EQ(ShowErrorMessage(nullptr, "Errors in file 'a.csv':", MSG_ICON_ERROR | MSG_CLOSE, &details),
              wxID_YES);
    EXPECT_EQ(ShowMessageDialog(nullptr, "done", "Info", MSG_OK | MSG_ICON_INFORMATION), wxID_YES);
    EXPECT_EQ(ShowErrorMessage(nullptr, "error with choice", MSG_ICON_ERROR | MSG_RETRY | MSG_ABORT),
              wxID_YES);
    // The previous presenter goes back before the local ones are destroyed.
    qzx::MessagePresenter::Set(previous);

    EXPECT_EQ(shown.Messages().size(), 4u);
    const wxArrayString& lines = GetConsoleLines();
    // The first box gives one line, the second gives two (its text and its detail), the
    // information box and the box with a choice give none: 1 + 2 = 3.
    ASSERT_EQ(lines.size(), before + 3);
    const wxString prefix = "Error: ";
    // The line break that ended the message is not part of the console line.
    EXPECT_EQ(lines[before], prefix + "E10202 Unable to create file 'x.xml'!");
    EXPECT_EQ(lines[before + 1], prefix + "Errors in file 'a.csv':");
    EXPECT_EQ(lines[before + 2], prefix + "line 3: bad value");
}
