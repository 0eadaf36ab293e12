/*
 * Checks that the Show functions turn their arguments into a MessageRequest, hand it to the
 * presenter currently set and return that presenter's answer. A MessageRecorder takes over as
 * presenter for its lifetime and puts the former one back, while MessagePresenter::Set swaps by
 * hand and returns the one it replaced. The current presenter is shared by the whole program, so a
 * test that calls Set has to restore the former one before it ends.
 */
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ShowMessage.h"

#include <gtest/gtest.h>
#include "common.wx/base/texts/ConsoleMessagePresenter.h"
#include "common.wx/base/system/ConsoleOutput.h"

namespace
{
class CountingPresenter : public qzx::MessagePresenter
{
public:
    int calls = 0;
    // The recorder and the console answer a plain error with wxID_CANCEL, so an error message that
    // returns wxID_YES must have come here.
    int Present(const qzx::MessageRequest&) override
    {
        ++calls;
        return wxID_YES;
    }
};
} // namespace

TEST(MessagePresenter, ShowFunctionsFillTheRequest)
{
    qzx::MessageRecorder recorder;
    wxArrayString details;
    details.Add("line 1");
    int owner = 0; // stands for a window; presenters only hand the parent on
    auto* frame = reinterpret_cast<wxWindow*>(&owner);

    ShowMessageDialog(frame, "Question?", "Title", 0x2040018);
    ShowErrorMessage(nullptr, "plain error");
    ShowErrorMessage(frame, "error with details", MSG_ICON_ERROR | MSG_OK | MSG_CANCEL, &details);
    ShowTwoButtonDialog(nullptr, "two", "T2", 0x240000, "&Go", "&Stop");
    ShowThreeButtonDialog(nullptr, "three", "T3", 0x440000, "&Save", wxID_CLOSE, "&Discard", "&Abort");

    const auto& m = recorder.Messages();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].parent, frame);
    EXPECT_EQ(m[0].message, "Question?");
    EXPECT_EQ(m[0].caption, "Title");
    EXPECT_EQ(m[0].style, 0x2040018u);
    EXPECT_FALSE(m[0].custom);
    EXPECT_FALSE(m[0].details);

    // Without a caption argument an error box takes the common error caption and a default style.
    EXPECT_EQ(m[1].caption, GetErrorCaption());
    EXPECT_EQ(m[1].style, 0x20400u);
    EXPECT_FALSE(m[1].details);

    EXPECT_EQ(m[2].style, 0x10020003u) << "details make the box resizable";
    ASSERT_TRUE(m[2].details);
    EXPECT_EQ(*m[2].details, details);

    EXPECT_TRUE(m[3].custom);
    // The two ids are fixed; the unused third slot is marked by id 0 and an empty label.
    EXPECT_EQ(m[3].ids, (std::array<int, 3>{wxID_OK, wxID_ABORT, 0}));
    EXPECT_EQ(m[3].labels[0], "&Go");
    EXPECT_EQ(m[3].labels[1], "&Stop");
    EXPECT_TRUE(m[3].labels[2].empty());

    // Just the middle id comes from the caller; the outer two are fixed.
    EXPECT_EQ(m[4].ids, (std::array<int, 3>{wxID_SAVE, wxID_CLOSE, wxID_ABORT}));
    EXPECT_EQ(m[4].labels[2], "&Abort");
}

TEST(MessagePresenter, RecorderAnswersQueuedThenByFunctionThenAsClosed)
{
    {
        qzx::MessageRecorder recorder;
        recorder.QueueAnswer(wxID_YES);
        EXPECT_EQ(ShowMessageDialog(nullptr, "a", "c", MSG_YES | MSG_NO), wxID_YES);
        // The one queued answer is used up, so from here on the recorder answers as if the box had
        // been closed.
        EXPECT_EQ(ShowMessageDialog(nullptr, "b", "c", MSG_YES | MSG_NO), wxID_CANCEL);
        EXPECT_EQ(ShowErrorMessage(nullptr, "c"), wxID_CANCEL);
        // With custom buttons the closed answer depends on the style: 0x440000 gives the third
        // button's wxID_ABORT, 0x240000 the second button's id as passed in, 0x140000 the first
        // button's wxID_OK. Style 0 gives wxID_CANCEL, which neither of the two buttons has.
        EXPECT_EQ(ShowThreeButtonDialog(nullptr, "d", "c", 0x440000, "&S", wxID_CLOSE, "&D", "&A"),
                  wxID_ABORT);
        EXPECT_EQ(ShowThreeButtonDialog(nullptr, "e", "c", 0x240000, "&S", wxID_OK, "&D", "&A"), wxID_OK);
        EXPECT_EQ(ShowTwoButtonDialog(nullptr, "f", "c", 0x140000, "&Go", "&Stop"), wxID_OK);
        EXPECT_EQ(ShowTwoButtonDialog(nullptr, "g", "c", 0, "&Go", "&Stop"), wxID_CANCEL);
        EXPECT_EQ(recorder.Take().size(), 7u);
        EXPECT_TRUE(recorder.Messages().empty());
    }
    qzx::MessageRecorder byFunction([](const qzx::MessageRequest& r)
                                    { return r.message == "yes" ? wxID_YES : wxID_NO; });
    EXPECT_EQ(ShowMessageDialog(nullptr, "yes", "c", MSG_YES | MSG_NO), wxID_YES);
    EXPECT_EQ(ShowMessageDialog(nullptr, "other", "c", MSG_YES | MSG_NO), wxID_NO);
}

TEST(MessagePresenter, ReplacedAndRestoredInNestedScopes)
{
    qzx::MessagePresenter& original = qzx::MessagePresenter::Get();
    CountingPresenter counting;
    qzx::MessagePresenter* before = qzx::MessagePresenter::Set(&counting);
    EXPECT_EQ(before, &original);
    EXPECT_EQ(ShowErrorMessage(nullptr, "x"), wxID_YES);
    {
        qzx::MessageRecorder recorder;
        ShowErrorMessage(nullptr, "captured");
        EXPECT_EQ(recorder.Messages().size(), 1u);
        // Still 1 from the call before this scope: the recorder does not pass requests on to the
        // presenter it covers.
        EXPECT_EQ(counting.calls, 1);
    }
    EXPECT_EQ(&qzx::MessagePresenter::Get(), &counting);
    // Null selects the console presenter, so Get still has an object to refer to.
    qzx::MessagePresenter::Set(nullptr);
    EXPECT_NE(dynamic_cast<qzx::ConsoleMessagePresenter*>(&qzx::MessagePresenter::Get()), nullptr);
    qzx::MessagePresenter::Set(&original);
}

TEST(MessagePresenter, WithoutDialogsMessagesGoToTheConsole)
{
    qzx::MessagePresenter* previous = qzx::MessagePresenter::Set(nullptr);
    // Earlier output stays in the console lines, so the checks count from this size.
    const size_t before = GetConsoleLines().size();
    wxArrayString details;
    details.Add("detail one");
    // An error and its details are error lines; the heading's own line break adds no empty line.
    EXPECT_EQ(ShowErrorMessage(nullptr, "Errors in file 'x':\n", MSG_ICON_ERROR | MSG_CLOSE, &details),
              wxID_CANCEL);
    EXPECT_EQ(ShowThreeButtonDialog(nullptr, "save?", "c", 0x440000, "&S", wxID_CLOSE, "&D", "&A"),
              wxID_ABORT);
    EXPECT_EQ(ShowMessageDialog(nullptr, "notice", "c", MSG_ICON_WARNING | MSG_OK), wxID_CANCEL);
    qzx::MessagePresenter::Set(previous);
    const wxArrayString& lines = GetConsoleLines();
    const wxString error = "Error: ";
    // Heading, detail, question and notice make four lines, and just the error's two carry the
    // prefix. Stopping on a wrong count keeps the indexes below in range.
    ASSERT_EQ(lines.size(), before + 4);
    EXPECT_EQ(lines[before], error + "Errors in file 'x':");
    EXPECT_EQ(lines[before + 1], error + "detail one");
    EXPECT_EQ(lines[before + 2], "save?");
    EXPECT_EQ(lines[before + 3], "notice");
}
