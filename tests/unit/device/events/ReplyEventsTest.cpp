/*
 * Checks the wxWidgets events that carry device replies: the numbering of their types, the values
 * they start with, what survives Clone, and their class information. The last test drives the
 * scope notifier through its base interface and collects what it posts. Cloning matters because
 * wxWidgets copies an event through Clone when it is posted for later handling, so a field lost
 * there would never reach the handler.
 */
#include "device/events/ChangeParameterReceiptEvent.h"
#include "device/events/DrevanCommandReplyWxEvent.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanOscilloscopeWxEvent.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/events/DrevanWriteFlashRecordReplyWxEvent.h"
#include "device/events/OszilliscopeEventNotifier.h"
#include "support/ReplyCollector.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>

TEST(ReplyEventsTest, EventTypesAreCreatedInTheirOrder)
{
    const wxEventType types[] = {drevanEVT_VALUE,
                                 drevanEVT_CONNECT_INFO,
                                 drevanEVT_PARAMETER_SET,
                                 drevanEVT_ERROR_ACK_REPLY,
                                 drevanEVT_COMMAND_REPLY,
                                 drevanEVT_WRITE_FLASH_RECORD_REPLY,
                                 drevanEVT_DISCONNECT_INFO,
                                 drevanEVT_START_SELFCOM_REPLY,
                                 drevanEVT_OSCILLOSCOPE,
                                 drevanEVT_SEND_SETPOINT_REPLY,
                                 drevanEVT_SEND_REMOTE_ONOFF_REPLY,
                                 drevanEVT_CHANGE_PARAMETER_RECEIPT};
    // wxNewEventType hands out rising numbers, so a difference of exactly 1 also proves that no
    // other type was created between two neighbours. The index is printed to show which pair
    // failed.
    for (size_t i = 1; i < std::size(types); ++i)
        EXPECT_EQ(types[i], types[i - 1] + 1) << i;
}

TEST(ReplyEventsTest, ClearedValueIsZeroedWhole)
{
    DeviceValue value;
    // The fill is non-zero so that any byte Clear misses shows up. The fields below are likewise
    // set to something other than their cleared values, which for result is 1 and not 0.
    std::memset(value.data, 0xA5, sizeof value.data);
    value.nativeId = 0x30000;
    value.result = 0;
    value.layout = 2;
    value.Clear();
    for (const uint8_t byte : value.data)
        ASSERT_EQ(byte, 0);
    EXPECT_EQ(value.nativeId, 0u);
    EXPECT_EQ(value.result, 1);
    EXPECT_EQ(value.layout, 0);
}

TEST(ReplyEventsTest, ClonesCarryEveryField)
{
    DrevanValueWxEvent value;
    // Differing neighbours reveal a copy that is shifted or cut short, which a constant fill would
    // hide.
    for (size_t i = 0; i < DeviceValue::kDataSize; ++i)
        value.GetValue().data[i] = static_cast<uint8_t>(i);
    value.GetValue().nativeId = 0x40000;
    value.GetValue().result = 4200;
    value.GetValue().layout = 2;
    std::unique_ptr<wxEvent> copy(value.Clone());
    // The cast to a reference throws std::bad_cast if Clone yields only the base class, so a
    // missing override fails the test. The reference points into copy and is valid only as long as
    // copy lives.
    const auto& cloned = dynamic_cast<const DrevanValueWxEvent&>(*copy).GetValue();
    EXPECT_EQ(std::memcmp(cloned.data, value.GetValue().data, DeviceValue::kDataSize), 0);
    EXPECT_EQ(cloned.nativeId, 0x40000u);
    EXPECT_EQ(cloned.result, 4200);
    EXPECT_EQ(cloned.layout, 2);
    EXPECT_EQ(copy->GetEventType(), drevanEVT_VALUE);
    EXPECT_EQ(copy->GetId(), 0);

    // -2 shows that the argument keeps its sign, and 0x80 that the command byte is read back as
    // 128 and not as a negative number.
    const DrevanCommandReplyWxEvent command(9, -2, 0x80);
    std::unique_ptr<wxEvent> commandCopy(command.Clone());
    const auto& c = dynamic_cast<const DrevanCommandReplyWxEvent&>(*commandCopy);
    EXPECT_EQ(c.GetResult(), 9);
    EXPECT_EQ(c.GetArgument(), -2);
    EXPECT_EQ(c.GetCommandByte(), 0x80);
    // The reply values live in members of their own; the string, int and extra long inherited from
    // the wxWidgets event stay at their defaults.
    EXPECT_TRUE(c.GetString().empty());
    EXPECT_EQ(c.GetInt(), 0);
    EXPECT_EQ(c.GetExtraLong(), 0);

    const DrevanOscilloscopeWxEvent stop(0, DrevanOscilloscopeWxEvent::kStop);
    std::unique_ptr<wxEvent> stopCopy(stop.Clone());
    EXPECT_EQ(dynamic_cast<const DrevanOscilloscopeWxEvent&>(*stopCopy).GetAction(), 2);
    // 0x8000 is the first address that a signed 16-bit number could not hold.
    const DrevanWriteFlashRecordReplyWxEvent flash(0, 0x8000);
    std::unique_ptr<wxEvent> flashCopy(flash.Clone());
    EXPECT_EQ(dynamic_cast<const DrevanWriteFlashRecordReplyWxEvent&>(*flashCopy).GetAddress(), 0x8000u);
    const DrevanSendSetpointReplyWxEvent setpoint(41);
    std::unique_ptr<wxEvent> setpointCopy(setpoint.Clone());
    EXPECT_EQ(dynamic_cast<const DrevanSendSetpointReplyWxEvent&>(*setpointCopy).GetResult(), 41);
    EXPECT_EQ(setpointCopy->GetEventType(), drevanEVT_SEND_SETPOINT_REPLY);
}

TEST(ReplyEventsTest, ParameterSetRepliesStartClearedOrForTheStimulation)
{
    const DrevanParameterSetWxEvent empty;
    EXPECT_EQ(empty.GetMode(), 0);
    // A default-constructed reply holds the same result, 1, that DeviceValue::Clear leaves.
    EXPECT_EQ(empty.GetValue().result, 1);
    // The argument becomes the result, while the native id is fixed at 0xD0000 and the mode stays
    // 0.
    const DrevanParameterSetWxEvent stimulation = DrevanParameterSetWxEvent::ForIOStimulation(4);
    EXPECT_EQ(stimulation.GetMode(), 0);
    EXPECT_EQ(stimulation.GetValue().nativeId, 0xD0000u);
    EXPECT_EQ(stimulation.GetValue().result, 4);
}

TEST(ReplyEventsTest, ConnectInfoAndReceiptHaveClassInformationOfTheirOwn)
{
    const DrevanConnectInfoWxEvent info(3);
    EXPECT_STREQ(info.GetClassInfo()->GetClassName(), L"DrevanConnectInfoWxEvent");
    EXPECT_FALSE(info.GetClassInfo()->IsDynamic()); // no default construction
    EXPECT_TRUE(info.IsKindOf(wxCLASSINFO(wxThreadEvent)));
    const DrevanValueWxEvent value;
    // This class declares no class information, so it reports that of wxThreadEvent. wxWidgets'
    // own type checks therefore cannot tell it from its base; a C++ dynamic_cast can.
    EXPECT_EQ(value.GetClassInfo(), wxCLASSINFO(wxThreadEvent));

    // Only code, id and text are passed. The remaining fields must come from defaults that also
    // survive the clone: a count of 1, and limits spanning the whole range of double so that they
    // exclude no finite value.
    const ChangeParameterReceiptEvent receipt(12, 0x20007, "changed");
    EXPECT_STREQ(receipt.GetClassInfo()->GetClassName(), L"ChangeParameterReceiptEvent");
    std::unique_ptr<wxEvent> copy(receipt.Clone());
    const ChangeParameterReceipt& r = dynamic_cast<const ChangeParameterReceiptEvent&>(*copy).GetReceipt();
    EXPECT_EQ(r.code, 12);
    EXPECT_EQ(r.nativeId, 0x20007u);
    EXPECT_EQ(r.text, "changed");
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.lowerLimit, -DBL_MAX);
    EXPECT_EQ(r.upperLimit, DBL_MAX);
    EXPECT_EQ(r.flag, 0);
}

TEST(ReplyEventsTest, ScopeNotifierPostsItsFourEvents)
{
    // Declared before the notifier, which is given its address, so the target is destroyed after
    // it.
    testsupport::ReplyCollector target;
    OszilliscopeEventNotifier posting(&target);
    DrevanScopeEventNotifier& notifier = posting;
    // Operation, value passed, id and int of the posted event: the link state is not carried.
    struct Row
    {
        void (DrevanScopeEventNotifier::*notify)(int);
        int value;
        int id;
        int posted;
    };
    const Row rows[] = {{&DrevanScopeEventNotifier::NotifyStarted, 4201, 6046, 4201},
                        {&DrevanScopeEventNotifier::NotifyStopped, 0, 6047, 0},
                        {&DrevanScopeEventNotifier::NotifyError, 7, 6048, 7},
                        {&DrevanScopeEventNotifier::NotifyLinkState, 1, 6049, 0}};
    for (const Row& row : rows)
        (notifier.*row.notify)(row.value);
    // Posted events wait in a queue, so they have to be processed before the collector can return
    // them.
    target.Drain();
    const auto events = target.OfType(drevanEVT_SCOPE_NOTIFY);
    // The loop below indexes four events, so a wrong number must end the test here. The comparison
    // by position also checks that they arrive in the order of the calls.
    ASSERT_EQ(events.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[i]->GetId(), rows[i].id);
        EXPECT_EQ(events[i]->GetInt(), rows[i].posted);
    }

    OszilliscopeEventNotifier detached(nullptr);
    detached.NotifyError(7); // posts nothing, and does not fail
}
