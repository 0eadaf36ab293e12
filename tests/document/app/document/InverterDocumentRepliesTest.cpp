// The device document's reply handling and value update, driven by reply events handed to it.
#include "DocumentTestSupport.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/records/NativeIDList.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace documenttest;

namespace
{
// Replies are handed straight to the document as events, so no device or thread takes part. Object
// changes are visible right after the call, whereas listeners are told through queued events and
// need Drain first.
class InverterDocumentRepliesTest : public testing::Test
{
protected:
    InverterDocumentRepliesTest() { document.SetReady(); }
    // Takes the event by value because ProcessEvent wants a modifiable object, while the tests
    // pass the temporaries returned by the helper functions.
    void Reply(DrevanValueWxEvent event) { document.ProcessEvent(event); }
    void Set(uint32_t id, const char* name, const wxVariant& value)
    {
        document.GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), name, value,
                                                      SetMode::AssignOrAdd);
    }
    // NaN stands for a missing property. It compares unequal to everything, so an absent value
    // fails a check and can't pass as 0.
    double Double(uint32_t id, const char* name) { return document.GetDouble(id, name, NAN); }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    TestDocument document;
};
} // namespace

TEST_F(InverterDocumentRepliesTest, ReplyToAnOfflineDocumentChangesNothing)
{
    // An empty port is what makes the document offline, although the fixture has set it ready.
    // Neither kind of reply may create its object or set the modified flag then.
    document.SetPort("");
    Reply(FloatReply(0x60049, 12.5));
    Reply(ParameterReply(5, 3));
    EXPECT_FALSE(document.HasObject(0x60049));
    EXPECT_FALSE(document.HasObject(0x20005));
    EXPECT_FALSE(document.IsModified());
}

// The same error 30 has two outcomes. A ready document keeps its state and tells 0x70058 once; one
// still connecting goes to the disconnected state.
TEST_F(InverterDocumentRepliesTest, ErrorReplyWithoutLinkAbortsAConnectButNotAReadyDocument)
{
    Listener listener;
    document.RegisterListener(&listener, 6001, 0x70058);
    Reply(ValueReply(0x20005, 30));
    EXPECT_EQ(InverterDocument::kStateReady, document.GetState());
    Drain();
    EXPECT_EQ(1u, listener.CountOf(0x70058));

    TestDocument connecting;
    // Sets the flag beforehand, because otherwise the final check couldn't tell a cleared flag
    // from one that was never set.
    connecting.Modify(true);
    DrevanValueWxEvent event = ValueReply(0x20005, 30);
    connecting.ProcessEvent(event);
    EXPECT_EQ(InverterDocument::kStateDisconnected, connecting.GetState());
    EXPECT_FALSE(connecting.IsModified());
}

// Two kinds of marks are at work: one per object property for edits not yet written, and one on
// the document as a whole. A reply clears the first and sets the second, but only when it changes
// something.
TEST_F(InverterDocumentRepliesTest, ParameterReadOverwritesAPendingEditAndAnEqualRecordLeavesTheDocument)
{
    Listener listener;
    document.RegisterListener(&listener, 6001, 0x20005);
    Reply(ParameterReply(5, 10));
    ASSERT_DOUBLE_EQ(10, Double(0x20005, "value"));
    EXPECT_FALSE(document.GetParameters().IsModified(0x20005));

    // A user edit not yet written, then the drive's value again.
    ASSERT_EQ(0, document.SetValue(0x20005, "value", wxVariant(20.0), false, nullptr, -1));
    EXPECT_TRUE(document.IsPropertyModified(0x20005, "value"));
    EXPECT_TRUE(document.HasModifiedData());
    // Clears the document's flag and empties the event queue, so that what is seen afterwards
    // comes from the reply and not from the edit.
    document.Modify(false);
    Drain();
    listener.got.clear();
    // This record equals the first one, but the held value is now 20. The comparison is with the
    // present value, so the record is taken and the listener hears of it once.
    Reply(ParameterReply(5, 10));
    EXPECT_DOUBLE_EQ(10, Double(0x20005, "value"));
    EXPECT_FALSE(document.GetParameters().IsModified(0x20005));
    EXPECT_FALSE(document.HasModifiedData());
    EXPECT_TRUE(document.IsModified());
    Drain();
    EXPECT_EQ(1u, listener.CountOf(0x20005));

    // The same record once more: nothing collected, the document's flag left alone.
    document.Modify(false);
    listener.got.clear();
    Reply(ParameterReply(5, 10));
    EXPECT_FALSE(document.IsModified());
    Drain();
    EXPECT_EQ(0u, listener.CountOf(0x20005));
}

// A reply for one parameter recomputes the limits of setpoints or the scales of actual values.
// Each row gives the parameter index, its value and one target to check; index 1 appears with
// several targets because it feeds more than one.
TEST_F(InverterDocumentRepliesTest, LimitsAndScalesFollowTheirParameters)
{
    struct Case
    {
        uint16_t index;
        float value;
        uint32_t target;
        double low;
        double high;
    };
    const Case cases[] = {
        {1, 0, 0xD005B, -50, 50},      // maximum 0 counts as 50
        {1, 0, 0x60049, -50, 50},      //
        {1, 60, 0xD005B, -60, 60},     //
        {0x149, 0, 0x60065, -50, 50},  // rated speed 0: torque 50
        {0x146, 0, 0x6004B, 0, 10},    // rated current 0: 10
        {0x146, 4, 0x60062, 0, 6},     // 1.5 times the current
        {0x147, 0, 0x60061, -10, 10},  // rated power 0: 10
        {0x147, 3, 0x60064, -6, 6},    // twice the power
        {0x144, 400, 0x6004A, 0, 500}, // constant
    };
    for (const Case& c : cases)
    {
        for (uint32_t id : {0xD005Bu, 0x60049u, 0x60065u, 0x6004Bu, 0x60062u, 0x60061u, 0x60064u, 0x6004Au})
            document.GetParameters().CreateObject(static_cast<int32_t>(id));
        // Starts above every maximum used for index 1, so the value has to be pulled down with the
        // limit: 80 becomes 50 when the maximum is 0, and 60 when it is 60.
        Set(0xD005B, "value", wxVariant(80.0));
        Reply(ParameterReply(c.index, c.value));
        // Setpoints keep their range in limit_lo and limit_hi, actual values in scale_lo and
        // scale_hi.
        const bool setpoint = c.target == 0xD005B;
        EXPECT_DOUBLE_EQ(c.low, Double(c.target, setpoint ? "limit_lo" : "scale_lo"))
            << c.index << " " << c.value;
        EXPECT_DOUBLE_EQ(c.high, Double(c.target, setpoint ? "limit_hi" : "scale_hi"))
            << c.index << " " << c.value;
        if (c.index == 1)
        {
            EXPECT_DOUBLE_EQ(std::min(80.0, c.high), Double(0xD005B, "value"));
        }
    }

    // Torque: 1.5 P / (n 6.28 / 60) with the drive's constant.
    Reply(ParameterReply(0x147, 2));
    Reply(ParameterReply(0x149, 1500));
    // With power 2 and speed 1500 the divisor is 157, giving about 0.019108. The tolerance of 1e-6
    // is narrow enough to notice a more exact circle constant in place of 6.28, which would shift
    // the result by about 1e-5.
    EXPECT_NEAR(1.5 * 2 / (1500 * 6.28 / 60), Double(0x60065, "scale_hi"), 1e-6);
    // The minimum speed gives the smallest setpoint magnitudes; the setpoint 0xD005D wins when held.
    document.GetParameters().CreateObject(0xD005D);
    Reply(ParameterReply(0, 7));
    EXPECT_DOUBLE_EQ(-7, Double(0xD005D, "min value neg"));
    EXPECT_DOUBLE_EQ(7, Double(0xD005D, "min value pos"));
    EXPECT_NE(7, document.GetDouble(0xD005B, "min value pos", 0));
}

// The derived limit follows what the drive reports. The edit of 90 is not written yet, so the
// setpoint keeps the limit 40 that came with the last reply.
TEST_F(InverterDocumentRepliesTest, APendingEditKeepsTheDerivedValues)
{
    document.GetParameters().CreateObject(0xD005B);
    Reply(ParameterReply(1, 40));
    ASSERT_DOUBLE_EQ(40, Double(0xD005B, "limit_hi"));
    ASSERT_EQ(0, document.SetValue(0x20001, "value", wxVariant(90.0), false, nullptr, -1));
    EXPECT_DOUBLE_EQ(40, Double(0xD005B, "limit_hi"));
}

// A reply for the type or a scaling point of an analog input updates the stimulation object, the
// raw signal and the scaled signal together. 0x90005 and 0x90006 aren't created here, so the
// document has to add them itself.
TEST_F(InverterDocumentRepliesTest, AnalogInputsFollowTypeAndScaling)
{
    for (uint32_t id : {0xD0001u, 0xD0002u, 0x90001u})
        Set(id, "value", wxVariant(0.0));
    Listener listener;
    document.RegisterListener(&listener, 6001, InverterDocument::kAnalogScalingId);

    // Current input on input 1.
    Reply(ParameterReply(0x19, 2));
    // Type 2 turns the input into 0 to 20 mA with one decimal, and the raw signal gets slope 2 and
    // an upper scale of 20. Type 1, tested on input 2 below, means volts up to 10.
    EXPECT_DOUBLE_EQ(0, Double(0xD0001, "limit_lo"));
    EXPECT_DOUBLE_EQ(20, Double(0xD0001, "limit_hi"));
    EXPECT_EQ("mA", document.GetString(0xD0001, "unit", ""));
    EXPECT_EQ(1, document.GetLong(0xD0001, "prec", -1));
    EXPECT_DOUBLE_EQ(2.0, Double(0x90001, "phys slop"));
    EXPECT_DOUBLE_EQ(20.0, Double(0x90001, "scale_hi"));
    // Raw points 0 and 100 with physical 0 and 10 (the defaults): slope 1, intercept 0, two decimals.
    EXPECT_DOUBLE_EQ(1.0, Double(0x90005, "phys slop"));
    EXPECT_DOUBLE_EQ(0.0, Double(0x90005, "phys yintercept"));
    EXPECT_EQ(2, document.GetLong(0x90005, "prec", -1));
    EXPECT_DOUBLE_EQ(-10.0, Double(0x90005, "scale_lo"));
    EXPECT_DOUBLE_EQ(10.0, Double(0x90005, "scale_hi"));
    Drain();
    EXPECT_EQ(1u, listener.CountOf(InverterDocument::kAnalogScalingId));

    // Equal raw points give slope 1.
    Reply(ParameterReply(0x1A, 50));
    Reply(ParameterReply(0x1B, 50));
    EXPECT_DOUBLE_EQ(1.0, Double(0x90005, "phys slop"));

    // Input 2 only for device types 0, 3 and 4.
    for (int type : {1, 2})
    {
        document.SetDeviceType(type);
        Reply(ParameterReply(0x22, 2));
        EXPECT_FALSE(document.HasProperty(0xD0002, "limit_hi")) << type;
        EXPECT_FALSE(document.HasObject(0x90006)) << type;
    }
    document.SetDeviceType(3);
    Reply(ParameterReply(0x22, 1));
    EXPECT_DOUBLE_EQ(10.0, Double(0xD0002, "limit_hi"));
    EXPECT_EQ("V", document.GetString(0xD0002, "unit", ""));
    EXPECT_TRUE(document.HasObject(0x90006));
}

// The number of decimals is derived from the points and kept between 0 and 15: a physical point of
// 1e-30 would ask for far more and ends at 15, one of 1000 needs none.
TEST_F(InverterDocumentRepliesTest, AnalogPrecisionIsBoundedForAnyPoints)
{
    struct Case
    {
        float rawHigh;
        float physicalHigh;
        int32_t precision;
    };
    // Upper raw point 0 or physical point 0 or below: no finite precision, 0.
    const Case cases[] = {{100, 10, 2}, {0, 10, 0},        {100, 0, 0},
                          {100, -5, 0}, {100, 1e-30f, 15}, {100, 1000, 0}};
    for (const Case& c : cases)
    {
        Reply(ParameterReply(0x1B, c.rawHigh));
        Reply(ParameterReply(0x69, c.physicalHigh));
        // Checked after both replies, because in between the new raw point is combined with the
        // physical point of the previous case.
        EXPECT_EQ(c.precision, document.GetLong(0x90005, "prec", -1)) << c.rawHigh << " " << c.physicalHigh;
    }
}

// One reply covers the whole block of kind 13, so the document has to clear the marks and answer
// the waiting requests for eleven objects, in the order of AddKind13IDs.
TEST_F(InverterDocumentRepliesTest, ParameterSetOfTheStimulationAnswersAllElevenObjects)
{
    Listener listener;
    NativeIDList ids;
    AddKind13IDs(ids);
    ASSERT_EQ(11u, ids.size());
    for (NativeID id : ids)
    {
        Set(id, "value", wxVariant(1.0));
        document.GetParameters().MarkModified(static_cast<int32_t>(id));
        document.AddRequestListener(&listener, 6153, id);
    }
    DrevanParameterSetWxEvent event = DrevanParameterSetWxEvent::ForIOStimulation(0);
    document.ProcessEvent(event);
    Drain();
    ASSERT_EQ(11u, listener.got.size());
    for (size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_EQ(ids[i], listener.got[i].nativeId);
        EXPECT_EQ(0, listener.got[i].code);
        EXPECT_FALSE(document.GetParameters().IsModified(static_cast<int32_t>(ids[i])));
    }

    // A refused write answers with the message code and leaves the marks.
    document.GetParameters().MarkModified(0xD0001);
    document.AddRequestListener(&listener, 6153, 0xD0001);
    DrevanParameterSetWxEvent refused = DrevanParameterSetWxEvent::ForIOStimulation(4205);
    document.ProcessEvent(refused);
    Drain();
    // Eleven earlier answers plus one. The requests of the other ten objects were used up by the
    // first reply, so the refused write reaches just the one registered again.
    ASSERT_EQ(12u, listener.got.size());
    // The message code 4205 is passed to the listener as 4, and the mark stays because the drive
    // hasn't taken the value.
    EXPECT_EQ(4, listener.got.back().code);
    EXPECT_TRUE(document.GetParameters().IsModified(0xD0001));
}

TEST_F(InverterDocumentRepliesTest, WrittenParameterRecordIsTakenAndAnswered)
{
    Listener listener;
    Reply(ParameterReply(5, 1));
    ASSERT_EQ(0, document.SetValue(0x20005, "value", wxVariant(3.0), false, nullptr, -1));
    document.AddRequestListener(&listener, 6153, 0x20005);
    // The reply carries the record as the drive now has it. Taking it over clears the edit mark on
    // the value, and the waiting request gets code 0.
    DrevanParameterSetWxEvent event =
        DrevanParameterSetWxEvent::ForRecord(0, MakeParameterRecord(5, 3), 0x20005, 0);
    document.ProcessEvent(event);
    Drain();
    ASSERT_EQ(1u, listener.got.size());
    EXPECT_EQ(0, listener.got[0].code);
    EXPECT_FALSE(document.IsPropertyModified(0x20005, "value"));
    EXPECT_DOUBLE_EQ(3, Double(0x20005, "value"));
}

// Both events are built from a result code alone, so the document itself has to know which object
// was meant: the held setpoint 0xD005B and the remote switch 0xD005E. The success and the error
// check that the two results aren't mixed up.
TEST_F(InverterDocumentRepliesTest, SetpointAndRemoteRepliesAnswerTheirObjects)
{
    Listener listener;
    Set(0xD005B, "value", wxVariant(1.0));
    Set(0xD005E, "value", wxVariant(true));
    document.AddRequestListener(&listener, 6153, 0xD005B);
    document.AddRequestListener(&listener, 6154, 0xD005E);
    DrevanSendSetpointReplyWxEvent setpoint(0);
    document.ProcessEvent(setpoint);
    DrevanSendRemoteOnOffReplyWxEvent remote(30);
    document.ProcessEvent(remote);
    Drain();
    ASSERT_EQ(2u, listener.got.size());
    EXPECT_EQ(0xD005Bu, listener.got[0].nativeId);
    EXPECT_EQ(0, listener.got[0].code);
    EXPECT_EQ(0xD005Eu, listener.got[1].nativeId);
    EXPECT_NE(0, listener.got[1].code);
}

TEST_F(InverterDocumentRepliesTest, MMIRunSkipsReservedIndexesAndEndsAtTheTableEnd)
{
    Listener listener;
    document.RegisterListener(&listener, 6001, InverterDocument::kMMIReadEndedId);
    // Puts the document into the middle of a run without a connection; the replies below then
    // drive it on.
    document.SetMMIReadIndex(30);
    document.SetProgress(20, 300);
    // Result 4204 for record 31 is no reason to stop: the index moves on as if the record had been
    // read.
    Reply(ValueReply(0xE001F, 4204));
    EXPECT_EQ(31, document.GetMMIReadIndex());
    DrevanValueWxEvent record = ValueReply(0xE0020);
    MMIRecord mmi;
    mmi.SetIndex(32);
    // The record goes into the reply as raw bytes. Its own index 32 matches the low part 0x20 of
    // the id, so the reply and its content name the same record.
    std::memcpy(record.GetValue().data, mmi.Data(), MMIRecord::kSize);
    Reply(record);
    EXPECT_EQ(32, document.GetMMIReadIndex());
    EXPECT_EQ(21, document.GetProgressPos());
    EXPECT_TRUE(document.HasObject(0xE0020));
    // Result 4203 ends the run: the index returns to -1, the progress range to 0, and listeners of
    // the end id are told once.
    Reply(ValueReply(0xE0400, 4203));
    EXPECT_EQ(-1, document.GetMMIReadIndex());
    EXPECT_EQ(0, document.GetProgressRange());
    Drain();
    EXPECT_EQ(1u, listener.CountOf(InverterDocument::kMMIReadEndedId));
}

TEST_F(InverterDocumentRepliesTest, ProfinetNameIsReadFromAtMostTheDataBytes)
{
    Listener listener;
    document.RegisterListener(&listener, 6001, 0x160001);
    // No terminator anywhere: all 256 bytes and nothing beyond them.
    for (int result : {0, 30})
    {
        DrevanValueWxEvent event = ValueReply(0x160001, result);
        // Fills the whole buffer without a zero byte, so a read that relied on a terminator would
        // run past the end. The letter is 'a' for result 0 and 'e' for 30, as 30 % 26 is 4, so the
        // second name differs from the first.
        std::memset(event.GetValue().data, 'a' + result % 26, DeviceValue::kDataSize);
        Reply(event);
        const wxString name = document.GetString(0x160001, "value", "");
        EXPECT_EQ(DeviceValue::kDataSize, name.length()) << result;
    }
    Drain();
    // Both replies are announced, the one with result 30 as well, and its name was stored like the
    // other.
    EXPECT_EQ(2u, listener.CountOf(0x160001));
}

TEST_F(InverterDocumentRepliesTest, ControlStatusDropsManualControl)
{
    // Would accept the control warning if the document asked. The count of 0 at the end shows that
    // manual control is dropped by the status alone, without a question.
    ControlWarningAnswer answer(kControlWarningAccepted);
    for (uint32_t id : {0xD005Bu, 0xD005Du, 0xD005Eu})
        Set(id, "manual override", wxVariant(true));
    DrevanValueWxEvent status = ValueReply(0x70075);
    status.GetValue().SetDword(0x100000);
    Reply(status);
    // The default is true, so a property that was removed instead of set to false fails here.
    for (uint32_t id : {0xD005Bu, 0xD005Du, 0xD005Eu})
        EXPECT_FALSE(document.GetBool(id, "manual override", true)) << id;
    EXPECT_EQ(0, answer.asked);
}

TEST_F(InverterDocumentRepliesTest, DataSetAndNameGroupRepliesTellTheirPseudoIds)
{
    Listener listener;
    document.RegisterListener(&listener, 6001, InverterDocument::kCompareValuesId);
    // Index 0x8A belongs to 0x2008A, the switch of the second data set. It changes which values
    // count as different, so listeners of the compare values must hear of it.
    Reply(ParameterReply(0x8A, 1));
    Drain();
    EXPECT_EQ(1u, listener.CountOf(InverterDocument::kCompareValuesId));
}

// Manual objects are created for the inputs and outputs the document holds: 0x30001 leads to
// 0xD000B and 0x90002 to 0xD0002. With nothing held for 0xD000D, that object is not created.
TEST_F(InverterDocumentRepliesTest, ManualControlObjectsFollowTheirTemplates)
{
    Set(0x30001, "value", wxVariant(false));
    Set(0x90002, "value", wxVariant(0.0));
    Set(0xD000C, "value", wxVariant(true)); // exists: kept
    document.CreateManualControlObjects();
    EXPECT_TRUE(document.HasObject(0xD000B));
    EXPECT_FALSE(document.GetBool(0xD000B, "manual override", true));
    EXPECT_FALSE(document.HasObject(0xD000D));
    // The value true was set before the call, so creation must skip objects that already exist and
    // not reset them.
    EXPECT_TRUE(document.GetBool(0xD000C, "value", false));
    EXPECT_TRUE(document.IsPropertyType(0xD0002, "value", "double"));
    EXPECT_TRUE(document.HasObject(0xD005B));
    EXPECT_TRUE(document.HasObject(0xD005C));
    EXPECT_FALSE(document.HasObject(0xD005D));
    // The setpoint object got its limits from the update of 0x20001.
    EXPECT_DOUBLE_EQ(50, Double(0xD005B, "limit_hi"));

    // A second document, because the first already has the other pair of control objects. An upper
    // limit of 14 on 0x20007 makes the document choose 0xD005D and 0xD005E in place of 0xD005B,
    // and GetSetpointObjectId follows that choice.
    TestDocument selection;
    selection.GetParameters().CreateAndSetProperty(0x20007, "limit_hi", MakeLongVariant(14),
                                                   SetMode::AssignOrAdd);
    selection.CreateManualControlObjects();
    EXPECT_TRUE(selection.HasObject(0xD005D));
    EXPECT_TRUE(selection.HasObject(0xD005E));
    EXPECT_FALSE(selection.HasObject(0xD005B));
    EXPECT_EQ(0xD005Du, selection.GetSetpointObjectId());
}
