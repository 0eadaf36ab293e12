// Transfer lists of the device document: the read lists, the MMI read run, writing to the device
// through the write dialog and taking over objects.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/records/NativeIDList.h"
#include "support/FakeDefinitionAccess.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedThreads.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <atomic>
#include <chrono>
#include <optional>

namespace
{
using namespace std::chrono_literals;

// Reaches the state and the run index a connection would leave.
class ListsDocument : public InverterDocument
{
public:
    // Takes the version unsigned so that a test can pass 0xFFFFFFFF, which is kept as -1 in the
    // signed member. The read list must then still treat it as a new version.
    void SetFirmware(uint32_t version) { m_firmwareVersion = static_cast<int32_t>(version); }
    void SetConnectionState(int32_t state) { m_state = state; }
    // -1 means that no run is active; other values are the record the run has reached.
    void SetMMIReadIndex(int32_t index) { m_mmiReadIndex = index; }
    int32_t GetMMIReadIndex() const { return m_mmiReadIndex; }
};

// No event loop runs during a test, so events queued for the document stay undelivered until
// someone dispatches them. The callback does that on the test's thread while waiting. The result
// is false when the condition has not come true within 10 s, and an application object must exist.
bool PumpUntil(const std::function<bool()>& pred)
{
    return testsupport::WaitUntil(pred, 10s, [] { wxAppConsole::GetInstance()->ProcessPendingEvents(); });
}

// Stands in for the write dialog: keeps what it was given and answers a set result.
struct RecordingRunner
{
    // Installs itself by reference, because a copy inside the runner would collect the requests
    // where the test can't see them. The previous runner is kept and put back by the destructor,
    // so an instance must live as long as the calls it records.
    RecordingRunner() { m_previous = InverterDocument::SetWriteDialogRunner(std::ref(*this)); }
    ~RecordingRunner() { InverterDocument::SetWriteDialogRunner(m_previous); }
    // A copy would restore the previous runner on its own destruction while the original is still
    // installed.
    RecordingRunner(const RecordingRunner&) = delete;
    RecordingRunner& operator=(const RecordingRunner&) = delete;

    int operator()(WriteDialogRequest& request)
    {
        // The request is stored before its ids are replaced, so the test sees what the document
        // offered and not what the dialog reports back.
        requests.push_back(request);
        // Runs inside WriteToDevice, which makes it the one place to observe the document's state
        // during the dialog.
        if (during)
            during();
        // The answer travels back through the same field: on return the request's ids stand for
        // the objects written.
        request.ids = written;
        return result;
    }

    std::vector<WriteDialogRequest> requests;
    std::function<void()> during;
    NativeIDList written;
    int result = wxID_OK;

private:
    WriteDialogRunner m_previous;
};

class InverterDocumentReadListsTest : public testing::Test
{
protected:
    void Add(uint32_t id, const wxString& name, const wxVariant& value)
    {
        document.GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), name, value,
                                                      SetMode::AssignOrAdd);
        // Clears the mark so that test setup is not mistaken for a user's edit; otherwise the
        // modes for modified objects would find everything.
        document.GetParameters().ClearModified(static_cast<int32_t>(id));
    }
    void Modify(uint32_t id, const wxString& property)
    {
        auto& objects = document.GetParameters();
        objects.SetProperty(static_cast<int32_t>(id), property, wxVariant(7L), SetMode::AssignOrAdd);
        // The mark is set per property, which lets a test tell an edited value from an edited
        // label. Mode 3 depends on that difference.
        objects.MarkPropertyModified(static_cast<int32_t>(id), property);
    }
    // Writable parameters 1 and 2, parameter 3 not writable at level 2; MMI data 0 and 1 writable,
    // MMI data 2 readable but not writable.
    void AddWriteObjects()
    {
        Add(0x20001, "pwl_wr", wxVariant(2L));
        Add(0x20002, "pwl_wr", wxVariant(1L));
        Add(0x20003, "pwl_wr", wxVariant(3L));
        Add(0xE0000, "pwl_wr", wxVariant(2L));
        Add(0xE0001, "pwl_wr", wxVariant(2L));
        Add(0xE0002, "pwl_wr", wxVariant(9L));
        // The group and position exist for mode 6, which lists MMI data in group order: 0xE0002
        // moves to group 1 and therefore behind the other two.
        Add(0xE0002, "group", wxVariant(1L));
        Add(0xE0001, "group_index", wxVariant(5L));
    }

    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    qzx::MessageRecorder messages;
    ListsDocument document;
};
} // namespace

// The full list is put together from the actual values known to the definitions, the fixed ids of
// AddFullReadIDs and, for some versions, 0x700C1 at the end. The comparison covers this order as
// well.
TEST_F(InverterDocumentReadListsTest, FullReadListFollowsTheFirmwareVersion)
{
    // A position makes 0x60001 an actual value without a version condition, so it heads the list
    // in all cases. 0x60002 has a minimum version instead.
    definitions.Define(0x60001, "group_index", wxVariant(1L));
    definitions.Define(0x60002, "min_version_number", wxVariant(0x30058L));
    struct Case
    {
        uint32_t version;
        bool newActualValue;
        bool oddMark;
    };
    // The two flags follow different rules. 0x60002 is a threshold: 0x30057 is too old, 0x30058
    // and 0x40001 are new enough. 0x700C1 is not, since 0x30056 and 0x30058 ask for it while
    // 0x30057 and the newer 0x40001 don't.
    const Case cases[] = {
        {0x30057, false, false}, {0x30058, true, true},    {0x30040, false, false},
        {0x30056, false, true},  {0xFFFFFFFF, true, true}, {0x40001, true, false},
    };
    for (const Case& c : cases)
    {
        document.SetFirmware(c.version);
        // The list is rebuilt from scratch per case, and the calls below must keep this order
        // because the vectors are compared by position.
        NativeIDList expected{0x60001};
        if (c.newActualValue)
            expected.push_back(0x60002);
        AddFullReadIDs(expected);
        if (c.oddMark)
            expected.push_back(0x700C1);
        EXPECT_EQ(expected, document.GetParameterIdsToRead()) << std::hex << c.version;
    }
    NativeIDList info;
    AddDeviceInfoIDs(info);
    EXPECT_EQ((NativeIDList{0x40000, 0x50000, 0xC0000}), info);
    EXPECT_EQ(info, document.GetDeviceInfoIdsToRead());
}

// Objects with a value are dropped from both transfer lists while the document reconnects, but not
// in the connected state, where a full read is wanted. The three held ids cover the fixed part,
// the version-dependent 0x700C1 and the device info.
TEST_F(InverterDocumentReadListsTest, ReconnectReadsOnlyWhatIsMissing)
{
    document.SetFirmware(0x30058);
    Add(0x20003, "value", wxVariant(1L));
    Add(0x700C1, "value", wxVariant(1L));
    Add(0x50000, "value", wxVariant(1L));
    for (int32_t state : {InverterDocument::kStateConnected, InverterDocument::kStateReconnecting})
    {
        document.SetConnectionState(state);
        const NativeIDList read = document.GetParameterIdsToRead();
        const NativeIDList info = document.GetDeviceInfoIdsToRead();
        // With pruning the held ids must be absent, without it present, so one negated flag serves
        // both rounds of the loop.
        const bool pruned = state == InverterDocument::kStateReconnecting;
        EXPECT_EQ(!pruned, ContainsID(read, 0x20003)) << state;
        EXPECT_EQ(!pruned, ContainsID(read, 0x700C1)) << state;
        EXPECT_EQ(!pruned, ContainsID(info, 0x50000)) << state;
        // Neither 0x20004 nor 0x40000 is held, so a reconnect still has to ask for them. Without
        // these checks an empty list would pass the pruned round.
        EXPECT_TRUE(ContainsID(read, 0x20004));
        EXPECT_TRUE(ContainsID(info, 0x40000));
    }
}

TEST_F(InverterDocumentReadListsTest, MMIRunStartsAtRecordZeroAndRestartsAfterALinkLoss)
{
    // Atomic because the drive's callback counts during communication while the test thread reads
    // the number.
    std::atomic<int> mmiReads{0};
    auto drive = testsupport::ScriptedSession::MakeDrive();
    drive->onTable =
        [&](const testsupport::LinkCall& call) -> std::optional<testsupport::ScriptedDrive::Answer>
    {
        // Table 90 is counted as the MMI read. Returning no answer leaves the reply to the
        // scripted drive, so the handler observes without changing the exchange.
        if (call.table == 90)
            ++mmiReads;
        return std::nullopt;
    };
    testsupport::ScriptedThreads threads(drive);
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    // OpenDevice only starts the connection; the state changes when its events are dispatched, so
    // the test has to pump before it can go on.
    ASSERT_TRUE(PumpUntil([&] { return document.GetState() == InverterDocument::kStateConnected; }));
    // Reads of table 90 during the connection would already be in the counter, so the run is
    // judged by the increase over this number.
    const int before = mmiReads.load();

    document.StartReadMMIData();
    // Index and progress are checked before any further event is dispatched: StartReadMMIData sets
    // them itself, and the progress starts at 20 of 300, not at 0.
    EXPECT_EQ(0, document.GetMMIReadIndex());
    EXPECT_EQ(300, document.GetProgressRange());
    EXPECT_EQ(20, document.GetProgressPos());
    ASSERT_TRUE(PumpUntil([&] { return mmiReads.load() > before; }));

    // A connect info in state 9 restarts an active run, and leaves the document alone otherwise.
    document.SetReady();
    // First half: with index -1 there is no run to restart, so the event must leave both the index
    // and the cleared progress as they are.
    document.SetMMIReadIndex(-1);
    document.SetProgress(0, 0);
    DrevanConnectInfoWxEvent again(0);
    document.ProcessEvent(again);
    EXPECT_EQ(-1, document.GetMMIReadIndex());
    EXPECT_EQ(0, document.GetProgressRange());
    // Second half: a run interrupted at record 17 with progress 150 goes back to record 0 and
    // position 20, without resuming in the middle.
    document.SetMMIReadIndex(17);
    document.SetProgress(150, 300);
    document.ProcessEvent(again);
    EXPECT_EQ(0, document.GetMMIReadIndex());
    EXPECT_EQ(20, document.GetProgressPos());
    // The scripted threads are a local and are destroyed before the document, which is a member,
    // so the connection has to end while they still exist.
    document.CloseDevice();
}

// Index 4 plays a run left over from before. Starting on the simulator has to reset it to -1 and
// must not open a progress range that nothing would ever finish.
TEST_F(InverterDocumentReadListsTest, SimulatorHasNoMMIRun)
{
    document.SetPort("Simulator");
    document.SetMMIReadIndex(4);
    document.StartReadMMIData();
    EXPECT_EQ(-1, document.GetMMIReadIndex());
    EXPECT_EQ(0, document.GetProgressRange());
}

// The marks separate the modes: 0x20002 has an edited label only, 0x20001 an edited second value.
// Modes 3 and 4 look at values and take 0x20001 alone, mode 5 takes both, mode 6 takes the edited
// MMI datum.
TEST_F(InverterDocumentReadListsTest, WriteModesChooseTheObjects)
{
    AddWriteObjects();
    Modify(0x20002, "label");
    Modify(0x20001, "value_2");
    Modify(0x20003, "value");
    // 0x20003 is edited as well but needs write level 3, so at level 2 a modification alone must
    // not bring it into a list.
    Modify(0xE0001, "value");
    document.SetPort("COM7");
    struct Case
    {
        int mode;
        NativeIDList ids;
        int writeMode;
    };
    const Case cases[] = {
        {0, {0x20001, 0x20002, 0xE0000, 0xE0001}, 0},
        {1, {0x20001, 0x20002, 0xE0001}, 0},
        {2, {0x20001, 0x20002}, 0},
        {3, {0x20001}, 0},
        {4, {0x20001}, 0},
        {5, {0x20001, 0x20002}, 0},
        {6, {0xE0001}, 0},
    };
    for (int level : {2, 3, 5})
    {
        services.accessLevel = level;
        const int levelClass = level == 2 ? 0 : level == 3 ? 1 : 2;
        for (const Case& c : cases)
        {
            // A new runner per case starts with no requests, so exactly one can be expected. Its
            // destructor puts the earlier runner back at the end of the iteration.
            RecordingRunner runner;
            runner.written = {0x20001};
            NativeIDList written;
            EXPECT_EQ(wxID_OK, document.WriteToDevice(nullptr, c.mode, &written)) << c.mode;
            ASSERT_EQ(1u, runner.requests.size()) << c.mode;
            const WriteDialogRequest& request = runner.requests[0];
            EXPECT_EQ("COM7", request.port);
            EXPECT_EQ(&document.GetParameters(), request.parameters);
            EXPECT_EQ(level, request.accessLevel);
            // Modes 2 to 4 pass write mode 0 whatever the level; the others pass the level's
            // class. At level 3, for instance, mode 5 gives 1 and mode 3 gives 0.
            const bool classMode = c.mode <= 1 || c.mode >= 5;
            EXPECT_EQ(classMode ? levelClass : 0, request.writeMode) << c.mode;
            // The table's lists hold for level 2. From level 3 on 0x20003 becomes writable too, so
            // the ids are not compared there.
            if (level == 2)
            {
                EXPECT_EQ(c.ids, request.ids) << c.mode;
            }
            // The caller's list receives what the dialog reported as written, which here is
            // shorter than most of the offered selections.
            EXPECT_EQ(NativeIDList{0x20001}, written);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// None of the objects is marked as modified, so the modes for modified objects start with an empty
// selection. The steps go from no port through a silent cancel and a declined question to accepted
// ones.
TEST_F(InverterDocumentReadListsTest, EmptySelectionsAskOrCancel)
{
    AddWriteObjects();
    RecordingRunner runner;

    // Without a port nothing is asked or written.
    EXPECT_EQ(wxID_CANCEL, document.WriteToDevice(nullptr, 4));
    document.SetPort("COM7");

    // Nothing modified: mode 3 cancels silently, modes 4 to 6 ask.
    EXPECT_EQ(wxID_CANCEL, document.WriteToDevice(nullptr, 3));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(runner.requests.empty());

    // The answer must be queued before the call, because WriteToDevice asks and evaluates it
    // before returning. No is handed on to the caller as wxID_NO, which keeps it apart from the
    // wxID_CANCEL of the silent case.
    messages.QueueAnswer(wxID_NO);
    EXPECT_EQ(wxID_NO, document.WriteToDevice(nullptr, 4));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("Write parameter values", messages.Messages()[0].caption);
    EXPECT_EQ("No modified parameter values found.\nWrite all parameter values to device?",
              messages.Messages()[0].message);
    EXPECT_EQ(0x18u, messages.Messages()[0].style);
    EXPECT_TRUE(runner.requests.empty());

    struct Case
    {
        int mode;
        wxString caption;
        wxString message;
        NativeIDList ids;
    };
    const Case cases[] = {
        {4,
         "Write parameter values",
         "No modified parameter values found.\nWrite all parameter values to device?",
         {0x20001, 0x20002}},
        {5,
         "Write parameter",
         "No modified parameters found.\nWrite all parameters to device?",
         {0x20001, 0x20002}},
        // Every readable MMI datum, whatever its write level, in group order.
        {6,
         "Write parameter",
         "No modified MMI data found.\nWrite all MMI data to device?",
         {0xE0000, 0xE0001, 0xE0002}},
    };
    for (const Case& c : cases)
    {
        // Empties the recorder and the requests so that the counts of one and the accesses to
        // element 0 refer to this case.
        messages.Take();
        runner.requests.clear();
        messages.QueueAnswer(wxID_YES);
        EXPECT_EQ(wxID_OK, document.WriteToDevice(nullptr, c.mode));
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(c.caption, messages.Messages()[0].caption);
        EXPECT_EQ(c.message, messages.Messages()[0].message);
        ASSERT_EQ(1u, runner.requests.size());
        // Yes widens the selection to unmodified objects, but modes 4 and 5 still respect the
        // write level and leave out 0x20003.
        EXPECT_EQ(c.ids, runner.requests[0].ids) << c.mode;
    }

    // Yes, but nothing to write at all.
    messages.Take();
    runner.requests.clear();
    // At level 0 even the lowest write level in the set, 1, is out of reach. The question is
    // therefore asked and answered with yes, yet the list stays empty and the call cancels without
    // a dialog.
    services.accessLevel = 0;
    messages.QueueAnswer(wxID_YES);
    EXPECT_EQ(wxID_CANCEL, document.WriteToDevice(nullptr, 5));
    EXPECT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(runner.requests.empty());
}

TEST_F(InverterDocumentReadListsTest, UnknownModeIsAnInternalError)
{
    AddWriteObjects();
    RecordingRunner runner;
    // Without a port the call cancels before the mode is looked at, and the internal error would
    // not be reported.
    document.SetPort("COM7");
    EXPECT_EQ(wxID_CANCEL, document.WriteToDevice(nullptr, 7));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(messages.Messages()[0].message.StartsWith("E99998")) << messages.Messages()[0].message;
    EXPECT_TRUE(messages.Messages()[0].message.Contains("value=7"));
    EXPECT_TRUE(runner.requests.empty());
}

// The dialog needs the port for itself, so the document gives up its communication thread around
// it and opens a new one afterwards, even when the dialog is cancelled.
TEST_F(InverterDocumentReadListsTest, DialogRunsWhileTheDocumentIsOffItsPort)
{
    AddWriteObjects();
    testsupport::ScriptedThreads threads;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    RecordingRunner runner;
    runner.result = wxID_CANCEL;
    bool offline = false;
    // Looked up while the dialog runs, since before and after the call the thread exists and the
    // gap would be invisible.
    runner.during = [&] { offline = !document.HasComThread(); };
    EXPECT_EQ(wxID_CANCEL, document.WriteToDevice(nullptr, 2));
    EXPECT_TRUE(offline);
    EXPECT_TRUE(document.HasComThread());
    // One thread comes from OpenDevice and the second from the reconnection after the dialog,
    // which shows that the first one was really replaced.
    EXPECT_EQ(2, threads.made);
    document.CloseDevice();
}

// Objects are moved, not copied: they replace those of the target and disappear from the source.
// The stored values are the low digit of the id, so a value found later tells which object it came
// from.
TEST_F(InverterDocumentReadListsTest, ImportTakesTheSourcesObjects)
{
    Add(0x20001, "value", wxVariant(1L));
    ListsDocument source;
    for (uint32_t id : {0x20002u, 0x20003u, 0xE0001u})
        source.GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), "value",
                                                    wxVariant(long(id & 0xF)), SetMode::AssignOrAdd);
    // Without a source the import fails before anything is deleted, and the document keeps its own
    // object.
    EXPECT_FALSE(document.ImportParameters(nullptr, nullptr));
    EXPECT_TRUE(document.HasObject(0x20001));

    // Listed in the opposite order to the source on purpose, so the result shows that the list
    // selects objects but doesn't order them.
    const NativeIDList some{0xE0001, 0x20002};
    EXPECT_TRUE(document.ImportParameters(&source, &some));
    EXPECT_FALSE(document.HasObject(0x20001));
    EXPECT_EQ(2u, document.GetParameters().GetCount());
    EXPECT_EQ(0x20002, document.GetParameters().GetIdAt(0)); // source order
    EXPECT_EQ(1u, source.GetParameters().GetCount());

    // A null list means whatever the source still holds. After the first import that is 0x20003
    // alone, and it replaces the two objects taken before.
    EXPECT_TRUE(document.ImportParameters(&source, nullptr));
    EXPECT_EQ(0u, source.GetParameters().GetCount());
    ASSERT_EQ(1u, document.GetParameters().GetCount());
    EXPECT_EQ(3, document.GetLong(0x20003, "value", 0));
}

TEST_F(InverterDocumentReadListsTest, KeepOnlyObjectsDeletesTheRest)
{
    for (uint32_t id : {0x20001u, 0x20002u, 0x20003u, 0xE0001u})
        Add(id, "value", wxVariant(long(id & 0xF)));
    // The list is a filter: 0x20009 isn't held and is passed over without creating anything, and
    // the survivors keep their vector order, not the order given here.
    document.KeepOnlyObjects({0xE0001, 0x20002, 0x20009});
    ASSERT_EQ(2u, document.GetParameters().GetCount());
    EXPECT_EQ(0x20002, document.GetParameters().GetIdAt(0));
    EXPECT_EQ(static_cast<int32_t>(0xE0001), document.GetParameters().GetIdAt(1));
    EXPECT_EQ(2, document.GetLong(0x20002, "value", 0));
    // An empty list keeps nothing; it is not read as "no restriction".
    document.KeepOnlyObjects({});
    EXPECT_EQ(0u, document.GetParameters().GetCount());
}
