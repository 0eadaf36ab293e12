// The manual-control items (PC on/off, PC setpoint, setpoint controller, push button) against
// hand-made objects, and against a document connected to a scripted drive that records the
// commands it is sent.
#include "gui/items/ValueItemFixture.h"

#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "device/protocol/LittleEndian.h"
#include "items/control/ControlItemPCOnOff.h"
#include "items/control/ControlItemPCSetpoint.h"
#include "items/control/ControlItemPushButton.h"
#include "items/control/ControlItemSetpointController.h"

#include "document/app/document/DocumentTestSupport.h"
#include "gui/items/schematic/SchematicFolder.h"
#include "support/WxStringPrinter.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>

#include <mutex>
#include <optional>

namespace
{
constexpr uint32_t kControllerId = 0xD005B;
constexpr uint32_t kStopId = 0xD005C;
constexpr uint32_t kSetpointId = 0xD005D;
constexpr uint32_t kEnableId = 0xD005E;
// The connected tests judge an item by its writes to these two tables. The setpoint table receives
// a percentage as a little-endian 32-bit float.
constexpr uint16_t kSetpointTable = 108;
constexpr uint16_t kRemoteTable = 186;

// Gives the document what the four items read. The three objects with a manual override get
// writeLevel as pwl_wr, while the stop object gets none. Calling it again overwrites the values,
// which the access level test uses to raise the level from 2 to 3.
void AddManualControlObjects(ItemTestDocument& doc, int writeLevel)
{
    for (const uint32_t id : {kControllerId, kSetpointId, kEnableId})
    {
        doc.Set(id, "pwl_wr", MakeLongVariant(writeLevel));
        doc.Set(id, "manual override", wxVariant(false));
    }
    doc.Set(kEnableId, "label", wxVariant("Enable"));
    doc.Set(kEnableId, "value", wxVariant(false));
    for (const uint32_t id : {kControllerId, kSetpointId})
    {
        doc.Set(id, "value", wxVariant(0.0));
        doc.Set(id, "limit_lo", wxVariant(-50.0));
        doc.Set(id, "limit_hi", wxVariant(50.0));
        // Zero for both minimum values means no forbidden band around 0; the write rule test sets
        // its own band of -5 to 5.
        doc.Set(id, "min value neg", wxVariant(0.0));
        doc.Set(id, "min value pos", wxVariant(0.0));
        doc.Set(id, "unit", wxVariant("Hz"));
    }
    doc.Set(kControllerId, "label", wxVariant("Setpoint controller"));
    doc.Set(kControllerId, "spc is started", wxVariant(false));
    doc.Set(kSetpointId, "label", wxVariant("Setpoint"));
    doc.Set(kStopId, "label", wxVariant("Manual control off"));
    doc.Set(kStopId, "value", wxVariant(false));
    // Clears the marks left by this setup, so that a modified property seen later comes from the
    // test's own actions.
    doc.GetParameters().ClearModifiedByIds(nullptr);
}

// Properties that tie an item to one object by its id. Tests of a push button's looks pass 0, as
// they need no object.
PropertyMap Bound(uint32_t id, const char* layout = "left")
{
    PropertyMap map;
    map.SetULong("paramobjid", id);
    map.SetString("layout", layout);
    return map;
}

// A click on the check box as the user gives it.
void Tick(qzx::CheckBox* box, bool value)
{
    // The state is set before the event, as with a real click, where the box has already changed
    // when its handler runs. ProcessEvent is synchronous, so the warning question has been asked
    // and answered by the time Tick returns.
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetInnerCheckBox()->GetId());
    event.SetInt(value ? 1 : 0);
    event.SetEventObject(box->GetInnerCheckBox());
    box->GetInnerCheckBox()->GetEventHandler()->ProcessEvent(event);
}

// Inverts the button and then sends the event by hand, since wxToggleButton::SetValue sends none.
// Used on a pressed button it would release it.
void Toggle(wxToggleButton* button)
{
    button->SetValue(!button->GetValue());
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, button->GetId());
    event.SetInt(button->GetValue() ? 1 : 0);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Enters text as if the user had finished editing. SetValueText tells whether the value changed,
// and that selects which of the two events is sent, so a test can also cover the unchanged path.
// Being a command event, it climbs from the edit field to the item.
void TypeSetpoint(ControlItemSetpointBase* item, const wxString& text)
{
    const bool changed = item->GetEdit()->SetValueText(text);
    wxCommandEvent event(changed ? qzxEVT_TEXTWITHUNIT_CHANGED : qzxEVT_TEXTWITHUNIT_UNCHANGED,
                         ControlItemSetpointBase::kEditId);
    event.SetEventObject(item->GetEdit());
    item->GetEdit()->GetEventHandler()->ProcessEvent(event);
}

// Returns whether a handler consumed the key. False means that the key was skipped or not handled
// and stays free for others, as the test expects of Tab for keyboard navigation.
bool PressSliderKey(ControlItemSetpointBase* item, int keyCode, bool control = false, bool shift = false)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetControlDown(control);
    key.SetShiftDown(shift);
    key.SetEventObject(item->GetSlider());
    return item->GetSlider()->GetEventHandler()->ProcessEvent(key);
}

// The objects get write level 2 against the fixture's access level 5, so the items start enabled
// unless a test changes one of the two. The document has no connected drive: results are read from
// its properties.
class ManualControlItemsTest : public ValueItemFixture
{
protected:
    void SetUp() override
    {
        ValueItemFixture::SetUp();
        AddManualControlObjects(document, 2);
    }
};

// A document connected to a scripted drive; the table writes are recorded.
class ConnectedManualControlTest : public ManualControlItemsTest
{
protected:
    void SetUp() override
    {
        ManualControlItemsTest::SetUp();
        // Installed before OpenDevice, so the first calls of the communication thread already find
        // it. It only listens: nullopt supplies no answer of its own.
        threads.drive->onTable =
            [this](const testsupport::LinkCall& call) -> std::optional<testsupport::ScriptedDrive::Answer>
        {
            // Plain reads are left out, and so is a combined call that reads something back.
            // WR_RD_Table with a read length of 0 counts as a write.
            if (call.op != "RD_Table" && !(call.op == "WR_RD_Table" && call.read != 0))
            {
                // The drive is called from the communication thread while the test thread reads
                // the list in WritesTo, so both take the lock.
                std::lock_guard<std::mutex> hold(m_lock);
                m_writes.push_back(call);
            }
            return std::nullopt;
        };
        ASSERT_TRUE(connected.OpenDevice("serial://COM7"));
        // A fatal failure here skips the test body, but TearDown still runs and closes the device.
        ASSERT_TRUE(documenttest::PumpUntil(
            [&] { return connected.GetState() == InverterDocument::kStateConnected; }));
        AddManualControlObjects(connected, 2);
    }
    void TearDown() override
    {
        // The device is closed first, while the items, the lock and the list of writes used by the
        // drive's handler still exist.
        connected.CloseDevice();
        ManualControlItemsTest::TearDown();
    }

    // Returns copies in the order of arrival, taken under the lock, so a test can index the result
    // while further writes come in.
    std::vector<testsupport::LinkCall> WritesTo(uint16_t table)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        std::vector<testsupport::LinkCall> found;
        for (const testsupport::LinkCall& call : m_writes)
            if (call.table == table)
                found.push_back(call);
        return found;
    }
    // Lets the communication thread run a little, so that a queued command would be written.
    void Settle()
    {
        // A write that must not happen offers no condition to wait for, so a fixed number of
        // rounds gives it the chance to appear. Twenty calls of Pump make sixty rounds of event
        // handling.
        for (int i = 0; i < 20; ++i)
            Pump();
    }

    documenttest::ScriptedDriveThreads threads;
    ItemTestDocument connected;

private:
    std::mutex m_lock;
    std::vector<testsupport::LinkCall> m_writes;
};
} // namespace

TEST_F(ConnectedManualControlTest, DeclinedWarningLeavesTheBoxClearAndSendsNothing)
{
    documenttest::ControlWarningAnswer declined(5101);
    auto* item = Create<ControlItemPCOnOff>("ItemPCOnOff", Bound(kEnableId), &connected);
    ASSERT_NE(nullptr, item);
    Tick(item->GetOverrideCheckBox(), true);
    EXPECT_EQ(1, declined.asked);
    // The box is read after the queued events have run, since the document's notifications arrive
    // through the queue. Settle then gives a wrongly queued command time to reach the drive before
    // the list is checked for emptiness.
    Pump();
    EXPECT_FALSE(item->GetOverrideCheckBox()->GetValue());
    Settle();
    EXPECT_TRUE(WritesTo(kRemoteTable).empty());
}

TEST_F(ConnectedManualControlTest, StartWithTheBoxClearSendsNothingUntilTheBoxIsTicked)
{
    documenttest::ControlWarningAnswer accepted(kControlWarningAccepted);
    auto* item = Create<ControlItemPCOnOff>("ItemPCOnOff", Bound(kEnableId), &connected);
    ASSERT_NE(nullptr, item);
    // The item reports 2 while stopped and 1 once started. The controller item uses the same two
    // values.
    EXPECT_EQ(2, VariantToLong(item->GetValue(), 0));
    // Without the override the start is only stored in the document. The buttons already show the
    // started state, with Start pressed and disabled, yet nothing goes to the drive.
    Toggle(item->GetStartButton());
    EXPECT_TRUE(connected.GetBool(kEnableId, "value", false));
    EXPECT_TRUE(item->GetStartButton()->GetValue());
    EXPECT_FALSE(item->GetStartButton()->IsEnabled());
    EXPECT_FALSE(item->GetStopButton()->GetValue());
    EXPECT_EQ(1, VariantToLong(item->GetValue(), 0));
    Settle();
    EXPECT_TRUE(WritesTo(kRemoteTable).empty());

    // Ticking the box sends the state stored before it, so one write arrives without a further
    // press of Start.
    Tick(item->GetOverrideCheckBox(), true);
    ASSERT_TRUE(documenttest::PumpUntil([&] { return WritesTo(kRemoteTable).size() == 1; }));
    EXPECT_TRUE(item->GetOverrideCheckBox()->GetValue());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ConnectedManualControlTest, SetpointCommandCarriesThePercentageOfTheQuantisedValue)
{
    // Set before the item is created, so its box starts ticked and typing a value sends it without
    // going through the warning.
    connected.Set(kSetpointId, "manual override", wxVariant(true));
    auto* item = Create<ControlItemPCSetpoint>("CtrlItemPCSetpoint", Bound(kSetpointId), &connected);
    ASSERT_NE(nullptr, item);
    TypeSetpoint(item, "12.36");
    ASSERT_TRUE(documenttest::PumpUntil([&] { return WritesTo(kSetpointTable).size() == 1; }));
    // 12.36 is first quantised to 12.4, and 12.4 of the upper limit 50 is 24.8 percent. Sending
    // the typed value unrounded would give 24.72. The document keeps 12.4 in Hz, not the
    // percentage.
    EXPECT_FLOAT_EQ(24.8f, LittleEndian::LoadF32(WritesTo(kSetpointTable)[0].data.data()));
    EXPECT_DOUBLE_EQ(12.4, connected.GetDouble(kSetpointId, "value", 0));
}

TEST_F(ConnectedManualControlTest, ControllerSendsOnlyWithTheBoxSet)
{
    documenttest::ControlWarningAnswer accepted(kControlWarningAccepted);
    auto* item =
        Create<ControlItemSetpointController>("ItemSetpointController", Bound(kControllerId), &connected);
    ASSERT_NE(nullptr, item);
    Toggle(item->GetStartButton());
    EXPECT_TRUE(connected.GetBool(kControllerId, "spc is started", false));
    EXPECT_EQ(1, VariantToLong(item->GetValue(), 0));
    Settle();
    EXPECT_TRUE(WritesTo(kSetpointTable).empty());

    // The tick itself causes the first write. The typed 25 is half of the limit 50 and goes out as
    // 50 percent, and Stop sends 0. Waiting for each count before the next action keeps the writes
    // at indices 0, 1 and 2.
    Tick(item->GetOverrideCheckBox(), true);
    ASSERT_TRUE(documenttest::PumpUntil([&] { return WritesTo(kSetpointTable).size() == 1; }));
    TypeSetpoint(item, "25");
    ASSERT_TRUE(documenttest::PumpUntil([&] { return WritesTo(kSetpointTable).size() == 2; }));
    EXPECT_FLOAT_EQ(50.0f, LittleEndian::LoadF32(WritesTo(kSetpointTable)[1].data.data()));
    Toggle(item->GetStopButton());
    EXPECT_EQ(2, VariantToLong(item->GetValue(), 0));
    ASSERT_TRUE(documenttest::PumpUntil([&] { return WritesTo(kSetpointTable).size() == 3; }));
    EXPECT_FLOAT_EQ(0.0f, LittleEndian::LoadF32(WritesTo(kSetpointTable)[2].data.data()));
}

TEST_F(ManualControlItemsTest, SetpointWriteRuleAndSliderKeys)
{
    // Values between -5 and 5, other than 0, are now not allowed.
    document.Set(kSetpointId, "min value pos", wxVariant(5.0));
    document.Set(kSetpointId, "min value neg", wxVariant(-5.0));
    auto* item = Create<ControlItemPCSetpoint>("CtrlItemPCSetpoint", Bound(kSetpointId), &document);
    ASSERT_NE(nullptr, item);
    // From 0, a typed 2 falls inside the band and is raised to its edge, 5. The page keys then
    // cross the band in one step: down from 5 lands on 0, and up from 0 lands on 5.
    TypeSetpoint(item, "2");
    EXPECT_DOUBLE_EQ(5, document.GetDouble(kSetpointId, "value", 0));
    // The item learns of the new value through a queued notification, so each step pumps before
    // the next key is computed from the held value.
    Pump();
    EXPECT_DOUBLE_EQ(5, item->GetHeldValue());
    EXPECT_TRUE(PressSliderKey(item, WXK_PAGEDOWN));
    // The fallback of 1 differs from the expected 0, so a missing property cannot pass for a
    // written zero.
    EXPECT_DOUBLE_EQ(0, document.GetDouble(kSetpointId, "value", 1));
    Pump();
    EXPECT_TRUE(PressSliderKey(item, WXK_PAGEUP));
    EXPECT_DOUBLE_EQ(5, document.GetDouble(kSetpointId, "value", 0));
    Pump();
    EXPECT_FALSE(PressSliderKey(item, WXK_TAB));
    // With Control and Shift held, End goes straight to the upper limit, 50.
    EXPECT_TRUE(PressSliderKey(item, WXK_END, true, true));
    EXPECT_DOUBLE_EQ(50, document.GetDouble(kSetpointId, "value", 0));
    Pump();

    // The held value is not written again: the document keeps its state unmodified.
    document.GetParameters().ClearModifiedByIds(nullptr);
    TypeSetpoint(item, "50");
    EXPECT_FALSE(document.IsPropertyModified(kSetpointId, "value"));
    // 99 lies above the limit of 50, and the document stays at 50.
    TypeSetpoint(item, "99");
    EXPECT_DOUBLE_EQ(50, document.GetDouble(kSetpointId, "value", 0));

    // A value inside the band from the document centres the slider.
    document.Set(kSetpointId, "value", wxVariant(-2.0));
    item->UpdateFromDocument();
    EXPECT_EQ(0, item->GetSlider()->GetValue());

    // A thumb inside the dead zone writes 0.
    document.Set(kSetpointId, "value", wxVariant(30.0));
    item->UpdateFromDocument();
    wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, ControlItemSetpointBase::kSliderId, item->GetDeadZone() / 2);
    track.SetEventObject(item->GetSlider());
    item->GetSlider()->GetEventHandler()->ProcessEvent(track);
    EXPECT_DOUBLE_EQ(0, document.GetDouble(kSetpointId, "value", 1));
}

TEST_F(ManualControlItemsTest, InvalidLimitsKeepTheSliderCentred)
{
    // With limits of 10 and 50 the range no longer contains 0, and the item treats it as unusable.
    // 30 lies between them, yet the slider stays in the centre, and even a thumb at 9000 writes 0
    // instead of a scaled value.
    document.Set(kSetpointId, "limit_lo", wxVariant(10.0));
    document.Set(kSetpointId, "value", wxVariant(30.0));
    auto* item = Create<ControlItemPCSetpoint>("CtrlItemPCSetpoint", Bound(kSetpointId), &document);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(0, item->GetSlider()->GetValue());
    wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, ControlItemSetpointBase::kSliderId, 9000);
    item->GetSlider()->GetEventHandler()->ProcessEvent(track);
    EXPECT_DOUBLE_EQ(0, document.GetDouble(kSetpointId, "value", 1));
}

TEST_F(ManualControlItemsTest, OneErrorBoxWhileOneIsOpen)
{
    document.SetPort("COM7"); // a device document without a thread: code 4
    auto* item = Create<ControlItemPCOnOff>("ItemPCOnOff", Bound(kEnableId), &document);
    ASSERT_NE(nullptr, item);
    int shown = 0;
    // Takes the messages of this test in place of the fixture's recorder and acts while a box is
    // open. Only the first message sends a nested failure, so the callback cannot recurse without
    // end.
    qzx::MessageRecorder reentrant(
        [&](const qzx::MessageRequest&)
        {
            // A second failure arrives while the first box is open.
            if (++shown == 1)
            {
                wxCommandEvent answer(wxEVT_COMMAND_ENTER, ControlItemPCOnOff::kWriteResultId);
                answer.SetExtraLong(4);
                item->GetEventHandler()->ProcessEvent(answer);
            }
            return wxID_OK;
        });
    wxCommandEvent answer(wxEVT_COMMAND_ENTER, ControlItemPCOnOff::kWriteResultId);
    answer.SetExtraLong(4);
    item->GetEventHandler()->ProcessEvent(answer);
    // Two failures arrived but one box was shown: the nested one is dropped, not kept for later.
    // The next event, after the box has closed, raises the count to 2.
    EXPECT_EQ(1, shown);
    // Once it is closed, the next one shows.
    item->GetEventHandler()->ProcessEvent(answer);
    EXPECT_EQ(2, shown);
}

TEST_F(ManualControlItemsTest, PushButtonPictureTextAndLayout)
{
    SchematicFolder folder;
    PropertyMap picture = Bound(0);
    picture.SetString("bitmap_file", folder.Picture("stop.png", 32, 32));
    auto* withPicture = Create<ControlItemPushButton>("ControlItemPushButton", picture, &document);
    ASSERT_NE(nullptr, withPicture);
    EXPECT_TRUE(dynamic_cast<wxBitmapButton*>(withPicture->GetButton()));
    // The button is two pixels larger than its 32 by 32 picture in each direction.
    EXPECT_EQ(wxSize(34, 34), withPicture->GetButton()->GetSize());

    auto* empty = Create<ControlItemPushButton>("ControlItemPushButton", Bound(0, "sidebar"), nullptr);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ("", empty->GetButton()->GetLabel());
    EXPECT_NE(nullptr, empty->GetColumnSpacer());
    empty->Press(); // no document: nothing

    // A push button does not accept the layout "center". The factory still returns an item, but
    // one that is not OK, and reports one message. The exact count also shows that the two buttons
    // before it were created without a message.
    ControlItem* centre = CreateControlItem("ControlItemPushButton", Bound(0, "center"), &document, panel,
                                            wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    ASSERT_NE(nullptr, centre);
    EXPECT_FALSE(centre->IsOk());
    const auto shown = TakeMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].StartsWith("E99998")) << shown[0];
    EXPECT_TRUE(shown[0].Contains("at line 149")) << shown[0];
    // An item that is not OK was never put in the sizer, but it is still a child of the panel, so
    // it is removed here.
    centre->Destroy();
}

// Ending manual control is the stop object's device write.
TEST_F(ConnectedManualControlTest, StopButtonClearsTheThreeCheckBoxes)
{
    // Set before the items exist, so that the three boxes start ticked and their clearing can be
    // seen.
    for (const uint32_t id : {kControllerId, kSetpointId, kEnableId})
        connected.Set(id, "manual override", wxVariant(true));
    auto* onOff = Create<ControlItemPCOnOff>("ItemPCOnOff", Bound(kEnableId), &connected);
    auto* setpoint = Create<ControlItemPCSetpoint>("CtrlItemPCSetpoint", Bound(kSetpointId), &connected);
    auto* controller =
        Create<ControlItemSetpointController>("ItemSetpointController", Bound(kControllerId), &connected);
    auto* stop = Create<ControlItemPushButton>("ControlItemPushButton", Bound(kStopId), &connected);
    ASSERT_TRUE(onOff && setpoint && controller && stop);
    for (qzx::CheckBox* box :
         {onOff->GetOverrideCheckBox(), setpoint->GetOverrideCheckBox(), controller->GetOverrideCheckBox()})
        EXPECT_TRUE(box->GetValue());
    wxCommandEvent click(wxEVT_BUTTON, ControlItemPushButton::kButtonId);
    stop->GetButton()->GetEventHandler()->ProcessEvent(click);
    // The click changes the document, and the boxes follow once the queued notifications have been
    // handled.
    Pump();
    for (qzx::CheckBox* box :
         {onOff->GetOverrideCheckBox(), setpoint->GetOverrideCheckBox(), controller->GetOverrideCheckBox()})
        EXPECT_FALSE(box->GetValue());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ManualControlItemsTest, AccessLevelBelowTheObjectsDisablesManualControlButNotItsEnd)
{
    services.accessLevel = 2;
    // The objects now ask for level 3 while the user has 2, so the three items with an override
    // are locked. Stop must stay usable, so that manual control can be ended at a level that could
    // not start it.
    AddManualControlObjects(document, 3);
    auto* onOff = Create<ControlItemPCOnOff>("ItemPCOnOff", Bound(kEnableId), &document);
    auto* controller =
        Create<ControlItemSetpointController>("ItemSetpointController", Bound(kControllerId), &document);
    auto* stop = Create<ControlItemPushButton>("ControlItemPushButton", Bound(kStopId), &document);
    // The contrast to the stop button: an ordinary object with write level 3 leaves its push
    // button disabled, so the exception does not hold for push buttons in general.
    document.Set(0x30010, "value", wxVariant(false));
    document.Set(0x30010, "pwl_wr", MakeLongVariant(3));
    auto* other = Create<ControlItemPushButton>("ControlItemPushButton", Bound(0x30010), &document);
    ASSERT_TRUE(onOff && controller && stop && other);
    EXPECT_FALSE(onOff->GetOverrideCheckBox()->GetInnerCheckBox()->IsEnabled());
    EXPECT_FALSE(onOff->GetStartButton()->IsEnabled());
    EXPECT_FALSE(onOff->GetStopButton()->IsEnabled());
    EXPECT_FALSE(controller->GetOverrideCheckBox()->GetInnerCheckBox()->IsEnabled());
    EXPECT_FALSE(controller->GetSlider()->IsEnabled());
    EXPECT_FALSE(controller->GetEdit()->IsEnabled());
    EXPECT_FALSE(controller->GetStartButton()->IsEnabled());
    EXPECT_TRUE(stop->GetButton()->IsEnabled());
    EXPECT_FALSE(other->GetButton()->IsEnabled());
}

// Puts the four items in one column, with the setpoint in the sidebar layout. It checks only that
// a shot could be taken and saved.
TEST_F(ManualControlItemsTest, ItemsOnScreen)
{
    Create<ControlItemSetpointController>("ItemSetpointController", Bound(kControllerId), &document);
    Create<ControlItemPCSetpoint>("CtrlItemPCSetpoint", Bound(kSetpointId, "sidebar"), &document);
    Create<ControlItemPCOnOff>("ItemPCOnOff", Bound(kEnableId), &document);
    Create<ControlItemPushButton>("ControlItemPushButton", Bound(kStopId), &document);
    frame->SetSize(520, 480);
    panel->Layout();
    Pump();
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "manual-control-items"));
}
