/*
 * Tests a refresh control made of a check box, an interval entry and a timer, using real windows
 * and a live configuration. A test stores values under kGroup, builds the control, which reads
 * them, and then checks the entry, the timer's period and the ids that arrive at the owner panel.
 * Intervals are in seconds, timer periods in milliseconds. A control writes its settings back when
 * it is destroyed, so the order of storing, building, destroying and closing the configuration
 * decides what a test sees.
 */
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/windows/WindowConfig.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The group the control reads and writes. The first test compares it with WindowConfigPath(), so a
// changed control name fails there and not only as stored values that are no longer found.
const wxString kGroup = "/LastRun/Wndcontrol";

// Each test starts from an empty configuration of its own; the control's owner is a panel that
// records the ids of the ticks it gets.
class RefreshTimerCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name keeps its configuration apart from the others; DeleteAll() then
        // drops what an earlier run of the same test may have left.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        frame = MakeFrame();
        owner = new wxPanel(frame);
        owner->Bind(qzxEVT_REFRESH_TIMER, [this](wxCommandEvent& event) { ticks.push_back(event.GetId()); });
        ShowOnScreen(frame);
    }
    void TearDown() override
    {
        // The controls write their settings now, while this test's configuration is current.
        for (wxFrame* other : frames)
        {
            // DestroyChildren() deletes the controls at once, whereas a top-level window may be
            // deleted later. Without it the settings could be written after the configuration
            // below is gone.
            other->DestroyChildren();
            CloseTestWindow(other);
        }
        // Set(nullptr) hands back the current configuration and leaves none in place, so the
        // caller has to delete it.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }

    // Each frame made here is also recorded, so TearDown() closes it even when a test stops early.
    wxFrame* MakeFrame()
    {
        auto* made = new wxFrame(nullptr, wxID_ANY, "refresh", FreshFramePosition(), wxSize(300, 120));
        frames.push_back(made);
        return made;
    }
    // Has to run before the control is built, since the tests rely on the constructor reading the
    // value. An int argument would be ambiguous between the two overloads: write 1.0 or true.
    static void Store(const wxString& key, double value)
    {
        qzx::GetAppConfig()->Write(kGroup + "/" + key, value);
    }
    static void Store(const wxString& key, bool value)
    {
        qzx::GetAppConfig()->Write(kGroup + "/" + key, value);
    }

    // The interval entry reports a confirmed edit as its popup does.
    static void ConfirmEntry(qzx::RefreshTimerCtrl* control, double value)
    {
        // SetValue() alone is not relied on to tell the control; the event sent after it is.
        // ProcessEvent() runs the handlers before it returns, so the caller can check the timer
        // straight away.
        qzx::DoubleWithUnitCtrl* entry = control->GetIntervalEntry();
        entry->SetValue(value);
        wxCommandEvent changed(qzxEVT_TEXTWITHUNIT_CHANGED, entry->GetId());
        changed.SetEventObject(entry);
        entry->GetEventHandler()->ProcessEvent(changed);
    }
    // The timer's next tick, delivered at once.
    static void Tick(qzx::RefreshTimerCtrl* control)
    {
        // The event takes its id from the timer, so it reaches the same handler as a real tick,
        // whether or not the timer is running.
        wxTimerEvent tick(control->GetTimer());
        control->GetEventHandler()->ProcessEvent(tick);
    }
    // Both parts matter: a stopped timer still has an interval, so the period alone would not show
    // that it runs.
    static bool Runs(qzx::RefreshTimerCtrl* control, int milliseconds)
    {
        return control->GetTimer().IsRunning() && control->GetTimer().GetInterval() == milliseconds;
    }

    wxFrame* frame = nullptr;
    wxPanel* owner = nullptr;
    // Frames that TearDown() still has to close; a test that destroys one itself must take it out.
    std::vector<wxFrame*> frames;
    std::vector<int> ticks;
};

TEST_F(RefreshTimerCtrlTest, IsBuiltAsTheSharedControlWithItsChildren)
{
    auto* control = new qzx::RefreshTimerCtrl(owner, 8171);
    EXPECT_EQ(control->GetName(), "control");
    EXPECT_EQ(WindowConfigPath(control), kGroup);
    EXPECT_STREQ(control->GetClassInfo()->GetClassName(), L"RefreshTimerCtrl");

    wxCheckBox* check = control->GetCheckBox();
    qzx::DoubleWithUnitCtrl* entry = control->GetIntervalEntry();
    EXPECT_EQ(check->GetId(), 0);
    EXPECT_EQ(check->GetName(), "check");
    EXPECT_EQ(check->GetLabel(), "Refresh ");
    ASSERT_NE(check->GetToolTip(), nullptr);
    EXPECT_EQ(check->GetToolTip()->GetTip(), "Refresh values periodically");
    EXPECT_EQ(entry->GetId(), 1);
    EXPECT_EQ(entry->GetName(), "text");
    EXPECT_EQ(entry->GetUnit(), "s");
    EXPECT_EQ(entry->GetProperties().GetAsDouble("maxvalue", 0), 60.0);
    EXPECT_EQ(control->GetTimer().GetId(), 2);

    // Without stored settings: checked, half a second.
    EXPECT_TRUE(check->GetValue());
    EXPECT_EQ(entry->GetValue(), 0.5);
    EXPECT_TRUE(Runs(control, 500));

    control->SetPosition(wxPoint(10, 10));
    const wxImage shot = GrabWindow(control);
    SaveShot(shot, "RefreshTimerCtrl.png");
    EXPECT_GE(shot.GetWidth(), check->GetSize().x + 80);
}

TEST_F(RefreshTimerCtrlTest, TinyStoredIntervalRisesToTheMinimum)
{
    // 0.0001 s lies below the default minimum of 0.001 s, so the interval becomes 0.001 and the
    // period 1 ms. A period of 0.1 ms would truncate to 0.
    Store("RefreshTime", 0.0001);
    auto* control = new qzx::RefreshTimerCtrl(owner, 8171);
    EXPECT_EQ(control->GetInterval(), 0.001);
    EXPECT_EQ(control->GetIntervalEntry()->GetValue(), 0.001);
    EXPECT_EQ(control->GetIntervalEntry()->GetLabel(), "0.001");
    EXPECT_TRUE(Runs(control, 1));

    // Raising the minimum above the current interval acts at once: 0.001 becomes 0.2, the timer
    // restarts with 200 ms, and the entry gets the new limit for its own check and its help text.
    control->SetMinimumInterval(0.2);
    EXPECT_EQ(control->GetInterval(), 0.2);
    EXPECT_EQ(control->GetIntervalEntry()->GetValue(), 0.2);
    EXPECT_EQ(control->GetIntervalEntry()->GetProperties().GetAsDouble("minvalue", 0), 0.2);
    EXPECT_TRUE(control->GetIntervalEntry()->GetEditHelpText().Contains("0.2"));
    EXPECT_TRUE(Runs(control, 200));
}

struct PeriodCase
{
    double stored;
    int milliseconds;
};

TEST_F(RefreshTimerCtrlTest, PeriodIsTheTruncatedIntervalWithinWhatTheTimerTakes)
{
    constexpr int kLongest = std::numeric_limits<int>::max();
    // 1.2345 s is 1234.5 ms and gives 1234, where rounding would give 1235. 1e300 and infinity do
    // not fit an int, and converting them unbounded would be undefined, so they end at the largest
    // int.
    const PeriodCase cases[] = {
        {1.2345, 1234}, {0.5, 500}, {1e300, kLongest}, {std::numeric_limits<double>::infinity(), kLongest}};
    for (const PeriodCase& row : cases)
    {
        SCOPED_TRACE(row.stored);
        Store("RefreshTime", row.stored);
        auto* control = new qzx::RefreshTimerCtrl(owner, 8171);
        // Larger stored values than the entry accepts are kept; only the period is bounded.
        EXPECT_EQ(control->GetInterval(), row.stored);
        EXPECT_TRUE(Runs(control, row.milliseconds));
        // The dying control writes its own interval to the configuration. It must go before the
        // next round stores a value, or it would overwrite that value.
        control->Destroy();
    }
}

TEST_F(RefreshTimerCtrlTest, EntryChangesRestartTheTimerWithTheBoundedValue)
{
    auto* control = new qzx::RefreshTimerCtrl(owner, 8171);
    ConfirmEntry(control, 1.2345);
    EXPECT_TRUE(Runs(control, 1234));
    ConfirmEntry(control, 0.0);
    EXPECT_EQ(control->GetIntervalEntry()->GetValue(), 0.001);
    EXPECT_TRUE(Runs(control, 1));
    // NaN compares false with every number, so a plain "less than minimum" test would let it
    // through. The interval must still come out as 0.001.
    ConfirmEntry(control, std::nan(""));
    EXPECT_EQ(control->GetInterval(), 0.001);
    EXPECT_TRUE(Runs(control, 1));
}

TEST_F(RefreshTimerCtrlTest, UncheckingOrDisablingStopsTheTimer)
{
    auto* control = new qzx::RefreshTimerCtrl(owner, 8171);
    control->SetPosition(wxPoint(5, 5));
    frame->Raise();
    wxCheckBox* check = control->GetCheckBox();

    ClickWindow(check);
    // Real clicks pass through the event loop, so the result is waited for and not read at once.
    EXPECT_TRUE(WaitFor([control] { return !control->GetTimer().IsRunning(); }));
    EXPECT_FALSE(check->GetValue());
    ClickWindow(check);
    EXPECT_TRUE(WaitFor([control] { return control->GetTimer().IsRunning(); }));
    EXPECT_TRUE(Runs(control, 500));

    // Disabling acts on the two children and the timer, while the control's own flag stays set.
    // The check mark is kept too, which is how Enable(true) knows to start the timer again with
    // 500 ms.
    EXPECT_TRUE(control->Enable(false));
    EXPECT_FALSE(control->GetTimer().IsRunning());
    EXPECT_TRUE(check->GetValue());
    EXPECT_FALSE(check->IsThisEnabled());
    EXPECT_FALSE(control->GetIntervalEntry()->IsThisEnabled());
    EXPECT_TRUE(control->IsThisEnabled());
    control->Enable(true);
    EXPECT_TRUE(Runs(control, 500));
}

TEST_F(RefreshTimerCtrlTest, TicksReachTheOwnerWithTheControlsId)
{
    Store("CheckboxSelected", false);
    Store("RefreshTime", 0.001);
    auto* control = new qzx::RefreshTimerCtrl(owner, 8171);
    EXPECT_FALSE(control->GetCheckBox()->GetValue());
    EXPECT_FALSE(control->GetTimer().IsRunning());
    // The control passes a tick on even while unchecked; it is the stopped timer that keeps ticks
    // away, not a test in the handler.
    Tick(control);
    EXPECT_EQ(ticks, std::vector<int>{8171});

    // The running timer's own ticks.
    control->GetCheckBox()->SetValue(true);
    // wxCheckBox::SetValue() sends no event, so the control learns of the change only through this
    // call.
    control->UpdateTimer();
    EXPECT_TRUE(WaitFor([this] { return ticks.size() >= 3; }));
    control->GetCheckBox()->SetValue(false);
    control->UpdateTimer();
    // The count of 8171 equals the number of ticks only if no tick carried another id, such as the
    // timer's own 2.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 8171), static_cast<long>(ticks.size()));
}

TEST_F(RefreshTimerCtrlTest, SettingsAreInTheFileAfterDestructionAndTheLastDestroyedWins)
{
    wxFrame* second = MakeFrame();
    auto* first = new qzx::RefreshTimerCtrl(owner, 8171);
    auto* other = new qzx::RefreshTimerCtrl(second, 6002);
    ConfirmEntry(first, 2.5);
    first->GetCheckBox()->SetValue(false);
    ConfirmEntry(other, 7.0);

    // Both controls share one group. The first writes 2.5 and unchecked, then the other writes 7.0
    // and checked over it, which is what must be found below.
    delete first;
    other->Destroy();
    second->Destroy();
    // A frame's Destroy() only schedules the deletion. The pointer is compared, never followed, so
    // the test stays valid once the frame is gone.
    EXPECT_TRUE(WaitFor([second] { return wxTopLevelWindows.Find(second) == nullptr; }));
    // The second frame was added last, so this removes exactly the one already deleted and
    // TearDown() does not touch it.
    frames.pop_back();

    // The configuration is written to its file and read again from there.
    delete wxConfigBase::Set(nullptr);
    wxConfigBase* config = qzx::GetAppConfig();
    // Both start values differ from the expected ones, so a read that leaves them alone cannot
    // pass.
    double interval = 0;
    bool checked = false;
    EXPECT_TRUE(config->Read(kGroup + "/RefreshTime", &interval));
    EXPECT_TRUE(config->Read(kGroup + "/CheckboxSelected", &checked));
    EXPECT_EQ(interval, 7.0);
    EXPECT_TRUE(checked);

    // A new control starts from what the last one left.
    auto* next = new qzx::RefreshTimerCtrl(owner, 8171);
    EXPECT_EQ(next->GetInterval(), 7.0);
    EXPECT_TRUE(Runs(next, 7000));
    next->GetCheckBox()->SetValue(false);
    delete next;
    delete wxConfigBase::Set(nullptr);
    // The variable still holds true from the read above, so false can only come from the file
    // written after the last control was deleted.
    EXPECT_TRUE(qzx::GetAppConfig()->Read(kGroup + "/CheckboxSelected", &checked));
    EXPECT_FALSE(checked);
}
} // namespace
