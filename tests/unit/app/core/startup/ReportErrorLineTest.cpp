/*
 * Checks ReportErrorLine, which writes an error to the console and also shows it in a box unless
 * it is told to be quiet. The second test runs it with a BatchMessagePresenter installed, which
 * writes error boxes to the console by itself, so the two must not both write the same error.
 */
#include "app/core/startup/ReportErrorLine.h"

#include "app/core/startup/BatchMessagePresenter.h"

#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(ReportErrorLine, ConsoleAlwaysTheBoxUnlessQuiet)
{
    // No Set call follows: constructing the recorder is enough for it to receive the boxes.
    qzx::MessageRecorder recorder;
    int owner = 0; // stands for a window; only handed on
    auto* parent = reinterpret_cast<wxWindow*>(&owner);

    const size_t before = GetConsoleLines().size();
    ReportErrorLine(parent, "E1003 Can not open 'x.abc'!", false);
    ReportErrorLine(parent, "E130 quiet", true);

    const wxArrayString& lines = GetConsoleLines();
    // Both calls write a line; the flag in the last argument only decides about the box.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_TRUE(lines[before].EndsWith("E1003 Can not open 'x.abc'!")) << lines[before];
    EXPECT_TRUE(lines[before].StartsWith(GetConsoleErrorPrefix())) << lines[before];
    EXPECT_TRUE(lines[before + 1].EndsWith("E130 quiet")) << lines[before + 1];

    // Just the first call opened a box, with the given parent and the common error caption.
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].message, "E1003 Can not open 'x.abc'!");
    EXPECT_EQ(recorder.Messages()[0].parent, parent);
    EXPECT_EQ(recorder.Messages()[0].caption, GetErrorCaption());
}

TEST(ReportErrorLine, BatchRunThatShowsBoxesWritesTheLineOnce)
{
    qzx::MessageRecorder shown;
    BatchMessagePresenter batch(shown);
    // The batch presenter sits in front of the recorder, so the box passes through both.
    qzx::MessagePresenter* previous = qzx::MessagePresenter::Set(&batch);
    const size_t before = GetConsoleLines().size();
    ReportErrorLine(nullptr, "E10202 Unable to create file 'x.xml'!", false);
    qzx::MessagePresenter::Set(previous);

    const wxArrayString& lines = GetConsoleLines();
    // One line and not two: the error goes to the console once although both the function and the
    // presenter are able to write it.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines[before], "Error: E10202 Unable to create file 'x.xml'!");
    ASSERT_EQ(shown.Messages().size(), 1u);
    EXPECT_EQ(shown.Messages()[0].message, "E10202 Unable to create file 'x.xml'!");
}
