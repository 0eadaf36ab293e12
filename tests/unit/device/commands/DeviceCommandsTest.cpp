/*
 * Runs device commands against a scripted drive and checks both ends: the table writes that reach
 * the drive and the reply events that come back. Send and request functions queue commands on the
 * harness's thread object, Serve executes them on the test thread and drains the events into a
 * collector, and the assertions then look at both. Ids carry a kind in their upper 16 bits and an
 * index in the lower ones. Further tests cover where replies go, including reply windows detached
 * while commands wait, and when a connect reopens the link.
 */
#include "device/commands/DeviceCommands.h"

#include "device/events/DrevanCommandReplyWxEvent.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/commands/DrevanErrorAckCommand.h"
#include "device/commands/DrevanOscilloscopeCommand.h"
#include "device/events/DrevanOscilloscopeWxEvent.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/commands/DrevanReadValueCommand.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/commands/DrevanSendRemoteOnOffCommand.h"
#include "device/commands/DrevanSetNameCommand.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/events/DrevanWriteFlashRecordReplyWxEvent.h"
#include "support/ComThreadHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using testsupport::ComThreadHarness;
using testsupport::LinkBytes;
using testsupport::ScriptedSession;

namespace
{
// Commands executed one after another on the test thread, against a connected scripted drive.
class DeviceCommandsTest : public ::testing::Test
{
protected:
    // Fills the tables that the drive answers reads from, then connects. The check is an EXPECT
    // because a fatal assertion cannot be used in a constructor.
    DeviceCommandsTest()
    {
        h.drive->tables[66] = LinkBytes(16, 0x11);
        h.drive->tables[85] = LinkBytes(28, 0x22);
        h.drive->tables[88] = {1, 2, 3, 4};
        h.drive->tables[7] = {0, 0, 0xC0, 0x3F}; // 1.5f
        h.drive->tables[20] = {9, 0, 0, 0};
        h.drive->tables[3] = {0xAB};
        EXPECT_EQ(h.thread->ConnectPort("COM5", 38400, nullptr), 0);
    }

    // Runs every queued command and id.
    void Serve()
    {
        // ProcessOne returns false once nothing is queued. The replies are posted events, so the
        // collector has them only after the Drain below.
        while (h.thread->ProcessOne())
        {
        }
        h.replies.Drain();
    }

    const DeviceValue& LastValue() { return h.replies.All<DrevanValueWxEvent>().back()->GetValue(); }

    std::vector<LinkBytes> WritesOf(uint16_t table)
    {
        std::vector<LinkBytes> writes;
        // Data goes out either by a plain write or by the combined call with its read field at 0;
        // both count, in call order.
        for (const auto& call : h.drive->calls)
            if (call.table == table &&
                (call.op == "WR_Table" || (call.op == "WR_RD_Table" && call.read == 0)))
                writes.push_back(call.data);
        return writes;
    }

    // Googletest builds a new fixture for each test, so tables, recorded calls and replies do not
    // carry over.
    ComThreadHarness h;
};

bool AllZero(const DeviceValue& value)
{
    return std::all_of(std::begin(value.data), std::end(value.data), [](uint8_t b) { return b == 0; });
}
} // namespace

TEST_F(DeviceCommandsTest, ReadsAnswerByKind)
{
    struct Case
    {
        NativeID asked;
        ResultCode result;
        NativeID answered;
        bool empty;
        int16_t layout;
    };
    // Kinds 3, 4 and 5 are answered under index 0 though another index was asked. Result 8 comes
    // with empty data, but empty data alone is no error: 0x10001 succeeds with all bytes zero.
    const Case cases[] = {
        {0x30005, 0, 0x30000, false, 1},   {0x40001, 0, 0x40000, false, 2},
        {0x50003, 0, 0x50000, false, 0},   {0x10002, 0, 0x10002, false, 0},
        {0x10001, 0, 0x10001, true, 0},    {0x70014, 0, 0x70014, false, 0},
        {0x140003, 0, 0x140003, false, 0}, {0xD0001, 8, 0xD0001, true, 0},
        {0x00005, 8, 0x00005, true, 0},    {0x100005, 8, 0x100005, true, 0},
        {0x170000, 8, 0x170000, true, 0},  {0xFFFF0000, 8, 0xFFFF0000, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.asked);
        // Posted directly, because RequestValue would normalise the id first: 0x100005 would go
        // out as 0x20005 instead of being refused with 8.
        ASSERT_TRUE(h.thread->PostCommand(std::make_unique<DrevanReadValueCommand>(c.asked), 50));
        Serve();
        const DeviceValue& value = LastValue();
        EXPECT_EQ(value.result, c.result);
        EXPECT_EQ(value.nativeId, c.answered);
        EXPECT_EQ(AllZero(value), c.empty);
        EXPECT_EQ(value.layout, c.layout);
    }
}

TEST_F(DeviceCommandsTest, ValuesArriveInTheirByteForms)
{
    const NativeID ids[] = {0x10002, 0x60007, 0x140003};
    for (const NativeID id : ids)
        ASSERT_TRUE(RequestValue(h.thread, id));
    Serve();
    const auto values = h.replies.All<DrevanValueWxEvent>();
    ASSERT_EQ(values.size(), 3u);
    // The bytes are little-endian: 1, 2, 3, 4 from table 88 read as 0x04030201. Ids 0x60007 and
    // 0x140003 deliver tables 7 and 3, the first as a float widened to double.
    EXPECT_EQ(values[0]->GetValue().GetDword(), 0x04030201u);
    EXPECT_DOUBLE_EQ(values[1]->GetValue().GetDouble(), 1.5);
    EXPECT_EQ(values[2]->GetValue().GetDword(), 0xABu);
}

TEST_F(DeviceCommandsTest, ReadRequestsAreNormalisedAndNotQueuedTwice)
{
    // Kinds 3 and 0x15 lose their index. Kind 0x10 becomes kind 2 for index 5, but index 0x400
    // gives 0 instead of an id. The last two ids pass unchanged.
    EXPECT_EQ(NormaliseReadID(0x30005), 0x30000u);
    EXPECT_EQ(NormaliseReadID(0x150002), 0x150000u);
    EXPECT_EQ(NormaliseReadID(0x100005), 0x20005u);
    EXPECT_EQ(NormaliseReadID(0x100400), 0u);
    EXPECT_EQ(NormaliseReadID(0x60005), 0x60005u);
    EXPECT_EQ(NormaliseReadID(0xB0003), 0xB0003u);

    EXPECT_TRUE(RequestValue(h.thread, 0x30000));
    // A request that already waits still returns true, so true does not mean that another read was
    // queued.
    EXPECT_TRUE(RequestValue(h.thread, 0x30005)); // waits already as 0x30000
    Serve();
    ASSERT_EQ(h.replies.Count<DrevanValueWxEvent>(), 1u);
    EXPECT_EQ(LastValue().nativeId, 0x30000u);

    EXPECT_TRUE(RequestValueList(h.thread));
    Serve();
    const auto values = h.replies.All<DrevanValueWxEvent>();
    // The collector still holds the first value, so the 20 of the list start at position 1.
    ASSERT_EQ(values.size(), 21u);
    for (uint32_t i = 0; i < 20; ++i)
        EXPECT_EQ(values[1 + i]->GetValue().nativeId, 0xB0000 + i);
}

TEST_F(DeviceCommandsTest, EnqueueFunctionsRefuseANullThread)
{
    EXPECT_FALSE(SendConnectCommand(nullptr, 38400, "COM1", nullptr));
    EXPECT_FALSE(SendDisconnectCommand(nullptr));
    EXPECT_FALSE(SendRebootCommand(nullptr));
    EXPECT_FALSE(StopOscilloscope(nullptr));
    EXPECT_FALSE(RequestValue(nullptr, 0x30000));
    EXPECT_FALSE(RequestValueList(nullptr));
    PostConnectInfo(nullptr, true); // nothing to post to
}

TEST_F(DeviceCommandsTest, RemoteOnOffWritesItsCode)
{
    // Without remote the code is 0 and enable makes no difference. With remote it is 1118 plus 1
    // for enable, sent as four little-endian bytes: 1118 = 0x045E gives 5E 04 00 00.
    const std::pair<bool, bool> cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [enable, remote] : cases)
        ASSERT_TRUE(SendRemoteOnOffCommand(h.thread, enable, remote));
    Serve();
    const auto writes = WritesOf(186);
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[0], (LinkBytes{0, 0, 0, 0}));
    EXPECT_EQ(writes[1], (LinkBytes{0, 0, 0, 0}));
    EXPECT_EQ(writes[2], (LinkBytes{0x5E, 0x04, 0, 0})); // 1118
    EXPECT_EQ(writes[3], (LinkBytes{0x5F, 0x04, 0, 0})); // 1119
    EXPECT_EQ(h.replies.Count<DrevanSendRemoteOnOffReplyWxEvent>(), 4u);
}

TEST_F(DeviceCommandsTest, RepliesCarryTheirCommandsFields)
{
    ParameterRecord record;
    record.SetIndex(17);
    record.SetFloat(ParameterRecord::kValue, 2.5f);
    // The last two arguments are the selector byte and the mode: 4 ends up behind the record in
    // table 9, and 2 comes back in the reply.
    ASSERT_TRUE(SendSetParameterCommand(h.thread, record, 4, 2));
    ASSERT_TRUE(SendCommandCommand(h.thread, 0x21, -7));
    Telegram flash;
    flash.Assign("abcd", 4);
    ASSERT_TRUE(SendWriteFlashRecordCommand(h.thread, 0x1234, flash, false));
    // Six values go to table 154, three to table 155 and one to table 153, each widened to four
    // bytes, so table 154 receives 24.
    ASSERT_TRUE(SendWriteIOStimulationCommand(h.thread, {1, 2, 3, 4, 5, 6}, {7, 8, 9}, 10));
    ASSERT_TRUE(SendSetpointCommand(h.thread, 12.5));
    ASSERT_TRUE(SendDisconnectCommand(h.thread));
    Serve();

    const auto sets = h.replies.All<DrevanParameterSetWxEvent>();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->GetMode(), 2);
    // Kind 2 with index 17, which is 0x11.
    EXPECT_EQ(sets[0]->GetValue().nativeId, 0x20011u);
    EXPECT_EQ(ParameterRecord::FromBytes(sets[0]->GetValue().data), record);
    EXPECT_EQ(sets[0]->GetValue().result, 0);
    EXPECT_EQ(sets[1]->GetMode(), 0);
    EXPECT_EQ(sets[1]->GetValue().nativeId, 0xD0000u);
    EXPECT_TRUE(AllZero(sets[1]->GetValue()));
    EXPECT_EQ(WritesOf(9).back().back(), 4); // the selector byte follows the record

    const auto commands = h.replies.All<DrevanCommandReplyWxEvent>();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->GetArgument(), -7);
    EXPECT_EQ(commands[0]->GetCommandByte(), 0x21);
    ASSERT_EQ(h.replies.Count<DrevanWriteFlashRecordReplyWxEvent>(), 1u);
    EXPECT_EQ(h.replies.All<DrevanWriteFlashRecordReplyWxEvent>()[0]->GetAddress(), 0x1234u);
    EXPECT_EQ(WritesOf(154).at(0).size(), 24u);
    EXPECT_EQ(WritesOf(155).at(0), (LinkBytes{7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(WritesOf(153).at(0), (LinkBytes{10, 0, 0, 0}));
    EXPECT_EQ(WritesOf(108).at(0), (LinkBytes{0, 0, 0x48, 0x41})); // 12.5f
    EXPECT_EQ(h.replies.Count<DrevanSendSetpointReplyWxEvent>(), 1u);
    EXPECT_EQ(h.replies.Count<DrevanDisconnectInfoWxEvent>(), 1u);
    EXPECT_FALSE(h.thread->GetSession().IsConnected());
}

TEST_F(DeviceCommandsTest, RecordAndNameWritesAnswerWithTheRecordSent)
{
    ParameterRecord stored;
    stored.SetIndex(5);
    stored.SetName("Old");
    stored.SetFloat(ParameterRecord::kValue, 1.0f);
    // The scripted drive returns this record for each read of table 9; the writes made by the
    // commands do not change it.
    h.drive->tables[9] = LinkBytes(stored.Data(), stored.Data() + ParameterRecord::kSize);
    ParameterRecord edited; // new value only: the drive's name stays
    edited.SetIndex(5);
    edited.SetFloat(ParameterRecord::kValue, 7.5f);
    // Only index and value are set in edited, so the record sent takes the name "Old" from the
    // drive's record and 7.5 from the edit.
    ASSERT_TRUE(SendSetParameterCommand(h.thread, edited, 4, 0));
    ASSERT_TRUE(SendSetNameCommand(h.thread, 0x60001, "x"));
    ASSERT_TRUE(SendSetNameCommand(h.thread, 0x20005, "New"));
    Serve();
    const auto sets = h.replies.All<DrevanParameterSetWxEvent>();
    ASSERT_EQ(sets.size(), 3u);
    const ParameterRecord valueSent = ParameterRecord::FromBytes(sets[0]->GetValue().data);
    EXPECT_EQ(sets[0]->GetMode(), 0);
    EXPECT_EQ(sets[0]->GetValue().nativeId, 0x20005u);
    EXPECT_EQ(valueSent.GetName(), "Old");
    EXPECT_EQ(valueSent.GetFloat(ParameterRecord::kValue), 7.5f);

    EXPECT_EQ(sets[1]->GetMode(), 3);
    // An id of kind 6 is refused for a name write: result 8, with the id returned as asked.
    EXPECT_EQ(sets[1]->GetValue().result, 8);
    EXPECT_EQ(sets[1]->GetValue().nativeId, 0x60001u);
    EXPECT_EQ(sets[2]->GetMode(), 3);
    EXPECT_EQ(sets[2]->GetValue().result, 0);
    EXPECT_EQ(sets[2]->GetValue().nativeId, 0x20005u);
    const ParameterRecord nameSent = ParameterRecord::FromBytes(sets[2]->GetValue().data);
    EXPECT_EQ(nameSent.GetIndex(), 5);
    EXPECT_EQ(nameSent.GetName(), "New");
    // The value is the drive's 1.0, not the 7.5 written before, since the name command starts from
    // the record it reads.
    EXPECT_EQ(nameSent.GetFloat(ParameterRecord::kValue), 1.0f);

    // One read of the drive's record per write, none after it.
    size_t reads = 0;
    // The comparison adds 0 or 1 per call. Three commands make two reads, because the refused name
    // write does not read the record.
    for (const auto& call : h.drive->calls)
        reads += call.table == 9 && call.op == "WR_RD_Table" && call.read == 1;
    EXPECT_EQ(reads, 2u);
}

TEST_F(DeviceCommandsTest, OscilloscopeCommandModes)
{
    ASSERT_TRUE(StartOscilloscope(h.thread, 1000, 10, false, false, false)); // no scope data: 4201
    ASSERT_TRUE(StopOscilloscope(h.thread));
    ASSERT_TRUE(
        h.thread->PostCommand(std::make_unique<DrevanOscilloscopeCommand>(5, 0, 0, false, false, false), 50));
    Serve();
    const auto replies = h.replies.All<DrevanOscilloscopeWxEvent>();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0]->GetResult(), 4201);
    EXPECT_EQ(replies[0]->GetAction(), 1);
    EXPECT_EQ(replies[1]->GetResult(), 0);
    EXPECT_EQ(replies[1]->GetAction(), 2);
    // Mode 5 is neither start nor stop; it reports success with action 0.
    EXPECT_EQ(replies[2]->GetResult(), 0);
    EXPECT_EQ(replies[2]->GetAction(), 0);
}

TEST_F(DeviceCommandsTest, RepliesGoToTheReplyWindowElseTheTargetElseNowhere)
{
    testsupport::ReplyCollector window;
    // A reply window passed with the command wins over the thread's event target; null falls back
    // to the target.
    ASSERT_TRUE(SendErrorAckCommand(h.thread, &window));
    ASSERT_TRUE(SendErrorAckCommand(h.thread, nullptr));
    Serve();
    window.Drain();
    EXPECT_EQ(window.Count<DrevanErrorAckReplyWxEvent>(), 1u);
    EXPECT_EQ(h.replies.Count<DrevanErrorAckReplyWxEvent>(), 1u);

    h.thread->SetEventTarget(nullptr);
    auto command = std::make_unique<DrevanErrorAckCommand>(nullptr);
    // ExecuteCommand gets a plain pointer and the unique_ptr keeps ownership, so the result can
    // still be read after the run.
    DrevanErrorAckCommand* running = command.get();
    EXPECT_EQ(running->GetResult(), 1); // not run yet
    ASSERT_TRUE(h.thread->ExecuteCommand(running));
    EXPECT_EQ(running->GetResult(), 0);
    h.replies.Drain();
    EXPECT_EQ(h.replies.Count<DrevanErrorAckReplyWxEvent>(), 1u); // dropped
    EXPECT_EQ(WritesOf(133).size(), 3u);                          // but it ran
}

TEST_F(DeviceCommandsTest, DetachedReplyWindowGetsNothingFromItsEarlierCommands)
{
    testsupport::ReplyCollector window;
    ASSERT_TRUE(SendErrorAckCommand(h.thread, &window));
    ASSERT_TRUE(SendStartSelfComCommand(h.thread, &window));
    // Detaching silences only the commands queued so far. The next one names the same address and
    // must still be answered, so an address alone cannot decide whether a reply is dropped.
    h.thread->DetachReplyWindow(&window);
    ASSERT_TRUE(SendErrorAckCommand(h.thread, &window)); // a later window at the same place
    Serve();
    window.Drain();
    EXPECT_EQ(window.Size(), 1u);
    EXPECT_EQ(window.Count<DrevanErrorAckReplyWxEvent>(), 1u);
    EXPECT_EQ(h.replies.Size(), 0u); // not redirected to the target either
}

TEST_F(DeviceCommandsTest, DetachedReplyWindowsAreForgottenOnceTheirCommandsRan)
{
    constexpr size_t kWindows = 50;
    std::vector<std::unique_ptr<testsupport::ReplyCollector>> windows;
    for (size_t i = 0; i < kWindows; ++i)
    {
        windows.push_back(std::make_unique<testsupport::ReplyCollector>());
        ASSERT_TRUE(SendErrorAckCommand(h.thread, windows.back().get()));
        ASSERT_TRUE(SendStartSelfComCommand(h.thread, windows.back().get()));
        h.thread->DetachReplyWindow(windows.back().get());
    }
    EXPECT_EQ(h.thread->GetDetachedWindowCount(), kWindows); // their commands still wait

    // Half of the commands ran: the windows whose commands all ran are forgotten.
    for (size_t i = 0; i < kWindows; ++i)
        ASSERT_TRUE(h.thread->ProcessOne());
    // Two commands per window make 100 in all. Running 50 of them in queue order finishes the
    // first 25 windows.
    EXPECT_EQ(h.thread->GetDetachedWindowCount(), kWindows / 2);

    Serve();
    EXPECT_EQ(h.thread->GetDetachedWindowCount(), 0u);
    for (auto& window : windows)
    {
        window->Drain();
        EXPECT_EQ(window->Size(), 0u);
    }
    EXPECT_EQ(h.replies.Size(), 0u);

    // A window detached with nothing queued is forgotten when the next command has run.
    testsupport::ReplyCollector idle;
    h.thread->DetachReplyWindow(&idle);
    EXPECT_EQ(h.thread->GetDetachedWindowCount(), 1u);
    ASSERT_TRUE(SendErrorAckCommand(h.thread, nullptr));
    Serve();
    EXPECT_EQ(h.thread->GetDetachedWindowCount(), 0u);
    EXPECT_EQ(h.replies.Count<DrevanErrorAckReplyWxEvent>(), 1u);
}

TEST_F(DeviceCommandsTest, ConnectToTheOpenSessionKeepsTheLink)
{
    // Same port and same rate as the fixture's connection, so the reply is success and the drive
    // sees no Offline.
    ASSERT_TRUE(SendConnectCommand(h.thread, 38400, "COM5", nullptr));
    Serve();
    ASSERT_EQ(h.replies.Count<DrevanConnectInfoWxEvent>(), 1u);
    EXPECT_EQ(h.replies.All<DrevanConnectInfoWxEvent>()[0]->GetResult(), 0);
    EXPECT_EQ(h.drive->CallsOf("Offline").size(), 0u);

    // Another rate needs a new link: one Offline, and a second Login after the fixture's first.
    ASSERT_TRUE(SendConnectCommand(h.thread, 57600, "COM5", nullptr));
    Serve();
    EXPECT_EQ(h.drive->CallsOf("Offline").size(), 1u);
    EXPECT_EQ(h.drive->CallsOf("Login").size(), 2u);
}
