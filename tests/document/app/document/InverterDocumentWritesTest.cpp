// The device document's value writes: SetValue, the device write of a changed value and the
// manual-control senders, headless and against a scripted drive.
#include "DocumentTestSupport.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/protocol/LittleEndian.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

using namespace documenttest;

namespace
{
constexpr uint16_t kSetpointTable = 108;
constexpr uint16_t kRemoteTable = 186;
constexpr uint16_t kParameterTable = 9;

class InverterDocumentWritesTest : public testing::Test
{
protected:
    // Puts a property straight into the parameter store, adding it if it is absent. This bypasses
    // SetValue, so a test can lay out its starting state without a warning, a write or a modified
    // document. The store keys its objects by signed ids, hence the cast.
    void Set(InverterDocument& doc, uint32_t id, const char* name, const wxVariant& value)
    {
        doc.GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), name, value, SetMode::AssignOrAdd);
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};

// A document connected to a scripted drive that records the writes it is sent.
class ConnectedDocumentTest : public InverterDocumentWritesTest
{
protected:
    void SetUp() override
    {
        // The hook is installed before the device is opened, so no write made while connecting can
        // slip past the record.
        threads.drive->onTable =
            [this](const testsupport::LinkCall& call) -> std::optional<testsupport::ScriptedDrive::Answer>
        {
            // A plain table read and a combined call that asks for bytes back are queries and are
            // left out. A WR_RD_Table call with a read length of 0 is a pure write and is
            // recorded.
            if (call.op != "RD_Table" && !(call.op == "WR_RD_Table" && call.read != 0))
            {
                std::lock_guard<std::mutex> hold(m_lock);
                m_writes.push_back(call);
            }
            // No answer of its own: the hook only watches, and the scripted drive replies as it
            // otherwise would.
            return std::nullopt;
        };
        ASSERT_TRUE(document.OpenDevice("serial://COM7"));
        // OpenDevice only starts the connection; the tests need it finished, so events are pumped
        // until the connected state is reached.
        ASSERT_TRUE(PumpUntil([&] { return document.GetState() == InverterDocument::kStateConnected; }));
    }
    // The device is closed here rather than left to the destructors: m_lock and m_writes are
    // declared after the document and are destroyed before it, and the hook uses both for as long
    // as the link is running.
    void TearDown() override { document.CloseDevice(); }

    // Returns a copy taken under the lock, in order of arrival, so index 0 is the oldest write to
    // that table and the result stays valid while more writes come in.
    std::vector<testsupport::LinkCall> WritesTo(uint16_t table)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        std::vector<testsupport::LinkCall> found;
        for (const testsupport::LinkCall& call : m_writes)
            if (call.table == table)
                found.push_back(call);
        return found;
    }
    // Waits for the answer of the request the write made.
    bool Answered(Listener& listener, size_t count)
    {
        // The count is cumulative over the listener's life: a test waiting for its second answer
        // passes 2, not 1.
        return PumpUntil([&] { return listener.got.size() >= count; });
    }

    ScriptedDriveThreads threads;
    InverterDocument document;

private:
    // Guards m_writes, which the link hook fills while the test reads it.
    std::mutex m_lock;
    std::vector<testsupport::LinkCall> m_writes;
};
} // namespace

TEST_F(InverterDocumentWritesTest, SetValueRefusesMissingObjectsAndUnconvertibleValues)
{
    TestDocument document;
    Listener listener;
    document.RegisterListener(&listener, 6001, 0x20005);
    // The object does not exist yet, and SetValue refuses with 1 instead of creating it.
    EXPECT_EQ(1, document.SetValue(0x20005, "value", wxVariant(1.0), false, nullptr, -1));
    Set(document, 0x20005, "value", wxVariant(2.0));
    // Now the object exists but has no such property, which is refused with the same code.
    EXPECT_EQ(1, document.SetValue(0x20005, "limit", wxVariant(1.0), false, nullptr, -1));
    // A list of strings has no conversion to the double that is stored, so the old 2.0 must
    // survive the attempt.
    wxArrayString list;
    list.Add("fast");
    EXPECT_EQ(1, document.SetValue(0x20005, "value", wxVariant(list), false, nullptr, -1));
    EXPECT_DOUBLE_EQ(2.0, document.GetDouble(0x20005, "value", 0));
    // Notifications are queued, so the queue is emptied first; otherwise an empty listener would
    // prove nothing.
    Drain();
    EXPECT_TRUE(listener.got.empty());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(InverterDocumentWritesTest, SecondDataSetFollowsUnlessTheDriveUsesIt)
{
    struct Case
    {
        bool dataSets;
        bool noDataSet;
        double expectedValue2;
    };
    // Object 0x2008A tells whether data sets are in use. Only when it is 1 and the parameter lacks
    // the no_data_set mark does value_2 keep its own 1.0; in the other two cases it follows the
    // edit to 7.0.
    for (const Case& c : {Case{false, false, 7.0}, Case{true, false, 1.0}, Case{true, true, 7.0}})
    {
        TestDocument document;
        Set(document, 0x2008A, "value", wxVariant(c.dataSets ? 1.0 : 0.0));
        Set(document, 0x20005, "value", wxVariant(1.0));
        Set(document, 0x20005, "value_2", wxVariant(1.0));
        Set(document, 0x20005, "no_data_set", wxVariant(c.noDataSet));
        // A long is passed on purpose: the value is converted to the type of the stored property,
        // which must still be a double afterwards.
        ASSERT_EQ(0, document.SetValue(0x20005, "value", wxVariant(7L), false, nullptr, -1));
        EXPECT_DOUBLE_EQ(7.0, document.GetDouble(0x20005, "value", 0));
        EXPECT_TRUE(document.IsPropertyType(0x20005, "value", "double"));
        EXPECT_DOUBLE_EQ(c.expectedValue2, document.GetDouble(0x20005, "value_2", 0))
            << c.dataSets << c.noDataSet;
    }
}

TEST_F(InverterDocumentWritesTest, EditsMarkTheDocumentButNotTheSimulator)
{
    struct Case
    {
        const char* port;
        uint32_t id;
        bool modified;
    };
    // Whether an edit marks the document depends on both object and port: 0x60049 does not mark it
    // even on COM7, and 0x20005, which does on COM7, does not on the simulator.
    for (const Case& c :
         {Case{"COM7", 0x20005, true}, Case{"COM7", 0xE0003, true}, Case{"COM7", 0x160001, true},
          Case{"COM7", 0x60049, false}, Case{"Simulator", 0x20005, false}})
    {
        TestDocument document;
        document.SetPort(c.port);
        Set(document, c.id, "value", wxVariant(1.0));
        Listener listener;
        document.RegisterListener(&listener, 6001, c.id);
        // The same value: nothing changes and nobody is told.
        EXPECT_EQ(0, document.SetValue(c.id, "value", wxVariant(1.0), false, nullptr, -1));
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(0, document.SetValue(c.id, "value", wxVariant(2.0), false, nullptr, -1));
        EXPECT_EQ(c.modified, document.IsModified()) << c.port << " " << c.id;
        Drain();
        // Exactly one notification: none for the equal value and one for the change, whether or
        // not the document was marked.
        EXPECT_EQ(1u, listener.CountOf(c.id)) << c.id;
    }
}

TEST_F(InverterDocumentWritesTest, Ipv4UnitWidensTheLimits)
{
    TestDocument document;
    Set(document, 0x20005, "unit", wxVariant("V"));
    // The object starts without limits, so the unit change has to create them. They span the
    // unsigned 32-bit range, 0 to 4294967295, and the fallback of -1 in the reads below would
    // expose a limit that was not set.
    ASSERT_EQ(0, document.SetValue(0x20005, "unit", wxVariant("ipv4"), false, nullptr, -1));
    EXPECT_DOUBLE_EQ(0.0, document.GetDouble(0x20005, "limit_lo", -1));
    EXPECT_DOUBLE_EQ(4294967295.0, document.GetDouble(0x20005, "limit_hi", -1));
}

TEST_F(InverterDocumentWritesTest, ManualControlWarningIsAskedOnceAndADeclineKeepsTheState)
{
    TestDocument document;
    Set(document, 0xD005B, "value", wxVariant(0.0));
    Set(document, 0xD005B, "manual override", wxVariant(false));
    Listener listener;
    document.RegisterListener(&listener, 6001, 0xD005B);
    {
        // The block ends the life of the declining answer before the accepting one is created.
        ControlWarningAnswer declined(5101);
        // A decline is not an error: the call returns 0 and the override stays off.
        EXPECT_EQ(0, document.SetValue(0xD005B, "manual override", wxVariant(true), false, nullptr, -1));
        EXPECT_EQ(1, declined.asked);
        // The fallback is true, so a missing property would fail the check instead of passing as
        // false.
        EXPECT_FALSE(document.GetBool(0xD005B, "manual override", true));
        Drain();
        // The listeners are told once although the stored state did not change.
        EXPECT_EQ(1u, listener.CountOf(0xD005B));
    }
    ControlWarningAnswer accepted(kControlWarningAccepted);
    EXPECT_EQ(0, document.SetValue(0xD005B, "manual override", wxVariant(true), false, nullptr, -1));
    EXPECT_TRUE(document.GetBool(0xD005B, "manual override", false));
    EXPECT_TRUE(document.IsPropertyModified(0xD005B, "value")); // sent with the next write
    EXPECT_EQ(0, document.SetValue(0xD005B, "manual override", wxVariant(false), false, nullptr, -1));
    EXPECT_EQ(0, document.SetValue(0xD005B, "manual override", wxVariant(true), false, nullptr, -1));
    // The earlier decline did not settle the question, so it is asked again here. Once accepted it
    // stays settled: the override is switched on twice under this answer and the warning comes up
    // only once.
    EXPECT_EQ(1, accepted.asked);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(InverterDocumentWritesTest, WritesWithoutAThreadFailWithTheThreadError)
{
    TestDocument document;
    Set(document, 0x20005, "value", wxVariant(1.0));
    // With a port set but no communication thread the write fails with 4. The edit itself is kept,
    // and the value stays marked as modified.
    EXPECT_EQ(4, document.SetValue(0x20005, "value", wxVariant(2.0), true, nullptr, -1));
    EXPECT_TRUE(document.IsPropertyModified(0x20005, "value"));
    EXPECT_EQ(4, document.WriteChangedValue(0xD005B, "value", nullptr, -1));
    // Offline: nothing is written.
    document.SetPort("");
    EXPECT_EQ(0, document.SetValue(0x20005, "value", wxVariant(3.0), true, nullptr, -1));
}

TEST_F(ConnectedDocumentTest, RemoteSetpointIsAPercentageOfItsLimit)
{
    struct Case
    {
        double value;
        double limit;
        float sent;
    };
    // The override goes directly into the store, so no warning is asked and nothing is sent before
    // the loop starts counting writes.
    Set(document, 0xD005B, "value", wxVariant(0.0));
    Set(document, 0xD005B, "manual override", wxVariant(true));
    Set(document, 0xD005B, "spc is started", wxVariant(true));
    Listener listener;
    size_t answers = 0;
    // The drive gets value / limit * 100, held within -100 to 100. For 600 of 1500 that is 40;
    // 3000 of 1500 would be 200 and is cut to 100, and -3000 to -100. A limit of 0 yields 0
    // instead of a division by zero.
    for (const Case& c :
         {Case{600, 1500, 40}, Case{3000, 1500, 100}, Case{-3000, 1500, -100}, Case{600, 0, 0}})
    {
        Set(document, 0xD005B, "limit_hi", wxVariant(c.limit));
        ASSERT_EQ(0, document.SetValue(0xD005B, "value", wxVariant(c.value), true, &listener, 6153));
        // One answer is awaited per pass before the writes are read, so the number of recorded
        // writes must equal the number of answers.
        ASSERT_TRUE(Answered(listener, ++answers));
        EXPECT_EQ(0, listener.got.back().code);
        const auto writes = WritesTo(kSetpointTable);
        ASSERT_EQ(answers, writes.size());
        // The payload begins with the percentage as a little-endian 32-bit float.
        EXPECT_FLOAT_EQ(c.sent, LittleEndian::LoadF32(writes.back().data.data()))
            << c.value << " " << c.limit;
    }
}

TEST_F(ConnectedDocumentTest, SetpointAndEnableAreSentOnlyUnderManualOverride)
{
    // Switching an override on through SetValue raises the warning, so an accepting answer has to
    // be in place for the whole test.
    ControlWarningAnswer accepted(kControlWarningAccepted);
    Set(document, 0xD005D, "value", wxVariant(30.0));
    Set(document, 0xD005D, "limit_hi", wxVariant(60.0));
    Set(document, 0xD005D, "manual override", wxVariant(false));
    Set(document, 0xD005E, "value", wxVariant(false));
    Set(document, 0xD005E, "manual override", wxVariant(false));
    Listener listener;

    // Without override an edit sends nothing.
    EXPECT_EQ(0, document.SetValue(0xD005E, "value", wxVariant(true), true, &listener, 6153));
    // The 45 is stored although it is not sent; the override switched on next sends it as 45 / 60
    // * 100 = 75.
    EXPECT_EQ(0, document.SetValue(0xD005D, "value", wxVariant(45.0), true, &listener, 6153));
    ASSERT_EQ(0, document.SetValue(0xD005D, "manual override", wxVariant(true), true, &listener, 6153));
    ASSERT_TRUE(Answered(listener, 1));
    // The first answer belongs to the setpoint, which shows that the two edits before it queued no
    // request.
    EXPECT_EQ(0xD005Du, listener.got[0].nativeId);
    EXPECT_TRUE(WritesTo(kRemoteTable).empty());
    ASSERT_EQ(1u, WritesTo(kSetpointTable).size());
    EXPECT_FLOAT_EQ(75, LittleEndian::LoadF32(WritesTo(kSetpointTable)[0].data.data()));

    // Clearing the override sends 0.
    ASSERT_EQ(0, document.SetValue(0xD005D, "manual override", wxVariant(false), true, &listener, 6153));
    ASSERT_TRUE(Answered(listener, 2));
    // The stored value is still 45, but the second write to the table carries 0.
    EXPECT_FLOAT_EQ(0, LittleEndian::LoadF32(WritesTo(kSetpointTable)[1].data.data()));

    // The enable value was set to true at the top without being sent; switching on its own
    // override is what sends it.
    ASSERT_EQ(0, document.SetValue(0xD005E, "manual override", wxVariant(true), true, &listener, 6154));
    ASSERT_TRUE(Answered(listener, 3));
    ASSERT_EQ(1u, WritesTo(kRemoteTable).size());
    EXPECT_EQ(1119u, LittleEndian::LoadU32(WritesTo(kRemoteTable)[0].data.data()));
    // Accepting the warning for the setpoint also covers the enable object, so two objects lead to
    // one question.
    EXPECT_EQ(1, accepted.asked);
}

TEST_F(ConnectedDocumentTest, ParameterWritesFollowAutoWrite)
{
    const ParameterRecord record = MakeParameterRecord(5, 1);
    // The drive needs parameter 5 in its table, because the write later in this test is answered
    // from there.
    threads.drive->tables[kParameterTable] =
        testsupport::LinkBytes(record.Data(), record.Data() + ParameterRecord::kSize);
    DrevanValueWxEvent reply = ParameterReply(5, 1);
    // The reply is handed to the document as if the drive had just been read, which creates object
    // 0x20005 with the value 1.
    document.ProcessEvent(reply);
    Listener listener;

    // Auto-write off: 0 and nothing queued; the value stays modified.
    document.SetAutoWrite(false);
    EXPECT_EQ(0, document.SetValue(0x20005, "value", wxVariant(2.0), true, &listener, 6153));
    EXPECT_TRUE(document.IsPropertyModified(0x20005, "value"));
    // A label edit never writes.
    document.SetAutoWrite(true);
    // That the label edit wrote nothing is proved further down, where the table holds a single
    // write.
    Set(document, 0x20005, "label", wxVariant("P5"));
    EXPECT_EQ(0, document.SetValue(0x20005, "label", wxVariant("Speed"), true, &listener, 6153));

    // The drive's value read again, then set once more with auto-write on: nobody is told, but
    // the record is queued.
    DrevanValueWxEvent again = ParameterReply(5, 2);
    document.ProcessEvent(again);
    // A value read from the drive clears the modified mark left by the edit that was not written.
    EXPECT_FALSE(document.IsPropertyModified(0x20005, "value"));
    Drain();
    // A new listener, registered once the queue is empty, counts only what the next call causes.
    Listener told;
    document.RegisterListener(&told, 6001, 0x20005);
    ASSERT_EQ(0, document.SetValue(0x20005, "value", wxVariant(2.0), true, &listener, 6153));
    ASSERT_TRUE(Answered(listener, 1));
    EXPECT_EQ(0, listener.got[0].code);
    const auto writes = WritesTo(kParameterTable);
    ASSERT_EQ(1u, writes.size());
    // The payload is the whole parameter record followed by one extra byte, not just the changed
    // value.
    ASSERT_EQ(ParameterRecord::kSize + 1, writes[0].data.size());
    EXPECT_FLOAT_EQ(2.0f, LittleEndian::LoadF32(writes[0].data.data() + ParameterRecord::kValue));
    EXPECT_EQ(services.accessLevel, writes[0].data.back()); // the selector
    // The answer told the listeners once, the edit itself not at all.
    EXPECT_EQ(1u, told.CountOf(0x20005));
}

TEST_F(ConnectedDocumentTest, ResetManualControlClearsEveryOverrideAndSendsWhenConfirmed)
{
    ControlWarningAnswer accepted(kControlWarningAccepted);
    for (uint32_t id : {0xD0001u, 0xD000Bu, 0xD005Bu})
    {
        Set(document, id, "value", wxVariant(0.0));
        Set(document, id, "manual override", wxVariant(false));
    }
    Set(document, 0xD005C, "value", wxVariant(false));
    // One override is enough for HasManualOverride to report true; the other two objects stay off.
    ASSERT_EQ(0, document.SetValue(0xD000B, "manual override", wxVariant(true), true, nullptr, -1));
    EXPECT_TRUE(document.HasManualOverride());
    // Setting 0xD005C to true is the reset command itself: after the accepted warning it clears
    // the override of each object rather than just storing a flag.
    EXPECT_EQ(0, document.SetValue(0xD005C, "value", wxVariant(true), true, nullptr, -1));
    EXPECT_FALSE(document.HasManualOverride());
    EXPECT_TRUE(document.IsPropertyModified(0xD000B, "value"));
    // The setpoint (0) and the stimulation were sent again.
    ASSERT_TRUE(PumpUntil([&] { return WritesTo(kSetpointTable).size() == 1 && WritesTo(153).size() == 2; }));
}

TEST_F(ConnectedDocumentTest, ProfinetNameEditSendsItsText)
{
    Set(document, 0x160001, "value", wxVariant("old"));
    Listener listener;
    ASSERT_EQ(0, document.SetValue(0x160001, "value", wxVariant("drive-7"), true, &listener, 6153));
    ASSERT_TRUE(Answered(listener, 1));
    EXPECT_EQ(0x160001u, listener.got[0].nativeId);
    EXPECT_EQ(0, listener.got[0].code);
    // The name ends up in the drive's page memory rather than in a table, so the 7 characters of
    // the text are read back from there.
    const testsupport::LinkBytes label = threads.drive->PageBytes(0, 0x1007C00, 7);
    EXPECT_EQ("drive-7", std::string(label.begin(), label.end()));
}
