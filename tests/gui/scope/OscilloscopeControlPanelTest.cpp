// The oscilloscope control panels over a device document: defaults, stored settings, signals,
// the state table of the start button, result messages and the spins.
#include "scope/OscilloscopeControlPanelOffline.h"
#include "scope/OscilloscopeControlPanelOnline.h"

#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "common.wx/gui/widgets/SpinButton.h"
#include "common/ScopeRawData.h"
#include "device/events/OszilliscopeEventNotifier.h"
#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "support/ScopeTestRecording.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{
// Checks the live scope control panel and the one for recordings over a test document with three
// signals, comparing widgets, scope data and stored settings. The live panel reads its settings
// from the app config when built and writes them when destroyed, so tests write keys before
// MakeOnline and read them after DestroyPanel. The scope data lives in the document and outlasts a
// panel, so a test that builds a second one resets it by hand. The panel's timer is stopped; a
// test that changes the state calls OnTimerTick to make the panel follow.
constexpr uint32_t kFrequency = 0x60068;
constexpr uint32_t kCurrent = 0x6004B;
constexpr uint32_t kSpeed = 0x60049;
const wxString kGroup = wxS("/LastRun/WndOscilloscopeControlPanelOnline");

class OscilloscopePanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The config is named after the running test, so tests do not share settings, and
        // DeleteAll drops what an earlier run of the same test left.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        frame = new wxFrame(nullptr, wxID_ANY, "scope", FreshFramePosition(), wxSize(400, 900));
        document = std::make_unique<ItemTestDocument>();
        // The port makes this a document of a connected device; the test of the offline panel
        // clears it again.
        document->SetPort("COM9");
        AddSignal(kFrequency, "Frequency", "Hz", 1);
        AddSignal(kCurrent, "Current", "A", 2);
        AddSignal(kSpeed, "Speed", "rpm", 3);
    }
    void TearDown() override
    {
        if (panel)
            panel->Destroy();
        frame->Destroy();
        // A frame is not deleted by Destroy itself but later from the event loop. The yields let
        // that happen while the document still exists.
        for (int i = 0; i < 3; ++i)
            wxYield();
        document.reset();
        // Set(nullptr) hands back the current config, which the caller then owns. This comes after
        // the windows are gone, because a panel writes its settings while it is destroyed.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }

    void AddSignal(uint32_t id, const wxString& label, const wxString& unit, long groupIndex)
    {
        document->Set(id, "label", label);
        document->Set(id, "unit", unit);
        document->Set(id, "group_index", groupIndex);
    }
    // Tests call this again and again and rely on getting the same scope data that the panel was
    // built on.
    ScopeDisplayData* Scope() { return document->GetScope(4, 393216); }
    OscilloscopeControlPanelOnline* MakeOnline()
    {
        auto* online = new OscilloscopeControlPanelOnline(frame, "OscilloscopeControlPanelOnline", Scope(),
                                                          document.get());
        online->GetTimer().Stop(); // the tests tick it themselves
        online->Show();
        panel = online;
        frame->Layout();
        return online;
    }
    void DestroyPanel()
    {
        // A plain delete runs the destructor at once, so the settings are in the config when this
        // returns. The pointer is cleared so that TearDown does not destroy the panel a second
        // time.
        delete panel;
        panel = nullptr;
    }
    // The signal a row's choice selects, 0 for "Off".
    uint32_t Selected(OscilloscopeControlPanelOnline& online, int slot)
    {
        // The choice holds an index into the signal list, not a signal id. With the fixture's
        // signals, index 2 is Speed and the last index, 3, is "Off".
        const int32_t index = online.GetChannelRows()[size_t(slot)].signal->GetValue();
        return online.GetSignalList()[size_t(index)].id;
    }
    wxConfigBase& Config() { return *wxConfigBase::Get(); }

    wxFrame* frame = nullptr;
    // The current panel, online or offline, or null; the frame is its parent.
    wxWindow* panel = nullptr;
    std::unique_ptr<ItemTestDocument> document;
    qzx::MessageRecorder messages;
};

TEST_F(OscilloscopePanelTest, EmptySettingsShowTheDefaults)
{
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    online.OnTimerTick();
    const auto& list = online.GetSignalList();
    // Three signals and the "Off" entry, which comes last and has the id 0.
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ(0u, list.back().id);
    EXPECT_EQ("Off", list.back().label);
    EXPECT_EQ(kFrequency, Selected(online, 0));
    EXPECT_EQ(kCurrent, Selected(online, 1));
    EXPECT_EQ(0u, Selected(online, 2));
    EXPECT_EQ(0u, Selected(online, 3));
    EXPECT_EQ(10.0, online.GetChannelRows()[0].scale->GetValue());
    EXPECT_EQ("Hz/div", online.GetChannelRows()[0].scale->GetUnit());
    EXPECT_EQ(2.0, online.GetChannelRows()[1].scale->GetValue());
    EXPECT_FALSE(online.GetChannelRows()[2].scale->IsEnabled());
    EXPECT_EQ(60.0, online.GetDurationCtrl()->GetValue());
    EXPECT_EQ("s", online.GetDurationCtrl()->GetUnit());
    EXPECT_EQ(0.02, online.GetIntervalCtrl()->GetValue());
    // 60 s at 0.02 s make 3000 intervals, and the sample at the start makes it 3001. The leading
    // blank is part of the label.
    EXPECT_EQ(" 3001 Samples", online.GetSamplesText()->GetLabel());
    // Slots that are "Off" do not count as valid, which leaves the first two.
    EXPECT_EQ(2u, Scope()->GetValidChannelCount());
    EXPECT_EQ("10 Hz/div", Scope()->GetChannelInfo(0).GetPerDiv());
    EXPECT_TRUE(online.GetStartButton()->IsEnabled());
    EXPECT_EQ("&Start", online.GetStartButton()->GetLabel());
    EXPECT_TRUE(online.GetRollModeBox()->GetValue());
    EXPECT_TRUE(online.GetStopOnErrorBox()->GetValue());
    EXPECT_TRUE(online.GetAutoScaleBox()->GetValue());
    EXPECT_TRUE(messages.Messages().empty());

    ShowOnScreen(frame);
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "OscilloscopeControlPanelOnline.png"));
}

TEST_F(OscilloscopePanelTest, StoredSettingsAreReadForTheRowsThereAreAndUnknownSignalsGoOff)
{
    // Eight channels are stored, but the panel has four rows, so the entry for slot 5 must be
    // passed over without a message.
    Config().Write(kGroup + "/NumberOfChannels", 8L);
    Config().Write(kGroup + "/ParameterId0", long(kSpeed));
    Config().Write(kGroup + "/Scale0", 500.0);
    Config().Write(kGroup + "/ParameterId1", 0x61234L); // not offered by the drive
    Config().Write(kGroup + "/ParameterId3", long(kCurrent));
    Config().Write(kGroup + "/ParameterId5", long(kCurrent)); // no row 5
    Config().Write(kGroup + "/DurationValue", 5.0);
    Config().Write(kGroup + "/DurationUnit", "min");
    Config().Write(kGroup + "/SampleRate", 0.1);
    Config().Write(kGroup + "/RollMode", false);
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    EXPECT_EQ(kSpeed, Selected(online, 0));
    EXPECT_EQ(500.0, online.GetChannelRows()[0].scale->GetValue());
    // A stored id that is not in the signal list turns the row off instead of falling back to the
    // default signal.
    EXPECT_EQ(0u, Selected(online, 1));
    EXPECT_EQ(0u, Selected(online, 2));
    EXPECT_EQ(kCurrent, Selected(online, 3));
    // Slots 0 and 3 are left with a signal.
    EXPECT_EQ(2u, Scope()->GetValidChannelCount());
    // The stored 5 min are 300 s.
    EXPECT_EQ(300.0, online.GetDurationSeconds());
    EXPECT_FALSE(online.GetRollModeBox()->GetValue());
    EXPECT_FALSE(Scope()->GetRolling());
    EXPECT_TRUE(messages.Messages().empty());
}

// Each damaged entry must give way to a usable value: nothing that is not finite, zero or negative
// may reach the time axis or the channel scale.
TEST_F(OscilloscopePanelTest, DamagedStoredTimeSettingsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Config().Write(kGroup + "/TimeValue", nan);
    Config().Write(kGroup + "/TimeUnit", "s/div");
    // 9 days are 777600 s, above the limit of 345600 s, so the entry is refused as a whole and the
    // default of 60 s stays.
    Config().Write(kGroup + "/DurationValue", 9.0);
    Config().Write(kGroup + "/DurationUnit", "d"); // past 4 days
    Config().Write(kGroup + "/SampleRate", 0.0);
    Config().Write(kGroup + "/Scale0", -3.0);
    // The product overflows a double and becomes infinity.
    Config().Write(kGroup + "/Position0", 1e300 * 1e300);
    Config().Write(kGroup + "/NumberOfChannels", 1L);
    // Slot 0 gets a real signal so that its damaged scale and position are applied to a channel in
    // use.
    Config().Write(kGroup + "/ParameterId0", long(kFrequency));
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    EXPECT_TRUE(std::isfinite(online.GetTimeScaleCtrl()->GetValue()));
    EXPECT_TRUE(std::isfinite(Scope()->GetTimePerDiv()));
    EXPECT_GE(Scope()->GetTimePerDiv(), 0.1);
    EXPECT_EQ(60.0, online.GetDurationSeconds());
    // An interval of 0 would give no finite number of samples, so the default is kept.
    EXPECT_EQ(0.02, online.GetSampleIntervalSeconds());
    EXPECT_GT(Scope()->GetPerDiv(0), 0.0);
    EXPECT_TRUE(std::isfinite(Scope()->GetYOffset(0)));
}

TEST_F(OscilloscopePanelTest, StartNeedsOneSignal)
{
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    online.OnTimerTick();
    // The id 0 switches a slot off, here also the two that start with a default signal.
    for (int slot = 0; slot < 4; ++slot)
        online.AssignSignal(slot, 0);
    EXPECT_EQ(0u, Scope()->GetValidChannelCount());
    EXPECT_FALSE(online.GetStartButton()->IsEnabled());
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(online.GetChannelRows()[size_t(slot)].scale->IsEnabled()) << slot;

    // As the popup reports a choice: the index of the signal in the list.
    wxCommandEvent chosen(qzxEVT_CHOICECTRL_CHANGED, online.GetChannelRows()[2].signalId);
    chosen.SetInt(2); // Speed
    // The event goes to the parent of the choice control, as a command event would travel, and its
    // id tells the handler which row was changed.
    online.GetChannelRows()[2].signal->GetParent()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(kSpeed, Selected(online, 2));
    EXPECT_EQ(int32_t(kSpeed), Scope()->GetChannelId(2));
    // No tick is made in between: the choice itself enables the button again.
    EXPECT_TRUE(online.GetStartButton()->IsEnabled());
    EXPECT_TRUE(online.GetChannelRows()[2].scale->IsEnabled());
    EXPECT_EQ("rpm/div", online.GetChannelRows()[2].scale->GetUnit());
    EXPECT_EQ("Speed", Scope()->GetChannelInfo(2).GetName());
}

TEST_F(OscilloscopePanelTest, AssignSignalTakesThePhysicalConversion)
{
    // The conversion is set before the signal is assigned, since AssignSignal copies it from the
    // document into the raw data of the slot.
    document->Set(kSpeed, "phys slop", 0.25);
    document->Set(kSpeed, "phys yintercept", -3.0);
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    online.AssignSignal(2, kSpeed);
    EXPECT_EQ(0.25, Scope()->GetRawData().GetScale(2));
    EXPECT_EQ(-3.0, Scope()->GetRawData().GetOffset(2));
    // The panel's own scale is the value per division, not the slope.
    online.SetChannelScale(2, 20);
    EXPECT_EQ(20.0, Scope()->GetPerDiv(2));
    EXPECT_EQ(0.25, Scope()->GetRawData().GetScale(2));
}

// The box for the virtual output exists only if the document has that datum when the panel is
// built, and its setting is stored only if the box exists.
TEST_F(OscilloscopePanelTest, VirtualOutputBoxOnlyWithItsDatum)
{
    {
        OscilloscopeControlPanelOnline& online = *MakeOnline();
        EXPECT_EQ(nullptr, online.GetStopOnVirtualOutputBox());
        DestroyPanel();
        // StopOnError shows that the settings were written at all, so the missing key in the next
        // check means it was left out.
        EXPECT_TRUE(Config().Exists(kGroup + "/StopOnError"));
        EXPECT_FALSE(Config().Exists(kGroup + "/StopOnVirtualOutput"));
    }
    // Set before the second panel is built, which then finds the datum and makes the box.
    document->Set(0x80005, "label", "Virtual output");
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    ASSERT_NE(nullptr, online.GetStopOnVirtualOutputBox());
    EXPECT_EQ("    Stop on v.output", online.GetStopOnVirtualOutputBox()->GetLabel());
    EXPECT_FALSE(online.GetStopOnVirtualOutputBox()->GetValue());
    DestroyPanel();
    EXPECT_TRUE(Config().Exists(kGroup + "/StopOnVirtualOutput"));
}

TEST_F(OscilloscopePanelTest, RollModeBoxSnapsBackWhileSamplesAreHeld)
{
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    // One value for each valid channel; the defaults give two.
    std::vector<double> values(2, 1.0);
    Scope()->GetRawData().AddRecord(values);
    Scope()->Update();
    ASSERT_NE(0u, Scope()->GetRawData().GetStoredCount());
    const bool before = online.GetRollModeBox()->GetValue();
    // SetValue changes the box without sending an event, so the click event is sent by hand below,
    // with the new state as its integer.
    online.GetRollModeBox()->SetValue(!before);
    wxCommandEvent click(wxEVT_CHECKBOX, OscilloscopeControlPanelOnline::ID_ROLL_MODE);
    click.SetInt(!before);
    click.SetEventObject(online.GetRollModeBox());
    online.GetRollModeBox()->GetEventHandler()->ProcessEvent(click);
    // While samples are stored the handler refuses the change: it puts the box back and leaves the
    // rolling flag of the scope alone.
    EXPECT_EQ(before, online.GetRollModeBox()->GetValue());
    EXPECT_EQ(before, Scope()->GetRolling());
}

// Takes the panel through the states of a recording and back to the first, one tick each, then to
// a state the panel does not know.
TEST_F(OscilloscopePanelTest, TimerWalksTheStateTable)
{
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    struct Row
    {
        int state;
        const char* label;
        const char* tip;
        // Whether the controls that define a recording are enabled: duration, signal choice and
        // roll mode.
        bool acquisition;
        // Whether the time scale can be changed, which is the case as soon as a recording has been
        // started.
        bool time;
        // What a press of the button would do: 1 starts, 2 stops, 3 resets, and 0 belongs to an
        // unknown state.
        int mode;
    };
    // States 2 and 3 look the same to the user. State 1 comes again at the end to show that the
    // controls locked in between are released.
    const Row rows[] = {
        {1, "&Start", "Start sampling channels with current settings", true, false, 1},
        {2, "&Stop", "Stop sampling\nKeep acquired samples in memory", false, true, 2},
        {3, "&Stop", "Stop sampling\nKeep acquired samples in memory", false, true, 2},
        {4, "&Reset", "Clear acquisition memory and allow for new start", false, true, 3},
        {1, "&Start", "Start sampling channels with current settings", true, false, 1},
    };
    for (const Row& row : rows)
    {
        Scope()->SetState(ScopeDisplayData::State(row.state));
        online.OnTimerTick();
        SCOPED_TRACE(row.state);
        EXPECT_EQ(row.label, online.GetStartButton()->GetLabel());
        ASSERT_NE(nullptr, online.GetStartButton()->GetToolTip());
        EXPECT_EQ(row.tip, online.GetStartButton()->GetToolTip()->GetTip());
        EXPECT_TRUE(online.GetStartButton()->IsEnabled());
        EXPECT_EQ(row.acquisition, online.GetDurationCtrl()->IsEnabled());
        EXPECT_EQ(row.acquisition, online.GetChannelRows()[0].signal->IsEnabled());
        EXPECT_EQ(row.acquisition, online.GetRollModeBox()->IsEnabled());
        EXPECT_EQ(row.time, online.GetTimeScaleCtrl()->IsEnabled());
        EXPECT_TRUE(online.GetAutoScaleBox()->IsEnabled());
        EXPECT_EQ(row.mode, online.GetButtonMode());
        const wxString samplesTip = online.GetSamplesText()->GetToolTipText();
        // Before the start the number is worked out from duration and interval; afterwards it is
        // the number of samples taken, and the tip changes with it.
        EXPECT_EQ(row.state == 1
                      ? "Number of samples calculated from\nsampling duration and sampling interval"
                      : "Number of samples actually sampled",
                  samplesTip);
    }
    EXPECT_TRUE(messages.Messages().empty());

    // No enumerator is expected for 7. The panel must report the value once and leave the button
    // empty and disabled, so that it cannot act on a state it does not know.
    Scope()->SetState(ScopeDisplayData::State(7));
    online.OnTimerTick();
    const auto shown = messages.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].message.Contains("E99998")) << shown[0].message;
    EXPECT_TRUE(shown[0].message.Contains("value=7")) << shown[0].message;
    EXPECT_TRUE(shown[0].message.Contains("src\\OscilloscopeControlPanelOnline")) << shown[0].message;
    EXPECT_TRUE(shown[0].message.Contains("986")) << shown[0].message;
    EXPECT_EQ("", online.GetStartButton()->GetLabel());
    EXPECT_FALSE(online.GetStartButton()->IsEnabled());
    EXPECT_EQ(0, online.GetButtonMode());
    online.OnTimerTick(); // the same state again shows nothing
    EXPECT_TRUE(messages.Messages().empty());
}

// What the button offers after a stop depends on the samples held: with none there is nothing to
// reset and it returns to Start, with one it must offer Reset.
TEST_F(OscilloscopePanelTest, StopBeforeTheFirstSampleReturnsToStart)
{
    struct Case
    {
        int samples;
        const char* label;
    };
    for (const Case& test : {Case{0, "&Start"}, Case{1, "&Reset"}})
    {
        OscilloscopeControlPanelOnline& online = *MakeOnline();
        // The second pass reads the settings the first panel wrote, so the signal is assigned
        // explicitly to have a valid channel either way.
        online.AssignSignal(0, kFrequency);
        ScopeDisplayData& scope = *Scope();
        scope.SetState(ScopeDisplayData::State::kSampling);
        online.OnTimerTick();
        ASSERT_EQ(wxString("&Stop"), online.GetStartButton()->GetLabel());
        for (int i = 0; i < test.samples; ++i)
        {
            // The record needs a value for each valid channel, so its size is taken from the raw
            // data.
            std::vector<double> values(scope.GetRawData().GetValidChannelCount(), 50.0);
            ASSERT_TRUE(scope.GetRawData().AddRecord(values));
        }
        // The drive confirms the user's stop.
        wxThreadEvent stopped(drevanEVT_SCOPE_NOTIFY, InverterDocument::ID_SCOPE_STOPPED);
        stopped.SetInt(0);
        document->ProcessEvent(stopped);
        // The tick brings the button in line with the state that the stop event left.
        online.OnTimerTick();
        SCOPED_TRACE(test.samples);
        EXPECT_EQ(wxString(test.label), online.GetStartButton()->GetLabel());
        // Events still in the queue are handled while the panel they may be meant for exists.
        wxYield();
        DestroyPanel();
        // The scope data outlasts the panel, so the next case needs it idle and empty again.
        scope.SetState(ScopeDisplayData::State::kIdle);
        scope.GetRawData().Clear();
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(OscilloscopePanelTest, ResultNotificationsAskOnceAndDropWhileOpen)
{
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    // The state decides the buttons of the result box: while sampling the user can abort or
    // ignore, when idle there is only Ok.
    Scope()->SetState(ScopeDisplayData::State::kSampling);
    online.OnTimerTick();
    // The callback runs while the first box counts as open, which makes the nested ShowResult(6)
    // arrive at just that moment. Its return value is the user's answer.
    qzx::MessageRecorder recorder(
        [&](const qzx::MessageRequest&)
        {
            // Another code while this box is open is dropped.
            EXPECT_TRUE(OscilloscopeControlPanelOnline::IsResultOpen());
            online.ShowResult(6);
            return int(wxID_IGNORE);
        });
    wxCommandEvent notice(wxEVT_COMMAND_ENTER, OscilloscopeControlPanelOnline::ID_SCOPE_NOTIFICATION);
    // The result code travels in the event's extra long.
    notice.SetExtraLong(5);
    online.GetEventHandler()->ProcessEvent(notice);
    auto shown = recorder.Take();
    // One message, not two: code 6 was dropped, not kept for later.
    ASSERT_EQ(1u, shown.size());
    // The mask leaves the button bits, so other bits of the style do not matter.
    EXPECT_EQ(MSG_ABORT | MSG_IGNORE, shown[0].style & MSG_BUTTON_MASK);
    EXPECT_TRUE(shown[0].message.StartsWith("E")) << shown[0].message;
    EXPECT_TRUE(shown[0].message.Contains("Oscilloscope:")) << shown[0].message;
    EXPECT_FALSE(OscilloscopeControlPanelOnline::IsResultOpen());

    // A code that was shown last is not shown again, even though its box is closed.
    online.GetEventHandler()->ProcessEvent(notice); // the same code again
    EXPECT_TRUE(recorder.Take().empty());

    // Idle: only Ok.
    Scope()->SetState(ScopeDisplayData::State::kIdle);
    // A new code is used here, because repeating 5 would show nothing whatever the state.
    online.ShowResult(7);
    shown = recorder.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(MSG_OK, shown[0].style & MSG_BUTTON_MASK);
}

TEST_F(OscilloscopePanelTest, AStartTheDocumentCannotQueueIsShownOnceAndKeepsTheState)
{
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    online.OnTimerTick();
    ASSERT_EQ(1, online.GetButtonMode());
    online.StartStop(); // no communication thread
    auto shown = messages.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(ScopeDisplayData::State::kIdle, Scope()->GetState());
    // The failed start leaves the state idle, but the scope data holds the panel's duration and
    // interval all the same.
    EXPECT_EQ(60.0, Scope()->GetWindow());
    EXPECT_EQ(0.02, Scope()->GetSampleInterval());
}

// Changes a panel's settings, destroys it and checks that a second panel comes up with the same
// ones.
TEST_F(OscilloscopePanelTest, SettingsWrittenOnDestructionReadBack)
{
    {
        OscilloscopeControlPanelOnline& online = *MakeOnline();
        online.AssignSignal(0, kSpeed);
        online.AssignSignal(1, 0);
        online.AssignSignal(3, kCurrent);
        online.SetChannelScale(3, 50);
        online.SetChannelPosition(-2.5, 3);
        online.SetDurationStep(7);                                         // 5 min
        online.StepSpin(OscilloscopeControlPanel::ID_INTERVAL_SPIN, true); // 0.05 s
        online.SetStopOnError(false);
        online.SetAutoScale(false);
        DestroyPanel();
    }
    // The scope data still holds the channels of the first panel. Emptying it leaves the config as
    // the source of what the second panel shows.
    Scope()->ClearData();
    for (uint32_t slot = 0; slot < 4; ++slot)
        Scope()->SetChannelId(slot, 0);
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    EXPECT_EQ(kSpeed, Selected(online, 0));
    EXPECT_EQ(0u, Selected(online, 1));
    EXPECT_EQ(kCurrent, Selected(online, 3));
    EXPECT_EQ(50.0, online.GetChannelRows()[3].scale->GetValue());
    EXPECT_EQ(-2.5, online.GetChannelRows()[3].position->GetValue());
    EXPECT_EQ(300.0, online.GetDurationSeconds());
    EXPECT_DOUBLE_EQ(0.05, online.GetSampleIntervalSeconds());
    EXPECT_FALSE(online.GetStopOnErrorBox()->GetValue());
    EXPECT_FALSE(online.GetAutoScaleBox()->GetValue());
    // 300 s at 0.05 s make 6000 intervals and so 6001 samples.
    EXPECT_EQ(" 6001 Samples", online.GetSamplesText()->GetLabel());
}

// A slot that is off has empty fields, and these must not end up in the config as numbers. The
// second half shows that entries of that kind already stored do no harm and are cleared up.
TEST_F(OscilloscopePanelTest, SlotsWithoutASignalStoreNoScaleOrPositionAndANanStoredIsNone)
{
    MakeOnline(); // slots 2 and 3 are off: their fields are empty
    DestroyPanel();
    for (const char* key : {"/Scale2", "/Position2", "/Scale3", "/Position3"})
        EXPECT_FALSE(Config().HasEntry(kGroup + key)) << key;
    for (const char* key : {"/Scale0", "/Position0", "/Scale1", "/Position1"})
        EXPECT_TRUE(Config().HasEntry(kGroup + key)) << key;

    // What an earlier run stored for them: a slot given a signal takes its first scale and position.
    for (const char* key : {"/Scale2", "/Position2", "/Scale3", "/Position3"})
        Config().Write(kGroup + key, "nan");
    Config().Write(kGroup + "/ParameterId2", long(kSpeed));
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    EXPECT_EQ(kSpeed, Selected(online, 2));
    // Instead of the stored text, the slot gets the scale 1 and the position 0.
    EXPECT_EQ(1.0, online.GetChannelRows()[2].scale->GetValue());
    EXPECT_EQ(0.0, online.GetChannelRows()[2].position->GetValue());
    EXPECT_EQ(1.0, Scope()->GetPerDiv(2));
    EXPECT_EQ("1 rpm/div", Scope()->GetChannelInfo(2).GetPerDiv());
    EXPECT_EQ(0u, Selected(online, 3));
    EXPECT_FALSE(online.GetChannelRows()[3].scale->IsEnabled());
    EXPECT_TRUE(messages.Messages().empty());
    DestroyPanel();
    double scale = 0;
    EXPECT_TRUE(Config().Read(kGroup + "/Scale2", &scale));
    EXPECT_EQ(scale, 1.0);
    // Slot 3 is still off, so destroying the panel removes its old entries rather than leaving
    // them in place; slot 2 now stores its real scale.
    EXPECT_FALSE(Config().HasEntry(kGroup + "/Scale3"));
    EXPECT_FALSE(Config().HasEntry(kGroup + "/Position3"));
}

// Holding a direction for 120 clicks must change the scale on each of them, so the spin button may
// not run into the end of its own range on the way.
TEST_F(OscilloscopePanelTest, SpinsStepOnEveryClick)
{
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    ShowOnScreen(frame);
    online.AssignSignal(2, kSpeed);
    // A click as the toolkit reports it: the value moves by one, then the event follows; at the
    // limit the toolkit would report nothing.
    const auto click = [&](qzx::SpinButton* spin, bool up)
    {
        const int value = spin->GetValue() + (up ? 1 : -1);
        // At its limit the toolkit sends no event, so none is sent here and the click counts as
        // having had no effect.
        if (value > spin->GetMax() || value < spin->GetMin())
            return false;
        spin->SetValue(value);
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->GetEventHandler()->ProcessEvent(event);
        wxYield();
        return true;
    };
    for (bool up : {true, false})
    {
        qzx::SpinButton* spin = online.GetChannelRows()[2].scaleSpin;
        int steps = 0;
        for (int n = 0; n < 120; ++n)
        {
            const double before = online.GetChannelRows()[2].scale->GetValue();
            // A step counts if the spin could move and the scale really changed.
            if (click(spin, up) && online.GetChannelRows()[2].scale->GetValue() != before)
                ++steps;
        }
        EXPECT_EQ(120, steps) << up;
    }
    qzx::SpinButton* position = online.GetChannelRows()[2].positionSpin;
    // Here it is enough that the spin button still reports each click; the position itself stops
    // at -5, as checked below.
    for (int n = 0; n < 120; ++n)
        EXPECT_TRUE(click(position, false)) << n;
    EXPECT_EQ(-5.0, online.GetChannelRows()[2].position->GetValue());
}

// A scale typed and confirmed with Return, and a Return more (a typist's for the next field), on a
// desktop: the focus moves on from value field to value field, never onto the spin buttons, whose
// "-" the toolkit pressed for the key, and the scale stays as typed.
TEST_F(OscilloscopePanelTest, ReturnAfterAScaleMovesOnPastItsSpin)
{
    testsupport::WindowManagerProcess desktop;
    ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    ShowOnScreen(frame);
    online.AssignSignal(2, kSpeed);
    const auto& row = online.GetChannelRows()[2];
    // The spin's value before a key is pressed. It must be the same afterwards, because a key that
    // reached the button would have stepped it.
    const int middle = row.scaleSpin->GetValue();
    for (const int end : {WXK_RETURN, WXK_NUMPAD_ENTER})
    {
        SCOPED_TRACE(end == WXK_RETURN ? "Return" : "keypad Enter");
        // Each pass types another number, so the second cannot succeed on the scale left by the
        // first.
        const char* typed = end == WXK_RETURN ? "500" : "2000";
        row.scale->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasRealFocus(row.scale); }));
        // The closing key is sent twice: the first confirms the scale and moves to the position,
        // the second moves on from there.
        PressRealKeysPaced(row.scale, KeysOf(typed, {end, end}), 10);
        const auto onTheFieldAfterThePosition = [&]
        {
            wxWindow* focus = wxWindow::FindFocus();
            // After both keys the focus must have passed the scale and the position. A spin button
            // is no value field, so stopping on one fails too.
            return qzx::IsValueField(focus) && focus != row.scale && focus != row.position;
        };
        EXPECT_TRUE(WaitFor(
            [&] { return row.scale->GetValue() == std::stod(typed) && onTheFieldAfterThePosition(); }))
            << "the scale is " << row.scale->GetValue();
        EXPECT_EQ(row.scaleSpin->GetValue(), middle);
    }
}

// Return and the keypad's Enter on the oscilloscope's check boxes, on a desktop: Roll mode, Stop on
// error, Auto scaling and a channel's box keep their state; the focus goes on to a value field.
TEST_F(OscilloscopePanelTest, ReturnAndKeypadEnterTickNoCheckBox)
{
    testsupport::WindowManagerProcess desktop;
    ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    OscilloscopeControlPanelOnline& online = *MakeOnline();
    ShowOnScreen(frame);
    const struct
    {
        const char* name;
        wxCheckBox* box;
    } boxes[] = {
        {"Roll mode", online.GetRollModeBox()},
        {"Stop on error", online.GetStopOnErrorBox()},
        {"Auto scaling", online.GetAutoScaleBox()},
        {"the first channel", online.GetChannelRows()[0].show->GetInnerCheckBox()},
    };
    // Counts the check box events, which would also reveal a box that was ticked and unticked
    // again and so ends in its old state.
    EventCounter ticks({wxEVT_CHECKBOX});
    for (const auto& entry : boxes)
        for (const int key : {WXK_RETURN, WXK_NUMPAD_ENTER})
        {
            SCOPED_TRACE(std::string(entry.name) + (key == WXK_RETURN ? ", Return" : ", keypad Enter"));
            wxCheckBox* box = entry.box;
            ASSERT_TRUE(box && box->IsEnabled());
            box->SetFocus();
            ASSERT_TRUE(WaitFor([box] { return HasRealFocus(box); }));
            const bool before = box->GetValue();
            PressRealKey(box, key);
            // Waiting for the focus to move on makes sure the key has been handled before the box
            // is looked at.
            EXPECT_TRUE(WaitFor([] { return qzx::IsValueField(wxWindow::FindFocus()); }));
            EXPECT_EQ(box->GetValue(), before);
            EXPECT_EQ(ticks.count, 0);
            // The expectations above do not end the test, so it stops here at the first failing
            // box and key instead of reporting errors that follow from it.
            if (HasFailure())
                return;
        }
}

TEST_F(OscilloscopePanelTest, OfflinePanelShowsTheUsedSlotsOfARecording)
{
    document->SetPort(wxString());
    ScopeDisplayData& scope = *Scope();
    // The recording is laid into the scope data before the panel is built, because the offline
    // panel takes its rows from there. Slots 1 and 3 stay unused.
    scope.SetChannelId(0, int32_t(kFrequency));
    scope.SetChannelId(2, int32_t(kCurrent));
    scope.SetChannelInfo(0, ScopeChannelInfo("Frequency", "Hz", 1, ColourValue(224, 0, 0)));
    scope.SetChannelInfo(2, ScopeChannelInfo("Current", "A", 2, ColourValue(0, 224, 0)));
    // The value comes first and the slot second: 5 per division for slot 0, then 2 for slot 2.
    scope.SetPerDiv(5, 0);
    scope.SetPerDiv(2, 2);
    scope.SetWindow(90);
    panel = new OscilloscopeControlPanelOffline(frame, Scope(), document.get(),
                                                "OscilloscopeControlPanelOffline");
    panel->Show();
    auto& offline = *static_cast<OscilloscopeControlPanelOffline*>(panel);
    const auto& rows = offline.GetChannelRows();
    ASSERT_EQ(4u, rows.size());
    for (int slot : {0, 2})
    {
        EXPECT_TRUE(rows[size_t(slot)].scale->IsEnabled()) << slot;
        EXPECT_TRUE(rows[size_t(slot)].position->IsEnabled()) << slot;
    }
    for (int slot : {1, 3})
    {
        EXPECT_FALSE(rows[size_t(slot)].scale->IsEnabled()) << slot;
        EXPECT_FALSE(rows[size_t(slot)].show->GetValue()) << slot;
    }
    EXPECT_EQ("Frequency", rows[0].signal->GetShownText());
    EXPECT_EQ(5.0, rows[0].scale->GetValue());
    EXPECT_EQ("A/div", rows[2].scale->GetUnit());
    // The signals, duration and interval of a recording are fixed; the scales, positions and time
    // axis remain adjustable.
    EXPECT_FALSE(rows[0].signal->IsEnabled());
    EXPECT_FALSE(offline.GetDurationCtrl()->IsEnabled());
    EXPECT_FALSE(offline.GetIntervalCtrl()->IsEnabled());
    EXPECT_TRUE(offline.GetTimeScaleCtrl()->IsEnabled());
    // The window of 90 s is shown as 1.5 min.
    EXPECT_EQ(1.5, offline.GetDurationCtrl()->GetValue());
    EXPECT_EQ("min", offline.GetDurationCtrl()->GetUnit());
    // Time axis fitted to 90 s: 12 s per division.
    EXPECT_DOUBLE_EQ(12.0, offline.GetTimePerDivisionSeconds());
    // The time spins still work. A finer scale keeps the centre of the old window (0 .. 120 s):
    // 60 s at 6 s/div, which is also as late as a window of 90 s may start (-5).
    offline.StepSpin(OscilloscopeControlPanel::ID_TIME_SCALE_SPIN, false);
    EXPECT_DOUBLE_EQ(6.0, offline.GetTimePerDivisionSeconds());
    // The old window was 0 to 120 s with its centre at 60 s, so 60 s around it run from 30 to 90
    // s. The start at 30 s is five divisions of 6 s, which gives an offset of -5.
    EXPECT_EQ(-5.0, Scope()->GetXOffset());
    offline.StepSpin(OscilloscopeControlPanel::ID_TIME_POSITION_SPIN, false);
    // The window already ends with the recording at 90 s, so another step the same way changes
    // nothing.
    EXPECT_EQ(-5.0, Scope()->GetXOffset());
    for (int n = 0; n < 7; ++n)
        offline.StepSpin(OscilloscopeControlPanel::ID_TIME_POSITION_SPIN, true);
    // Stepping back ends at exactly 0, where the window starts with the recording.
    EXPECT_EQ(0.0, Scope()->GetXOffset());
    // A scale of 0 typed shows 1; a position of 7 is 5.
    offline.SetChannelScale(0, 0);
    EXPECT_EQ(1.0, Scope()->GetPerDiv(0));
    offline.SetChannelPosition(7, 0);
    EXPECT_EQ(5.0, Scope()->GetYOffset(0));
    frame->Layout();
    ShowOnScreen(frame);
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "OscilloscopeControlPanelOffline.png"));
}
} // namespace
