/*
 * Drives TransferReplyStep, which takes a transfer of ids from one item to the next, through a
 * host that has no window and no drive. Start() fills the id list and calls Continue(); the step
 * asks the host for the next send, and each Reply() feeds a classified result back, upon which the
 * step advances, sends again, asks the user or ends the run. The host's vectors then show what was
 * sent, asked and ended, in order. Further tests cover the report on a changed drive and the item
 * names used in messages.
 */
#include "params/core/TransferReplyStep.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "params/core/TransferItemNames.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/variant.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// A dialog without a window: it records what the step asks of it and answers from queues.
class RecordingHost : public TransferHost
{
public:
    // The step gets a reference to a host that is still being built. As step is the first member,
    // the queues and records below it do not exist yet at that moment, so the step's constructor
    // must not call the host.
    explicit RecordingHost(TransferKind kind) : step(kind, *this) {}

    // A queued result stands for one attempt to send. Anything but kSent is returned without an
    // entry in sent, while a queued kSent falls through to the normal path. With the queue empty,
    // the id at the step's index is recorded as sent, and an index at the end of the list gives
    // kDone, on which the step ends the run.
    SendResult SendNext() override
    {
        if (!sendResults.empty())
        {
            const SendResult result = sendResults.front();
            sendResults.pop_front();
            if (result != SendResult::kSent)
                return result;
        }
        if (step.GetIndex() >= step.GetIds().size())
            return SendResult::kDone;
        sent.push_back(step.GetIds()[step.GetIndex()]);
        return SendResult::kSent;
    }
    void EndRun(int resultCode) override { results.push_back(resultCode); }
    // Nothing is scheduled here: a test plays the later attempt itself by calling
    // step.OnQueueRefused().
    void RetryLater() override { ++retries; }
    wxString DescribeID(NativeID id) const override { return wxString::Format("#%X:", id); }
    int AskAbortRetryIgnore(const wxString& text) override
    {
        questions.push_back(text);
        // A test that queues too few answers gets Abort, so a run cannot go on asking for ever.
        const int answer = answers.empty() ? wxID_ABORT : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    bool IsBatch() const override { return batch; }
    void WriteConsoleError(const wxString& text) override { console.push_back(text); }

    // The reply of the id just sent.
    void Reply(ResultCode result, bool isCurrent = true)
    {
        // The id handed on is the one last sent even when isCurrent is false; the flag alone makes
        // the reply count as one for another id. The optional and known flags keep their defaults,
        // so a test that needs an optional item has to call OnReply() itself.
        ReplyFacts facts;
        facts.isCurrent = isCurrent;
        facts.result = result;
        step.OnReply(sent.empty() ? 0 : sent.back(), step.Classify(facts));
    }
    void Start(std::vector<NativeID> ids)
    {
        step.GetIds() = std::move(ids);
        step.Continue();
    }

    TransferReplyStep step;
    std::deque<SendResult> sendResults;
    std::deque<int> answers;
    bool batch = false;
    std::vector<NativeID> sent;
    std::vector<int> results;
    std::vector<wxString> questions;
    std::vector<wxString> console;
    int retries = 0;
};

struct ClassifyCase
{
    TransferKind kind;
    bool isCurrent;
    ResultCode result;
    bool isOptional;
    bool isKnown;
    ReplyClass expected;
    ResultCode countedResult;
};

// The same result is treated differently by kind. 4203 ends an MMI read, is skipped when writing
// language texts and is a failure for parameters. 40 is skipped for an optional item, but not in
// an MMI read. 1 and 30 are skipped in a parameter read only when the parameter is not known. A
// reply that is not current fails even with result 0, and is counted as 8 in a read and as 4206 in
// a write.
const ClassifyCase kClassifyCases[] = {
    // Reading parameters.
    {TransferKind::kReadParameters, false, 0, false, true, ReplyClass::kFailure, 8},
    {TransferKind::kReadParameters, true, 0, false, true, ReplyClass::kSuccess, 0},
    {TransferKind::kReadParameters, true, 40, true, true, ReplyClass::kSkip, 40},
    {TransferKind::kReadParameters, true, 40, false, true, ReplyClass::kFailure, 40},
    {TransferKind::kReadParameters, true, 1, false, false, ReplyClass::kSkip, 1},
    {TransferKind::kReadParameters, true, 30, false, false, ReplyClass::kSkip, 30},
    {TransferKind::kReadParameters, true, 1, false, true, ReplyClass::kFailure, 1},
    {TransferKind::kReadParameters, true, 30, false, true, ReplyClass::kFailure, 30},
    {TransferKind::kReadParameters, true, 4204, false, true, ReplyClass::kFailure, 4204},
    {TransferKind::kReadParameters, true, 4203, false, true, ReplyClass::kFailure, 4203},
    {TransferKind::kReadParameters, true, 7, false, false, ReplyClass::kFailure, 7},
    // Reading MMI data.
    {TransferKind::kReadMMIData, false, 0, false, true, ReplyClass::kFailure, 8},
    {TransferKind::kReadMMIData, true, 0, false, true, ReplyClass::kSuccess, 0},
    {TransferKind::kReadMMIData, true, 40, true, true, ReplyClass::kFailure, 40},
    {TransferKind::kReadMMIData, true, 1, false, false, ReplyClass::kFailure, 1},
    {TransferKind::kReadMMIData, true, 4204, false, true, ReplyClass::kSkip, 4204},
    {TransferKind::kReadMMIData, true, 4203, false, true, ReplyClass::kEnd, 4203},
    {TransferKind::kReadMMIData, true, 7, false, true, ReplyClass::kFailure, 7},
    // Writing parameters.
    {TransferKind::kWriteParameters, false, 0, false, true, ReplyClass::kFailure, 4206},
    {TransferKind::kWriteParameters, true, 0, false, true, ReplyClass::kSuccess, 0},
    {TransferKind::kWriteParameters, true, 40, true, true, ReplyClass::kSkip, 40},
    {TransferKind::kWriteParameters, true, 40, false, true, ReplyClass::kFailure, 40},
    {TransferKind::kWriteParameters, true, 1, false, false, ReplyClass::kFailure, 1},
    {TransferKind::kWriteParameters, true, 4203, false, true, ReplyClass::kFailure, 4203},
    // Writing language texts.
    {TransferKind::kWriteLanguageText, false, 0, false, true, ReplyClass::kFailure, 4206},
    {TransferKind::kWriteLanguageText, true, 0, false, true, ReplyClass::kSuccess, 0},
    {TransferKind::kWriteLanguageText, true, 40, true, true, ReplyClass::kSkip, 40},
    {TransferKind::kWriteLanguageText, true, 40, false, true, ReplyClass::kFailure, 40},
    {TransferKind::kWriteLanguageText, true, 1, false, true, ReplyClass::kSkip, 1},
    {TransferKind::kWriteLanguageText, true, 4203, false, true, ReplyClass::kSkip, 4203},
    {TransferKind::kWriteLanguageText, true, 30, false, false, ReplyClass::kFailure, 30},
};
} // namespace

TEST(TransferReplyStep, EachDialogClassifiesByItsTable)
{
    for (const ClassifyCase& c : kClassifyCases)
    {
        ReplyFacts facts;
        facts.isCurrent = c.isCurrent;
        facts.result = c.result;
        facts.isOptional = c.isOptional;
        facts.isKnown = c.isKnown;
        const ReplyClassification got = TransferReplyStep::Classify(c.kind, facts);
        EXPECT_EQ(got.replyClass, c.expected) << int(c.kind) << " result " << c.result;
        EXPECT_EQ(got.result, c.countedResult) << int(c.kind) << " result " << c.result;
    }
}

TEST(TransferReplyStep, SuccessAndSkipAdvanceAndTheEndOfTheListCompletes)
{
    RecordingHost host(TransferKind::kReadParameters);
    host.Start({0x20001, 0x20002, 0x20003});
    // Item 1 was sent by Start(); item 2 follows after the first reply, again after the failure,
    // and item 3 after the next success. The last reply moves the index to 3, SendNext() returns
    // kDone and the run ends with wxID_OK.
    host.Reply(0);
    host.Reply(40); // a failure, asked for again
    EXPECT_EQ(host.step.GetFailures(), 1u);
    host.Reply(0);
    EXPECT_EQ(host.step.GetFailures(), 0u);
    host.Reply(0);
    EXPECT_EQ(host.sent, (std::vector<NativeID>{0x20001, 0x20002, 0x20002, 0x20003}));
    EXPECT_EQ(host.step.GetDoneIds(), (std::vector<NativeID>{0x20001, 0x20002, 0x20003}));
    EXPECT_EQ(host.results, std::vector<int>{wxID_OK});
    EXPECT_TRUE(host.questions.empty());
}

TEST(TransferReplyStep, FourFailuresAskOnceAndRetryAsksAgainOnTheNextFailure)
{
    RecordingHost host(TransferKind::kWriteParameters);
    host.answers = {wxID_RETRY, wxID_IGNORE};
    host.Start({0x20001, 0x20002});
    for (int i = 0; i < 3; ++i)
        host.Reply(1);
    EXPECT_TRUE(host.questions.empty());
    host.Reply(1);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(host.questions[0].StartsWith("Writing parameter failed!\n")) << host.questions[0];
    EXPECT_NE(host.questions[0].Find("#20001:"), wxNOT_FOUND) << host.questions[0];
    // Retry: the same item once more; its next failure asks at once.
    EXPECT_EQ(host.sent.size(), 5u);
    EXPECT_EQ(host.sent.back(), 0x20001u);
    host.Reply(1);
    EXPECT_EQ(host.questions.size(), 2u);
    // Ignore: the next item; the counter stays, so its first failure asks again.
    EXPECT_EQ(host.sent.back(), 0x20002u);
    // The answer queue is empty by now, so this question gets the host's default wxID_ABORT and
    // the run is cancelled. Item 1 was passed over and not transferred, so no id is listed as
    // done.
    host.Reply(1);
    EXPECT_EQ(host.questions.size(), 3u); // answered Abort
    EXPECT_EQ(host.results, std::vector<int>{wxID_CANCEL});
    EXPECT_TRUE(host.step.GetDoneIds().empty());
}

TEST(TransferReplyStep, SuccessOrSkipResetsTheCounter)
{
    for (ResultCode resetting : {0, 40})
    {
        RecordingHost host(TransferKind::kWriteParameters);
        host.Start({0x20001, 0x200A5, 0x20003});
        // Two failures on item 1 and three on item 2 make five in all. No question comes, since
        // the success between them put the counter back to 0.
        host.Reply(7);
        host.Reply(7);
        host.Reply(0); // item 1 written
        for (int i = 0; i < 3; ++i)
            host.Reply(7);
        ReplyFacts facts;
        facts.result = resetting;
        facts.isOptional = true;
        // Result 0 resets the counter as a success. 40 does so as a skip, for which the item has
        // to be marked optional.
        host.step.OnReply(0x200A5, host.step.Classify(facts));
        EXPECT_EQ(host.step.GetFailures(), 0u);
        for (int i = 0; i < 3; ++i)
            host.Reply(7);
        EXPECT_TRUE(host.questions.empty()) << resetting;
        host.Reply(7);
        EXPECT_EQ(host.questions.size(), 1u);
    }
}

TEST(TransferReplyStep, BatchWritesTheConsoleLineAndCancels)
{
    RecordingHost host(TransferKind::kReadParameters);
    host.batch = true;
    host.Start({0x20001, 0x20002});
    // In batch mode the fourth failure writes to the console instead of asking, and ends the run
    // with wxID_CANCEL.
    for (int i = 0; i < 4; ++i)
        host.Reply(7);
    EXPECT_TRUE(host.questions.empty());
    ASSERT_EQ(host.console.size(), 1u);
    EXPECT_EQ(host.console[0].BeforeFirst('\n'), "Reading parameter failed!");
    EXPECT_NE(host.console[0].Find("#20001:"), wxNOT_FOUND) << host.console[0];
    EXPECT_EQ(host.results, std::vector<int>{wxID_CANCEL});
    // Once ended, replies are ignored.
    host.Reply(0);
    EXPECT_EQ(host.results.size(), 1u);
    EXPECT_TRUE(host.step.GetDoneIds().empty());
}

TEST(TransferReplyStep, ReplyForAnotherIdCountsAgainstTheCurrentItem)
{
    RecordingHost host(TransferKind::kReadParameters);
    host.answers = {wxID_IGNORE};
    host.Start({0x20001, 0x20002});
    // Result 0 does not help here: with isCurrent false each reply is a failure of item 1, which
    // is sent four times in all. Ignore after the fourth moves on to item 2.
    for (int i = 0; i < 4; ++i)
        host.Reply(0, false);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].Find("#20001:"), wxNOT_FOUND);
    EXPECT_EQ(host.sent, (std::vector<NativeID>{0x20001, 0x20001, 0x20001, 0x20001, 0x20002}));
}

TEST(TransferReplyStep, RefusedQueueIsRetriedThroughTheCounter)
{
    RecordingHost host(TransferKind::kWriteParameters);
    // The first refusal meets Start(), the second the first OnQueueRefused(); the next
    // OnQueueRefused() finds the queue empty and sends the id. The two refusals are still in the
    // failure counter after that send.
    host.sendResults = {SendResult::kNotQueued, SendResult::kNotQueued};
    host.Start({0x20001});
    EXPECT_EQ(host.retries, 1);
    host.step.OnQueueRefused();
    EXPECT_EQ(host.retries, 2);
    host.step.OnQueueRefused();
    EXPECT_EQ(host.sent, std::vector<NativeID>{0x20001});
    EXPECT_EQ(host.step.GetFailures(), 2u);
    host.Reply(0);
    EXPECT_EQ(host.results, std::vector<int>{wxID_OK});

    // A queue that keeps refusing asks after the fourth refusal.
    RecordingHost stuck(TransferKind::kWriteParameters);
    // Start() takes the first refusal and the repeated calls the other three. The question then
    // finds no queued answer, so the run ends as cancelled.
    stuck.sendResults.assign(4, SendResult::kNotQueued);
    stuck.Start({0x20001});
    for (int i = 0; i < 4; ++i)
        stuck.step.OnQueueRefused();
    ASSERT_EQ(stuck.questions.size(), 1u);
    EXPECT_NE(stuck.questions[0].Find("#20001:"), wxNOT_FOUND);
    EXPECT_EQ(stuck.results, std::vector<int>{wxID_CANCEL});
}

TEST(TransferReplyStep, RecordThatCannotBeBuiltIsReportedAtOnce)
{
    RecordingHost host(TransferKind::kWriteParameters);
    // kNoRecord asks on the first attempt, without waiting for four failures. Ignore passes item 1
    // over, so item 2 is the only id sent and the only one done; the run still ends with wxID_OK.
    host.sendResults = {SendResult::kNoRecord};
    host.answers = {wxID_IGNORE};
    host.Start({0x20001, 0x20002});
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].Find("E202"), wxNOT_FOUND) << host.questions[0];
    EXPECT_EQ(host.sent, std::vector<NativeID>{0x20002});
    host.Reply(0);
    EXPECT_EQ(host.results, std::vector<int>{wxID_OK});
    EXPECT_EQ(host.step.GetDoneIds(), std::vector<NativeID>{0x20002});
}

TEST(TransferReplyStep, AbortEndsAtTheNextReplyAndMMIEndWins)
{
    RecordingHost host(TransferKind::kReadParameters);
    host.Start({0x20001, 0x20002});
    // The abort request ends nothing by itself. The next reply is still taken in, so item 1 counts
    // as done, and then the run ends instead of going on to item 2.
    host.step.SetAborted();
    host.Reply(0);
    EXPECT_EQ(host.results, std::vector<int>{wxID_CANCEL});
    EXPECT_EQ(host.step.GetDoneIds(), std::vector<NativeID>{0x20001});

    RecordingHost mmi(TransferKind::kReadMMIData);
    mmi.sendResults = {SendResult::kSent};
    // No Continue() is needed, as OnReply() works on the ids set here. {true, 4203} is a current
    // reply that classifies as kEnd in an MMI read, so the run ends with wxID_OK in spite of the
    // pending abort.
    mmi.step.GetIds() = {0xE0000};
    mmi.step.SetAborted();
    mmi.step.OnReply(0xE0000, TransferReplyStep::Classify(TransferKind::kReadMMIData, {true, 4203}));
    EXPECT_EQ(mmi.results, std::vector<int>{wxID_OK});
}

TEST(TransferReplyStep, MMICurrentIdFollowsTheIndex)
{
    RecordingHost host(TransferKind::kReadMMIData);
    host.step.GetIds() = {0xE0000};
    // The list holds a single id, yet index 31 makes 0xE001F current, which is 0xE0000 + 31: the
    // id of an MMI item is calculated from the index and not looked up in the list.
    host.step.SetIndex(31);
    EXPECT_TRUE(host.step.IsCurrentID(0xE001F));
    EXPECT_FALSE(host.step.IsCurrentID(0xE0000));
    host.step.SetIndex(1024);
    EXPECT_FALSE(host.step.IsCurrentID(0));
}

namespace
{
// A run that another drive ended: the replies it got, the answer to its question, and what its
// report says it did not transfer.
struct OtherDriveCase
{
    const char* what;
    TransferKind kind;
    std::vector<ResultCode> replies; // for the item just sent, in order
    int answer;                      // to the question after the fourth failure of an item
    const char* expected;
    size_t expectedCount = 0; // an MMI read: the items of the drive's table when last read
};

// In a write the items written, not confirmed and not written add up to the total. With {0, 7, 7}
// item 1 is written, item 2 is not confirmed and 4 - 1 - 1 = 2 are not written. A refusal, 40,
// counts as not written, but after a 7 it leaves the item not confirmed, since the earlier attempt
// may have gone through. A later 0 settles it: with {7, 0} item 1 is written, and item 2, sent but
// without a reply yet, is among the 3 not written.
const OtherDriveCase kOtherDriveCases[] = {
    {"a write without an answer at the first item",
     TransferKind::kWriteParameters,
     {7},
     wxID_RETRY,
     "Writing stopped: 3 of 4 items were not written, 1 not confirmed"},
    {"the same, writing language texts",
     TransferKind::kWriteLanguageText,
     {7},
     wxID_RETRY,
     "Writing stopped: 3 of 4 items were not written, 1 not confirmed"},
    {"a write without an answer after one written",
     TransferKind::kWriteParameters,
     {0, 7, 7},
     wxID_RETRY,
     "Writing stopped: 2 of 4 items were not written, 1 not confirmed"},
    {"a write without an answer, then passed over",
     TransferKind::kWriteParameters,
     {7, 7, 7, 7},
     wxID_IGNORE,
     "Writing stopped: 3 of 4 items were not written, 1 not confirmed"},
    {"a write without an answer, written at the next try",
     TransferKind::kWriteParameters,
     {7, 0},
     wxID_RETRY,
     "Writing stopped: 3 of 4 items were not written, 0 not confirmed"},
    {"a write the drive refused, then passed over",
     TransferKind::kWriteParameters,
     {40, 40, 40, 40},
     wxID_IGNORE,
     "Writing stopped: 4 of 4 items were not written, 0 not confirmed"},
    {"a write refused after one without an answer",
     TransferKind::kWriteParameters,
     {7, 40},
     wxID_RETRY,
     "Writing stopped: 3 of 4 items were not written, 1 not confirmed"},
    {"a read without an answer",
     TransferKind::kReadParameters,
     {0, 7},
     wxID_RETRY,
     "Reading stopped: 3 of 4 items were not read."},
    {"an MMI read without an answer, the drive's table not read before",
     TransferKind::kReadMMIData,
     {0, 0, 7},
     wxID_RETRY,
     "Reading stopped: 1 of 3 items were not read."},
    {"an MMI read without an answer, the drive's table known",
     TransferKind::kReadMMIData,
     {0, 0, 7},
     wxID_RETRY,
     "Reading stopped: 5 of 7 items were not read.",
     7},
    {"an MMI read that stopped at its first item",
     TransferKind::kReadMMIData,
     {7},
     wxID_RETRY,
     "Reading stopped: 7 of 7 items were not read.",
     7},
    {"an MMI read past the items known before",
     TransferKind::kReadMMIData,
     {0, 0, 0, 7},
     wxID_RETRY,
     "Reading stopped: 1 of 4 items were not read.",
     2},
};
} // namespace

// Each item of the run counts once in the report of another drive: transferred, not confirmed (a
// write sent without an answer, which may have been carried out), or not transferred; the same way
// for every transfer, whichever item the drive changed at.
TEST(TransferReplyStep, AnotherDriveIsReportedWithWhatTheRunDidNotTransfer)
{
    // For an MMI read the total is the larger of the expected count and the items reached, the
    // failed one included. {0, 0, 7} reaches item 3: with no count that gives 1 of 3, with a count
    // of 7 it gives 7 - 2 = 5 of 7. {0, 0, 0, 7} with a count of 2 reaches item 4 and gives 1 of
    // 4.
    for (const OtherDriveCase& c : kOtherDriveCases)
    {
        SCOPED_TRACE(c.what);
        RecordingHost host(c.kind);
        host.answers = {c.answer};
        host.step.SetExpectedCount(c.expectedCount);
        host.Start({0x20001, 0x20002, 0x20003, 0x20004});
        for (ResultCode result : c.replies)
            host.Reply(result);
        const wxString text = host.step.FormatOtherDriveText("COM7");
        EXPECT_TRUE(text.StartsWith("E10")) << text;
        EXPECT_NE(text.Find("Another drive answers on port 'COM7'!\n"), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(c.expected), wxNOT_FOUND) << text;
    }
}

// Parameters are named as their grid rows show them: the number (without the blank that pads it)
// and the name; one without a number by its index, and so is one in no group (group index 0), whose
// number text is "0.000", in a write as in a read.
TEST(TransferItemNames, DescribesParametersMMIDataAndOtherIds)
{
    // The group index decides, not the number text: " 2.000" in group 0 gives way to index 9,
    // while P5, with no group property at all, keeps its number. The index is the low part of the
    // id, as 0x2014B gives 0x14B = 331. An empty label adds nothing, not even a blank.
    const struct
    {
        NativeID id;
        const char* number; // null: no property
        long groupIndex;    // -1: no property
        const char* label;
        const char* expected;
    } cases[] = {
        {0x20005, "P5", -1, "Speed", "Parameter P5 Speed:"},
        {0x200C8, " 6.200", 200, "Jog frequency", "Parameter 6.200 Jog frequency:"},
        {0x20002, " 0.001", 1, nullptr, "Parameter 0.001:"},
        {0x20003, nullptr, -1, "Min. Frequenz", "Parameter index 3 Min. Frequenz:"},
        {0x20007, nullptr, -1, nullptr, "Parameter index 7:"},
        {0x2014B, " 0.000", 0, "", "Parameter index 331:"},
        {0x20009, " 2.000", 0, "Reserve", "Parameter index 9 Reserve:"},
    };
    qzx::ParameterObjectVector vector;
    for (const auto& c : cases)
    {
        if (c.number)
            vector.CreateAndSetProperty(int32_t(c.id), "drevan_id", wxVariant(c.number),
                                        SetMode::AssignOrAdd);
        if (c.groupIndex >= 0)
            vector.CreateAndSetProperty(int32_t(c.id), "group_index", wxVariant(c.groupIndex),
                                        SetMode::AssignOrAdd);
        if (c.label)
            vector.CreateAndSetProperty(int32_t(c.id), "label", wxVariant(c.label), SetMode::AssignOrAdd);
    }
    for (const auto& c : cases)
        EXPECT_EQ(DescribeTransferItem(c.id, vector), c.expected) << c.expected;
    EXPECT_EQ(DescribeTransferItem(0xE0021, vector), "MMI data 33:");
    EXPECT_EQ(DescribeTransferItem(0x123, vector), "#00000123");
}

TEST(TransferItemNames, OptionalParameters)
{
    for (NativeID id : {0x200A5u, 0x20166u, 0x20167u, 0x20168u, 0x20169u})
        EXPECT_TRUE(IsOptionalParameter(id)) << id;
    // These are the direct neighbours of the optional ids, and 0x160166, which has the same low 16
    // bits as 0x20166. It must fail too, so the whole id counts and not just the index.
    for (NativeID id : {0x200A4u, 0x200A6u, 0x20165u, 0x2016Au, 0x160166u})
        EXPECT_FALSE(IsOptionalParameter(id)) << id;
}
