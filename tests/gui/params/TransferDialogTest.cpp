// The transfer dialogs on a real communication thread whose session reaches a scripted drive.
#include "app/document/InverterDocument.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/commands/ComThreadFactory.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/protocol/ProtocolSession.h"
#include "device/records/ParameterRecord.h"
#include "device/records/ParameterRecordProperties.h"
#include "params/ReadMMIDataDialog.h"
#include "params/ReadParametersDialog.h"
#include "params/WriteLanguageTextDialog.h"
#include "params/WriteParametersDialog.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedSession.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using testsupport::LinkBytes;
using testsupport::LinkCall;
using testsupport::ScriptedDrive;
using testsupport::ScriptedSession;

namespace
{
// Ids of kind 2 go to this table and ids of kind 0xE to the MMI table, with the low 16 bits as the
// index: 0x20001 is parameter 1, 0xE0005 is MMI record 5.
constexpr uint16_t kParameterTable = 9;
constexpr uint16_t kMMITable = 90;
constexpr uint16_t kIdentificationTable = 2;

LinkBytes RecordBytes(uint16_t index, uint32_t value)
{
    ParameterRecord record;
    record.Clear();
    record.SetIndex(index);
    record.SetUInt(ParameterRecord::kValue, value);
    return LinkBytes(record.Data(), record.Data() + ParameterRecord::kSize);
}

// The drive's parameter and MMI tables, scripted per index; runs on the communication thread.
class DriveScript
{
public:
    // The callback keeps a bare pointer to this object, so the script must stay in place as long
    // as a thread can still call the drive.
    explicit DriveScript(const std::shared_ptr<ScriptedDrive>& drive)
    {
        drive->onTable = [this](const LinkCall& call) { return Answer(call); };
    }

    // The code is returned for each read of this index until it is changed, so retries fail too. A
    // result of 0 means the same as no entry.
    void SetReadResult(uint16_t table, uint16_t index, unsigned char result)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_readResults[{table, index}] = result;
    }
    void SetWriteResult(uint16_t table, uint16_t index, unsigned char result)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_writeResults[{table, index}] = result;
    }
    // MMI records from this index on are invalid (the end of the table).
    void SetMMIEnd(uint16_t index)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_mmiEnd = index;
    }
    // Counts attempts, including those answered with an error code. A read that is still held back
    // is counted after Unblock.
    int Reads(uint16_t table, uint16_t index) const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto found = m_reads.find({table, index});
        return found == m_reads.end() ? 0 : found->second;
    }
    // Indexes of the accepted writes in the order they arrived; a refused write leaves no entry.
    std::vector<uint16_t> Written(uint16_t table) const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto found = m_written.find(table);
        return found == m_written.end() ? std::vector<uint16_t>{} : found->second;
    }
    // Identification reads wait until Unblock.
    void BlockIdentification() { BlockRead(kIdentificationTable, -1); }
    // Reads of the table (of one index, or of any with -1) wait until Unblock.
    void BlockRead(uint16_t table, int index)
    {
        // There is one block at a time: a second call replaces the table and index of the first.
        std::lock_guard<std::mutex> hold(m_lock);
        m_blocked = true;
        m_blockedTable = table;
        m_blockedIndex = index;
    }
    void Unblock()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_blocked = false;
        }
        // Notified after the lock is released, so that the woken communication thread can take the
        // mutex at once.
        m_changed.notify_all();
    }
    bool IsWaiting() const { return m_waiting.load(); }

private:
    using Key = std::pair<uint16_t, uint16_t>;

    // Answers in a fixed order: hold back a blocked call, leave foreign tables alone, then serve a
    // read, and treat what remains as a write. An empty optional means that this script has no
    // answer of its own for the call.
    std::optional<ScriptedDrive::Answer> Answer(const LinkCall& call)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        // The index stands in the first two bytes, low byte first: 0x66 0x01 gives 0x166, which is
        // 358. Calls with less data get -1, which matches a block on the whole table but no block
        // on a single index.
        const int asked = call.data.size() >= 2 ? call.data[0] | (call.data[1] << 8) : -1;
        if (m_blocked && call.table == m_blockedTable && (m_blockedIndex < 0 || asked == m_blockedIndex))
        {
            m_waiting = true;
            // The wait gives up the lock meanwhile. The test thread needs it to call Unblock, and
            // the counters stay readable.
            m_changed.wait(hold, [this] { return !m_blocked; });
            m_waiting = false;
        }
        // Stands after the block on purpose: identification reads can be held back although this
        // script does not answer them.
        if (call.table != kParameterTable && call.table != kMMITable)
            return std::nullopt;
        if (call.op == "WR_RD_Table" && call.read == 1 && call.data.size() >= 2)
        {
            const uint16_t index = static_cast<uint16_t>(call.data[0] | (call.data[1] << 8));
            const Key key{call.table, index};
            ++m_reads[key];
            const auto result = m_readResults.find(key);
            if (result != m_readResults.end() && result->second != 0)
                return ScriptedDrive::Answer{result->second, {}};
            // The end of the table is told by an invalid record with result 0, not by an error
            // code, so the reader has to look at the record itself.
            if (call.table == kMMITable && index >= m_mmiEnd)
            {
                ParameterRecord invalid;
                invalid.SetInvalid();
                return ScriptedDrive::Answer{
                    0, LinkBytes(invalid.Data(), invalid.Data() + ParameterRecord::kSize)};
            }
            // The value depends on the index, for example 1003 for index 3, so a test can see
            // whether a value arrived under the right id.
            return ScriptedDrive::Answer{0, RecordBytes(index, 1000u + index)};
        }
        // FromBytes reads a whole record from a bare pointer, so shorter data must be turned away
        // first.
        if (call.data.size() < ParameterRecord::kSize)
            return std::nullopt;
        const uint16_t index = ParameterRecord::FromBytes(call.data.data()).GetIndex();
        const auto result = m_writeResults.find({call.table, index});
        if (result != m_writeResults.end() && result->second != 0)
            return ScriptedDrive::Answer{result->second, {}};
        m_written[call.table].push_back(index);
        // An accepted write is answered with the same bytes that were sent.
        return ScriptedDrive::Answer{0, call.data};
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<Key, unsigned char> m_readResults;
    std::map<Key, unsigned char> m_writeResults;
    std::map<Key, int> m_reads;
    std::map<uint16_t, std::vector<uint16_t>> m_written;
    uint16_t m_mmiEnd = 1024;
    bool m_blocked = false;
    uint16_t m_blockedTable = 0;
    int m_blockedIndex = -1;
    // Read by the test thread without the lock, therefore atomic.
    std::atomic<bool> m_waiting{false};
};

// A thread whose read queue refuses the first pushes.
class RefusingThread : public DrevanComThread
{
public:
    RefusingThread(std::unique_ptr<ProtocolSession> session, int refusals)
        : DrevanComThread(std::move(session)), m_refusals(refusals)
    {
    }
    // Runs down the refusals without handing the item to the real queue. The caller sees false and
    // has to post the item again, or it is lost.
    bool PostItem(uint32_t id, int priority, int timeout) override
    {
        if (m_refusals > 0)
        {
            --m_refusals;
            ++refused;
            return false;
        }
        return DrevanComThread::PostItem(id, priority, timeout);
    }
    // Static because the thread object belongs to the code under test and is gone when the test
    // looks at the count. A test that uses it has to set it to 0 first.
    static inline std::atomic<int> refused{0};

private:
    int m_refusals;
};

struct SeenValue
{
    NativeID id;
    ResultCode result;
    uint32_t value;
    bool documentConnected; // the document had its thread back when it handled the value
};

// Runs the real document, dialogs and communication thread; what is replaced is the session at the
// bottom and the list of ids to read. The dialogs are modal, so a test queues its answers first,
// starts the dialog and checks the results after ShowModal has returned.
class TransferDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = InstallComThreadFactory(
            [this](bool simulated) -> DrevanComThread*
            {
                // Counts each thread asked for, the document's as well as the dialog's, so a test
                // can tell who opened a link.
                ++made;
                if (simulated)
                    return new DrevanComThread(std::make_unique<ProtocolSession>());
                auto session = std::make_unique<ScriptedSession>(drive);
                // The exchange gives the refusals to one thread and resets them, so the document's
                // thread made after the dialog gets a queue that works normally.
                if (refusals > 0)
                    return new RefusingThread(std::move(session), std::exchange(refusals, 0));
                return new DrevanComThread(std::move(session));
            });
        // The list is looked up when the dialog asks for it, so a test may fill readList after
        // SetUp.
        previousParameters =
            ReadParametersDialog::InstallParameterReadList([this](InverterDocument&) { return readList; });
        document = std::make_unique<InverterDocument>();
        // Handlers bound later are called first in wxWidgets, so this one sees a value before the
        // document's own handlers do. Without Skip the document would not receive it.
        document->Bind(drevanEVT_VALUE,
                       [this](DrevanValueWxEvent& event)
                       {
                           const DeviceValue& value = event.GetValue();
                           // After the all-read value the document reads the MMI table on its own:
                           // those values are not the dialog's.
                           if (HasAllReadValue())
                           {
                               event.Skip();
                               return;
                           }
                           seen.push_back(
                               {value.nativeId, value.result,
                                ParameterRecord::FromBytes(value.data).GetUInt(ParameterRecord::kValue),
                                document->HasComThread()});
                           event.Skip();
                       });
    }
    void TearDown() override
    {
        // The document goes first, since its thread still uses the drive and the script. The two
        // hooks follow; they capture this fixture and must not outlive it.
        document.reset();
        ReadParametersDialog::InstallParameterReadList(previousParameters);
        InstallComThreadFactory(previous);
        // A dialog that no test step had announced makes the test fail here.
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
    }

    // The document connected to the scripted drive on "COM7".
    void ConnectDocument()
    {
        ASSERT_TRUE(document->OpenDevice("serial://COM7"));
        // OpenDevice returns while the connect is still running. The wait ends on any outcome, and
        // the next line tells success from failure.
        ASSERT_TRUE(WaitFor([this] { return document->GetState() != InverterDocument::kStateConnecting; }));
        ASSERT_EQ(document->GetState(), InverterDocument::kStateConnected);
    }

    // Lets the next transfer dialog show and run on its own.
    static void LetRun(std::function<void(wxDialog*)> during = {})
    {
        // Must be called before the dialog is shown. Returning wxID_NONE leaves the dialog open,
        // so it ends through its own run; during is copied because the callback is used after this
        // function has returned.
        ModalAnswers::Get().Expect(
            [during](wxDialog* dialog)
            {
                if (during)
                    during(dialog);
                return wxID_NONE;
            });
    }

    // The connect of the next dialog hangs; Abort is pressed meanwhile, and the connect goes on
    // when answer is set.
    void AbortWhileConnecting(bool answer)
    {
        script.BlockIdentification();
        LetRun(
            [this, answer](wxDialog* shown)
            {
                // Deferred to the dialog's own loop: the click has to come once the dialog is
                // running, and the wait below needs the loop to go on.
                shown->CallAfter(
                    [this, shown, answer]
                    {
                        // Makes sure that the connect really hangs in the drive. An earlier click
                        // would test an abort before the connect.
                        WaitFor([this] { return script.IsWaiting(); });
                        wxCommandEvent click(wxEVT_BUTTON, wxID_ABORT);
                        shown->FindWindow(wxID_ABORT)->GetEventHandler()->ProcessEvent(click);
                        // With answer false the drive stays blocked, and the test has to call
                        // Unblock itself to let the thread end.
                        if (answer)
                            script.Unblock();
                    });
            });
    }

    bool HasAllReadValue() const
    {
        // 0x10001 is no parameter. It is the id under which the document is told that the reading
        // is complete.
        return std::ranges::any_of(seen, [](const SeenValue& value) { return value.id == 0x10001; });
    }
    // The document has been told that everything was read.
    bool WaitForAllReadValue()
    {
        return WaitFor([this] { return HasAllReadValue(); });
    }

    std::vector<NativeID> SeenIds() const
    {
        std::vector<NativeID> ids;
        for (const SeenValue& value : seen)
            ids.push_back(value.id);
        return ids;
    }

    // The drive stands before the script because the script's constructor hooks itself into it.
    std::shared_ptr<ScriptedDrive> drive = ScriptedSession::MakeDrive();
    DriveScript script{drive};
    ComThreadFactory previous;
    ReadParametersDialog::ReadListSource previousParameters;
    std::vector<NativeID> readList;
    int made = 0;
    int refusals = 0;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<InverterDocument> document;
    std::vector<SeenValue> seen;
};
} // namespace

TEST_F(TransferDialogTest, ReadAllForwardsEveryValueThenTellsTheDocumentAfterReconnecting)
{
    ConnectDocument();
    readList = {0x20001, 0x20002, 0x20003};
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    ASSERT_TRUE(WaitForAllReadValue());
    // 0x20101 was not in the list: the dialog reads it ahead of the requested ids. The all-read
    // value comes last.
    EXPECT_EQ(SeenIds(), (std::vector<NativeID>{0x20101, 0x20001, 0x20002, 0x20003, 0x10001}));
    // Leaves out the last entry, the all-read value, which carries no record of the drive. For
    // 0x20101 the expected value is 1000 + 257 = 1257.
    for (size_t i = 0; i + 1 < seen.size(); ++i)
    {
        EXPECT_EQ(seen[i].result, 0);
        EXPECT_EQ(seen[i].value, 1000u + NativeIDIndex(seen[i].id));
    }
    // The dialog takes over the link, so the document gives up its thread for the run. The
    // all-read value must wait until it has one again, because the document goes on reading by
    // itself after it.
    EXPECT_TRUE(seen.back().documentConnected);
    EXPECT_TRUE(document->HasComThread());
    EXPECT_TRUE(services.reported.empty());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(made, 3); // the document's, the dialog's, the document's again
    const wxArrayString& console = GetConsoleLines();
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.Last().Find("COM7: Connected to Device"), wxNOT_FOUND) << console.Last();
}

TEST_F(TransferDialogTest, EmptyListEndsAtOnceWithoutThreadAndStillPostsTheAllReadValue)
{
    // In state 5 the ids the document holds are not read again; here that empties the list.
    document->GetParameters().CreateAndSetProperty(0x20101, "value", wxVariant(1.0), SetMode::AssignOrAdd);
    // ConnectDocument would not do here, as it waits for the connected state. The dialog has to
    // start while the document is still reconnecting.
    ASSERT_TRUE(document->Reconnect("COM7"));
    ASSERT_EQ(document->GetState(), InverterDocument::kStateReconnecting);
    // Forgets the thread of the Reconnect above, so that the count covers ReadAll alone.
    made = 0;
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    ASSERT_TRUE(WaitFor([this] { return !seen.empty(); }));
    EXPECT_EQ(SeenIds(), std::vector<NativeID>{0x10001});
    EXPECT_EQ(made, 1); // only the document's reconnect
    EXPECT_EQ(script.Reads(kParameterTable, 0x101), 0);
}

TEST_F(TransferDialogTest, HeldRealSessionIsReportedAndCancels)
{
    readList = {0x20001};
    wxYield();
    // An existing session occupies the link for as long as it lives, so the variable has to stay
    // until the dialog has ended. The dialog then gives up before it asks the factory for a
    // thread, which is why made stays 0.
    auto held = std::make_unique<ProtocolSession>();
    ReadParametersDialog dialog(nullptr, "COM7", document.get());
    dialog.GetIds() = {0x20001};
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(services.reported, std::vector<wxString>{"Unable to start communication thread"});
    EXPECT_EQ(made, 0);
}

TEST_F(TransferDialogTest, ReadQuestionsFollowTheReadTable)
{
    ConnectDocument();
    // Parameter 358 unknown to the drive; 7 unknown to drive and document; 8 defined but refused.
    document->GetParameters().CreateAndSetProperty(0x20008, "label", wxVariant("Ramp"), SetMode::AssignOrAdd);
    // The results 40 and 30 make the dialog pass over 358 and 7 without asking. Result 1 for
    // parameter 8, which the document knows, brings up the question.
    script.SetReadResult(kParameterTable, 358, 40);
    script.SetReadResult(kParameterTable, 7, 30);
    script.SetReadResult(kParameterTable, 8, 1);
    readList = {0x20166, 0x20007, 0x20008, 0x20009};
    // Retry leads to a second failure and so to a second box, which Ignore answers. The run then
    // goes on with parameter 9.
    messages.QueueAnswer(wxID_RETRY);
    messages.QueueAnswer(wxID_IGNORE);
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    const std::vector<qzx::MessageRequest> boxes = messages.Take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].message.StartsWith("Reading parameter failed!\nE")) << boxes[0].message;
    EXPECT_NE(boxes[0].message.Find("Parameter index 8 Ramp:"), wxNOT_FOUND) << boxes[0].message;
    EXPECT_EQ(boxes[0].caption.BeforeFirst(' '), "Error");
    EXPECT_EQ(script.Reads(kParameterTable, 358), 1);
    EXPECT_EQ(script.Reads(kParameterTable, 7), 1);
    EXPECT_EQ(script.Reads(kParameterTable, 8), 5); // four, then once more after Retry
    EXPECT_EQ(script.Reads(kParameterTable, 9), 1);
    ASSERT_TRUE(WaitForAllReadValue());
    // Passed over and ignored parameters are not forwarded, yet the run ends with OK and the
    // all-read value.
    EXPECT_EQ(SeenIds(), (std::vector<NativeID>{0x20101, 0x20009, 0x10001}));
}

TEST_F(TransferDialogTest, BatchFailureWritesTheConsoleLineKeepsWhatWasReadAndCancels)
{
    ConnectDocument();
    // In batch mode nobody can answer a question, so the failure goes to the console and ends the
    // run at parameter 3; parameter 4 is not asked for.
    services.batch = true;
    script.SetReadResult(kParameterTable, 3, 7);
    readList = {0x20001, 0x20002, 0x20003, 0x20004};
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_CANCEL);
    EXPECT_TRUE(messages.Messages().empty());
    const wxArrayString& console = GetConsoleLines();
    bool found = false;
    for (const wxString& line : console)
        found = found || line.Contains("Reading parameter failed!");
    EXPECT_TRUE(found);
    EXPECT_EQ(script.Reads(kParameterTable, 4), 0);
    // The yield after the wait gives surplus events a chance to arrive. The exact comparison would
    // then show a value too many, such as an all-read value after a cancelled run.
    WaitFor([this] { return seen.size() >= 3; });
    wxYield();
    EXPECT_EQ(SeenIds(), (std::vector<NativeID>{0x20101, 0x20001, 0x20002}));
    EXPECT_TRUE(document->HasComThread());
}

TEST_F(TransferDialogTest, QueueThatRefusesTwiceStillCompletes)
{
    ConnectDocument();
    readList = {0x20001, 0x20002};
    // Set after the document has connected, so the dialog's thread is the next one made and takes
    // the refusals.
    refusals = 2;
    RefusingThread::refused = 0;
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    EXPECT_EQ(RefusingThread::refused.load(), 2);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_TRUE(WaitForAllReadValue());
    EXPECT_EQ(SeenIds(), (std::vector<NativeID>{0x20101, 0x20001, 0x20002, 0x10001}));
}

TEST_F(TransferDialogTest, ReplyForAnotherIdIsRetriedOnTheCurrentItem)
{
    ConnectDocument();
    readList = {0x20001, 0x20002};
    LetRun(
        [](wxDialog* dialog)
        {
            // A stray reply arrives before the first real one.
            DrevanValueWxEvent stray;
            // Id 0x20077 is not in the list, so the dialog must neither take it for the answer to
            // the current item nor forward it.
            stray.GetValue().nativeId = 0x20077;
            stray.GetValue().result = 0;
            // Queued from the dialog's loop with a copy of the event, since the local one is gone
            // by then.
            dialog->CallAfter([dialog, stray] { dialog->GetEventHandler()->AddPendingEvent(stray); });
        });
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_TRUE(WaitForAllReadValue());
    const std::vector<NativeID> ids = SeenIds();
    // Compared as sets, because the retry may read an item twice and forward it twice. A forwarded
    // stray id would still show up.
    EXPECT_EQ(std::set<NativeID>(ids.begin(), ids.end()),
              (std::set<NativeID>{0x20101, 0x20001, 0x20002, 0x10001}));
}

TEST_F(TransferDialogTest, AbortWithoutReplyEndsAfterTheTimeoutAndTheBlockedThreadIsGivenUp)
{
    ReadParametersDialog dialog(nullptr, "COM7", document.get());
    dialog.GetIds() = {0x20001};
    // The drive does not answer during the whole run, so the dialog has to end by its own timeout
    // with wxID_ABORT.
    AbortWhileConnecting(false);
    EXPECT_EQ(dialog.ShowModal(), wxID_ABORT);
    EXPECT_FALSE(dialog.FindWindow(wxID_ABORT)->IsEnabled());
    // The given-up thread keeps its session until it ends: no second link meanwhile.
    EXPECT_FALSE(ProtocolSession::CanCreateRealSession());
    script.Unblock();
    // Once unblocked, the given-up thread runs to its end and releases the session. Opening the
    // next dialog earlier would find the link occupied.
    ASSERT_TRUE(WaitFor([] { return ProtocolSession::CanCreateRealSession(); }));

    ReadParametersDialog next(nullptr, "COM7", document.get());
    next.GetIds() = {0x20001};
    LetRun();
    EXPECT_EQ(next.ShowModal(), wxID_OK);
    EXPECT_EQ(next.GetDoneIds(), std::vector<NativeID>{0x20001});
    EXPECT_TRUE(services.reported.empty());
}

TEST_F(TransferDialogTest, WriteListNamingAMissingObjectAsksWithE202)
{
    DrevanParameterObjectVector source;
    for (uint32_t index : {1u, 3u})
        EnsureParameterObject(source, index, false);
    WriteParametersDialog dialog("COM7", nullptr, source, 2, ProtocolSession::kWriteWholeRecord);
    // 0x20002 has no object in the source and leads to the question. 0x30000 is of another kind
    // and is passed over silently, so a single box is expected.
    dialog.GetIds() = {0x20001, 0x20002, 0x30000, 0x20003};
    messages.QueueAnswer(wxID_IGNORE);
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    const std::vector<qzx::MessageRequest> boxes = messages.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].message.StartsWith("Writing parameter failed!\nE202")) << boxes[0].message;
    EXPECT_NE(boxes[0].message.Find("Parameter index 2:"), wxNOT_FOUND) << boxes[0].message;
    EXPECT_EQ(dialog.GetDoneIds(), (std::vector<NativeID>{0x20001, 0x20003}));
    EXPECT_EQ(script.Written(kParameterTable), (std::vector<uint16_t>{1, 3}));
}

TEST_F(TransferDialogTest, WritesForwardSuccessAndPassOverOptionalParameters)
{
    DrevanParameterObjectVector source;
    for (uint32_t index : {1u, 165u, 2u})
        EnsureParameterObject(source, index, false);
    EnsureMMIObject(source, 5, false);
    // 165 is 0xA5, the second id of the list. Result 40 makes the dialog pass over it without a
    // question, and it is neither done nor forwarded.
    script.SetWriteResult(kParameterTable, 165, 40);
    WriteParametersDialog dialog("COM7", nullptr, source, 2, ProtocolSession::kWriteWholeRecord);
    wxEvtHandler target;
    std::vector<NativeID> forwarded;
    target.Bind(drevanEVT_PARAMETER_SET,
                [&](DrevanParameterSetWxEvent& event) { forwarded.push_back(event.GetValue().nativeId); });
    dialog.SetForwardTarget(&target);
    dialog.GetIds() = {0x20001, 0x200A5, 0x20002, 0xE0005};
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(dialog.GetDoneIds(), (std::vector<NativeID>{0x20001, 0x20002, 0xE0005}));
    // The forwarded events are queued for the target and may still be under way when ShowModal
    // returns.
    ASSERT_TRUE(WaitFor([&] { return forwarded.size() == 3; }));
    EXPECT_EQ(forwarded, (std::vector<NativeID>{0x20001, 0x20002, 0xE0005}));
    EXPECT_EQ(script.Written(kMMITable), std::vector<uint16_t>{5});
}

TEST_F(TransferDialogTest, OnlyOtherKindsSendNothingAndEndOk)
{
    DrevanParameterObjectVector source;
    WriteParametersDialog dialog("COM7", nullptr, source, 2, 0);
    // Neither id belongs to the parameter or the MMI kind. A list without anything to write is a
    // success, not an error.
    dialog.GetIds() = {0x30000, 0x70058};
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(dialog.GetDoneIds().empty());
    EXPECT_TRUE(script.Written(kParameterTable).empty());
}

TEST_F(TransferDialogTest, LanguageTextsSkipRefusedAndEmptyLabels)
{
    DrevanParameterObjectVector source;
    for (uint32_t index : {1u, 2u, 3u})
        EnsureParameterObject(source, index, false);
    source.SetProperty(0x20001, "label", wxVariant("Drehzahl"), SetMode::AssignOrAdd);
    source.SetProperty(0x20003, "label", wxVariant("Rampe"), SetMode::AssignOrAdd);
    EnsureMMIObject(source, 4, false);
    source.SetProperty(0xE0004, "label", wxVariant("Anzeige"), SetMode::AssignOrAdd);
    // The name of parameter 3 is refused with result 1: passed over.
    script.SetWriteResult(kParameterTable, 3, 1);
    WriteLanguageTextDialog dialog("COM7", nullptr, source);
    dialog.GetIds() = {0x20001, 0x20002, 0x20003, 0xE0004};
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(dialog.GetDoneIds(), (std::vector<NativeID>{0x20001, 0xE0004}));
}

TEST_F(TransferDialogTest, MMIReadPassesOverReservedIndexesAndEndsAtTheTableEnd)
{
    ConnectDocument();
    script.SetMMIEnd(40);
    LetRun();
    EXPECT_EQ(ReadMMIDataDialog::ReadAll(nullptr, document.get()), wxID_OK);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_TRUE(WaitFor([this] { return seen.size() >= 38; }));
    // Lets further values arrive before the exact count is taken.
    wxYield();
    const std::vector<NativeID> ids = SeenIds();
    EXPECT_EQ(ids.size(), 38u); // 0 to 39 without 31 and 32
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0xE001Fu), 0);
    // The MMI read does not end with the all-read value, so the fixture's handler goes on
    // recording throughout.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x10001u), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0xE0020u), 0);
    // Index 40 is still asked for, since its invalid record is what ends the reading. 41 is the
    // first index that must stay untouched.
    EXPECT_EQ(script.Reads(kMMITable, 41), 0);
    EXPECT_TRUE(document->HasComThread());
}

TEST_F(TransferDialogTest, MMIReadOfAFullTableEndsAtIndex1024WithAFullGauge)
{
    // Without SetMMIEnd the script has valid records up to 1023, so no invalid record ends the run
    // and the dialog has to stop by itself. 1024 indexes less the reserved 31 and 32 give 1022.
    LetRun();
    ReadMMIDataDialog dialog(nullptr, document.get(), "COM7");
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetLastProgress(), 100);
    EXPECT_EQ(script.Reads(kMMITable, 1023), 1);
    EXPECT_EQ(dialog.GetDoneIds().size(), 1022u);
}

TEST_F(TransferDialogTest, ShowsTheMessageLineGaugeAndAbortButton)
{
    ReadParametersDialog dialog(nullptr, "COM7", document.get());
    for (uint32_t index = 1; index <= 40; ++index)
        dialog.GetIds().push_back(ParameterIndexToNativeID(index));
    // The drive holds back the 20th item of 40 while the picture is taken.
    script.BlockRead(kParameterTable, 20);
    wxImage shot;
    int gauge = -1;
    wxString message;
    // Looked at from a timer on the dialog's loop, every tenth tick, until the bar shows its fill a
    // third of the way along; between the ticks the toolkit lays out and paints.
    wxWindow* bar = dialog.FindWindow("gauge");
    const wxRect barRect(bar->GetPosition(), bar->GetSize());
    // Tells whether the bar is painted a third of the way along. The expected 47 percent reaches
    // past that point, so an unfilled spot means that painting has not caught up yet.
    const auto filled = [&](const wxImage& image)
    {
        // The theme draws the bar thinner than the window: any blue pixel down the column will do.
        const int x = barRect.x + barRect.width / 3;
        for (int y = barRect.y; y < barRect.GetBottom() && y < image.GetHeight(); ++y)
        {
            const wxColour pixel = PixelAt(image, x, y);
            // The margin of 40 keeps grey and white pixels, whose blue and red are about equal,
            // from counting as fill.
            if (pixel.Blue() > pixel.Red() + 40)
                return true;
        }
        return false;
    };
    wxTimer picture;
    int ticks = 0;
    picture.Bind(wxEVT_TIMER,
                 [&](wxTimerEvent&)
                 {
                     // Ticks are counted once the drive holds back the 20th item; before that the
                     // first condition cuts the test short.
                     if (!script.IsWaiting() || ++ticks % 10 != 0)
                         return;
                     gauge = static_cast<wxGauge*>(bar)->GetValue();
                     for (wxWindow* child : dialog.GetChildren())
                         if (auto* label = dynamic_cast<wxStaticText*>(child))
                             message = label->GetLabel();
                     // The gauge may have a new value but an old picture, so the dialog is
                     // repainted and pending events are handled before the pixels are copied.
                     dialog.Refresh();
                     dialog.Update();
                     wxYield();
                     shot = CopyWindowPixels(&dialog);
                     // The limit keeps a bar that is never filled from hanging the test: the run
                     // is released anyway, and the check of the picture after ShowModal fails.
                     if (filled(shot) || ticks > 1000)
                     {
                         picture.Stop();
                         script.Unblock();
                     }
                 });
    LetRun([&](wxDialog*) { picture.Start(5); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // 19 of the 40 items are finished while the 20th is held: 1900 / 40 = 47.5, cut to 47.
    EXPECT_EQ(gauge, 47);
    EXPECT_EQ(message, "Reading parameters");
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(filled(shot));
    EXPECT_TRUE(SaveShot(shot, "ReadParametersDialog.png"));
}

TEST_F(TransferDialogTest, DeviceInfoReadPassesOverRecordsTheDriveLacks)
{
    ConnectDocument();
    // Without a document the calls return at once. No dialog answer is queued for them, so a
    // dialog opened here would be noticed as unexpected.
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, nullptr), wxID_ABORT);
    EXPECT_EQ(ReadParametersDialog::ReadDeviceInfo(nullptr, nullptr), wxID_ABORT);
    EXPECT_EQ(ReadMMIDataDialog::ReadAll(nullptr, nullptr), wxID_ABORT);
    // The scripted drive has no table 85: the operating-data record is passed over.
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadDeviceInfo(nullptr, document.get()), wxID_OK);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_TRUE(WaitForAllReadValue());
    EXPECT_EQ(SeenIds(), (std::vector<NativeID>{0x20101, 0x50000, 0xC0000, 0x10001}));
}

TEST_F(TransferDialogTest, AbortWhileConnectingEndsWithCancelWhenTheReplyComes)
{
    ReadParametersDialog dialog(nullptr, "COM7", document.get());
    dialog.GetIds() = {0x20001};
    // Here the drive answers after the click. The dialog can then end in an orderly way with
    // wxID_CANCEL, whereas a missing answer ends in wxID_ABORT.
    AbortWhileConnecting(true);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(dialog.GetDoneIds().empty());
    EXPECT_EQ(script.Reads(kParameterTable, 1), 0);
    // The thread has ended by the time ShowModal returns, so the link is free for the next user.
    EXPECT_TRUE(ProtocolSession::CanCreateRealSession());
}

TEST_F(TransferDialogTest, ConnectFailureIsReportedAndCancels)
{
    // Makes opening the port fail, so the run ends before an item is sent. The failure is reported
    // through the device services and not as a question.
    drive->comPortResult = 2;
    WriteParametersDialog dialog("COM7", nullptr, document->GetParameters(), 2, 0);
    dialog.GetIds() = {0x20001};
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ASSERT_EQ(services.reported.size(), 1u);
    EXPECT_TRUE(services.reported[0].StartsWith("E102")) << services.reported[0];
    EXPECT_NE(services.reported[0].Find("COM7"), wxNOT_FOUND);
    EXPECT_TRUE(dialog.GetDoneIds().empty());
    EXPECT_TRUE(ProtocolSession::CanCreateRealSession());
}

TEST_F(TransferDialogTest, MessageBoxOfTheDocumentOpenWhenTheRunEndsKeepsTheDialogUntilItIsClosed)
{
    // The document may open a message box on a value it receives (an unknown device type). The
    // run goes on under the box and ends while it is still open.
    ConnectDocument();
    readList = {0x20001, 0x20002, 0x20003};
    wxDialog* transfer = nullptr;
    LetRun([&](wxDialog* shown) { transfer = shown; });
    bool boxOpened = false;
    bool shownUnderTheBox = false;
    // Bound after the fixture's handler and therefore called before it. Skip is set at once, but
    // the fixture sees this first value when the box has been closed.
    document->Bind(drevanEVT_VALUE,
                   [&](DrevanValueWxEvent& event)
                   {
                       event.Skip();
                       // Opens the box on the first value alone; the values that arrive under the
                       // open box go straight on to the fixture.
                       if (std::exchange(boxOpened, true))
                           return;
                       ModalAnswers::Get().Expect(
                           [&](wxDialog* box)
                           {
                               box->CallAfter(
                                   [&, box]
                                   {
                                       // The dialog's link is closed and its thread gone once
                                       // the run has ended.
                                       const long withThread = drive.use_count();
                                       // The wait keeps events flowing, so the transfer goes on
                                       // below the box. A falling use count shows that the
                                       // dialog's session has let go of the drive.
                                       EXPECT_TRUE(WaitFor([&] { return drive.use_count() < withThread; }));
                                       shownUnderTheBox = transfer->IsShown();
                                       box->EndModal(wxID_OK);
                                   });
                               return wxID_NONE;
                           });
                       wxDialog box(nullptr, wxID_ANY, "Box");
                       box.ShowModal();
                       // Back on the dialog's loop: a dialog already hidden would never end it.
                       wxTheApp->CallAfter(
                           [&]
                           {
                               if (transfer->IsShown())
                                   return;
                               ADD_FAILURE() << "the transfer dialog was hidden but its loop went on";
                               // Leaves the orphaned loop by force, so that the fault appears as a
                               // failed test and not as a hang.
                               wxEventLoopBase::GetActive()->Exit(wxID_CANCEL);
                           });
                   });
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    EXPECT_TRUE(boxOpened);
    EXPECT_TRUE(shownUnderTheBox);
    ASSERT_TRUE(WaitForAllReadValue());
    std::vector<NativeID> ids = SeenIds();
    // The first value is recorded after those that came in under the box, so the order of arrival
    // says nothing here.
    std::ranges::sort(ids);
    EXPECT_EQ(ids, (std::vector<NativeID>{0x10001, 0x20001, 0x20002, 0x20003, 0x20101}));
}
