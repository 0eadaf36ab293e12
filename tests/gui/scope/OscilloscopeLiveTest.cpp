// A recording on the built-in simulator through the oscilloscope view of the shipped simulator
// file: started, finished by itself, exported, saved, reopened as a scope file and reset; and a
// failure notice answered with Abort stops the recording on the drive.
#include "app/docview/DrevanOscilloscopeDocument.h"
#include "app/docview/InverterView.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common/ScopeRawData.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeFrameOffline.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "scope/core/ScopeDataExport.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/WindowShot.h"
#include "gui/frames/PaneTestDocuments.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/textfile.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace
{
// Drives a real recording through the user interface: OpenOnlineFrame opens the simulator's view,
// Prepare enters the settings, Click presses the one button that serves as Start, Stop and Reset,
// and WaitFor keeps events running until the expected state shows. Nothing here sets the recording
// state directly.
class OscilloscopeLiveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        folder = testsupport::MakeTempDir("drevan-scope-live");
    }
    void TearDown() override
    {
        // The simulator goes first, while the config still exists, because an online frame stores
        // its size there when it closes. The folder with the saved files is removed last.
        simulator.reset();
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(folder);
    }
    // Yields between the polls so that timers and window updates run on this thread; a plain sleep
    // would keep the button and the state from changing. The default limit of 40 s leaves room for
    // the 12 s recording.
    static bool WaitFor(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(40))
    {
        return testsupport::WaitUntil(done, limit, [] { wxYield(); });
    }
    wxString Path(const wxString& name) const { return wxString(folder) + "/" + name; }
    static wxArrayString Lines(const wxString& path)
    {
        wxArrayString lines;
        wxTextFile file(path);
        // A file that cannot be opened gives an empty array. The line count check on the first
        // export keeps two empty arrays from passing as equal exports.
        if (file.Open())
            for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
                lines.Add(line);
        return lines;
    }
    // The oscilloscope frame of the simulator file, idle and ready to start.
    OscilloscopeFrameOnline* OpenOnlineFrame()
    {
        // Kept in the fixture, since the returned frame and its document are used long after this
        // function. The result is null when the document is missing or not online, or when the
        // view has another kind of frame, so callers assert on it.
        simulator = std::make_unique<SimulatorDocument>();
        InverterDocument* document = simulator->Get();
        if (!document || !document->IsOnline())
            return nullptr;
        InverterView* view = CreateInverterView(document, 4);
        return view ? dynamic_cast<OscilloscopeFrameOnline*>(view->GetFrame()) : nullptr;
    }
    // Duration and interval in seconds, roll mode, the frequency in the first slot.
    static void Prepare(OscilloscopeControlPanelOnline& panel, double seconds, double interval, bool roll)
    {
        panel.GetDurationCtrl()->SetValue(seconds);
        panel.GetDurationCtrl()->SetUnit("s");
        panel.GetIntervalCtrl()->SetValue(interval);
        panel.SetRollMode(roll);
        // Slot 0 is the one whose values the recording test reads back with GetValue(0, n).
        panel.AssignSignal(0, 0x60068);
    }
    static void Click(wxButton* button)
    {
        // The event goes straight to the button's handler without a mouse or focus. This works
        // even for a disabled button, which is why the recording test checks IsEnabled before its
        // first click.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    std::string folder;
    std::unique_ptr<SimulatorDocument> simulator;
    qzx::MessageRecorder messages;
};

TEST_F(OscilloscopeLiveTest, RecordsTwelveSecondsSavesReopensAndResets)
{
    OscilloscopeFrameOnline* frame = OpenOnlineFrame();
    ASSERT_NE(nullptr, frame);
    InverterDocument& document = *simulator->Get();
    OscilloscopeControlPanelOnline& panel = *frame->GetControlPanel();
    ScopeDisplayData& scope = *frame->GetScopeData();
    ShowOnScreen(frame);

    // 12 s every 0.05 s without roll mode, the frequency in the first slot.
    Prepare(panel, 12, 0.05, false);
    ASSERT_EQ(0x60068, scope.GetChannelId(0));
    // The button is not ready to start as soon as the frame opens; a click before this mode is
    // reached would not test a start.
    ASSERT_TRUE(WaitFor([&] { return panel.GetButtonMode() == OscilloscopeControlPanelOnline::kModeStart; }));
    ASSERT_TRUE(panel.GetStartButton()->IsEnabled());
    Click(panel.GetStartButton());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(WaitFor([&] { return panel.GetStartButton()->GetLabel() == "&Stop"; }));
    // No second click: the label has to reach Reset because the duration has run out.
    ASSERT_TRUE(WaitFor([&] { return panel.GetStartButton()->GetLabel() == "&Reset"; }))
        << int(scope.GetState()) << " " << scope.GetStoredCount();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "OscilloscopeFrameOnlineRecorded.png"));

    // Enough samples, in order, inside the duration.
    const uint64_t count = scope.GetStoredCount();
    // 12 s / 0.05 s is 240 intervals, so 241 samples counting both ends. The lower bound is 241 /
    // 2 = 120 in integer arithmetic, which tolerates a slow machine; the upper one accepts a
    // single extra sample.
    EXPECT_GE(count, 241u / 2);
    EXPECT_LE(count, 242u);
    const qz::ScopeRawData& raw = scope.GetRawData();
    // Below zero, so that a first sample at time 0 still counts as later than its predecessor.
    double previous = -1;
    double lowest = 1e300;
    double highest = -1e300;
    // The loop runs from the first stored index to the last inclusive, without assuming that the
    // numbering starts at 0.
    for (int64_t n = raw.GetFirstSampleIndex(); n <= raw.GetLastSampleIndex(); ++n)
    {
        const double t = scope.GetSampleTime(n);
        EXPECT_GT(t, previous) << n;
        // One interval beyond the duration is accepted, matching the one extra sample above, plus
        // a little for rounding.
        EXPECT_LE(t, 12.0 + 0.05 + 1e-6) << n;
        previous = t;
        lowest = std::min(lowest, scope.GetValue(0, n));
        highest = std::max(highest, scope.GetValue(0, n));
    }
    // Any 12 s of the demonstration cycle hold a ramp of the frequency.
    const double rated = document.GetDouble(0x2014A, "value", 50);
    const double maximum = document.GetDouble(0x20001, "value", 50);
    EXPECT_GT(highest - lowest, rated / 2) << lowest << " .. " << highest;
    EXPECT_LE(highest, maximum * 1.05);
    EXPECT_GE(lowest, -maximum * 1.05);

    // Exported, saved and reopened as a scope file: the same export.
    const wxString first = Path("first.csv");
    ASSERT_TRUE(ScopeDataExport::Write(scope, first, 1));
    const wxArrayString firstLines = Lines(first);
    // Two lines come on top of the samples: 241 samples give 243 lines.
    EXPECT_EQ(size_t(count) + 2, firstLines.size());
    const wxString saved = Path("recording.invscope");
    ASSERT_TRUE(document.SaveScopeFile(saved));
    // Hidden, not closed: panel and scope refer to parts of this frame and are needed again for
    // the reset at the end.
    frame->Hide();
    // With wxDOC_SILENT the manager takes the given path instead of asking for one in a file
    // dialog. It picks the document class itself, and the cast checks that it chose the scope
    // file's.
    auto* file = dynamic_cast<DrevanOscilloscopeDocument*>(
        document.GetDocumentManager()->CreateDocument(saved, wxDOC_SILENT));
    ASSERT_NE(nullptr, file);
    // The same view number as in OpenOnlineFrame; for this document it has to lead to the offline
    // frame.
    InverterView* fileView = CreateInverterView(file, 4);
    ASSERT_NE(nullptr, fileView);
    auto* offline = dynamic_cast<OscilloscopeFrameOffline*>(fileView->GetFrame());
    ASSERT_NE(nullptr, offline);
    const wxString second = Path("second.csv");
    ASSERT_TRUE(ScopeDataExport::Write(*offline->GetScopeData(), second, 1));
    EXPECT_EQ(firstLines, Lines(second));
    offline->SetPosition(FreshFramePosition());
    ShowOnScreen(offline);
    EXPECT_TRUE(SaveShot(GrabWindow(offline), "OscilloscopeFrameOffline.png"));

    // Reset returns to idle and Start.
    Click(panel.GetStartButton());
    EXPECT_TRUE(WaitFor([&] { return panel.GetStartButton()->GetLabel() == "&Start"; }));
    EXPECT_EQ(ScopeDisplayData::State::kIdle, scope.GetState());
    EXPECT_EQ(0u, scope.GetStoredCount());
    EXPECT_TRUE(messages.Messages().empty());
}

// Rolling past its duration and stopped by hand, a recording holds one duration of samples:
// 1 s every 0.02 s is 51 samples, however the polls and the stop fall against the clock.
TEST_F(OscilloscopeLiveTest, ARollingRecordingStoppedByHandHoldsOneDurationOfSamples)
{
    OscilloscopeFrameOnline* frame = OpenOnlineFrame();
    ASSERT_NE(nullptr, frame);
    OscilloscopeControlPanelOnline& panel = *frame->GetControlPanel();
    ScopeDisplayData& scope = *frame->GetScopeData();
    ShowOnScreen(frame);
    Prepare(panel, 1, 0.02, true);
    ASSERT_TRUE(WaitFor([&] { return panel.GetButtonMode() == OscilloscopeControlPanelOnline::kModeStart; }));
    // Read before the start, so this number comes from the settings and not from stored samples.
    // It is padded to five characters, hence the three leading spaces.
    EXPECT_EQ(panel.GetSamplesText()->GetLabel().ToStdString(), "   51 Samples");
    Click(panel.GetStartButton());
    ASSERT_TRUE(WaitFor([&] { return scope.GetState() == ScopeDisplayData::State::kSampling; }));
    // Rolled on until the oldest samples made room for newer ones.
    ASSERT_TRUE(WaitFor([&] { return scope.GetRawData().GetFirstSampleIndex() > 10; }));
    Click(panel.GetStartButton());
    // The count is read once Reset shows, because samples may still arrive between the click and
    // the actual stop.
    ASSERT_TRUE(WaitFor([&] { return panel.GetStartButton()->GetLabel() == "&Reset"; }));
    EXPECT_EQ(scope.GetStoredCount(), 51u);
    EXPECT_EQ(panel.GetSamplesText()->GetLabel().ToStdString(), "   51 Samples");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(OscilloscopeLiveTest, AbortOnAFailureNoticeStopsTheRecording)
{
    OscilloscopeFrameOnline* frame = OpenOnlineFrame();
    ASSERT_NE(nullptr, frame);
    OscilloscopeControlPanelOnline& panel = *frame->GetControlPanel();
    ScopeDisplayData& scope = *frame->GetScopeData();
    // Ten minutes is far beyond every wait in this test, so Reset can appear only because the
    // recording was aborted, not because it ran out.
    panel.GetDurationCtrl()->SetValue(10);
    panel.GetDurationCtrl()->SetUnit("min");
    panel.SetRollMode(false);
    ASSERT_TRUE(WaitFor([&] { return panel.GetButtonMode() == OscilloscopeControlPanelOnline::kModeStart; }));
    panel.StartStop();
    ASSERT_TRUE(WaitFor([&] { return scope.GetState() == ScopeDisplayData::State::kSampling; }));
    // At least one sample has to be there before the abort, otherwise the last check could not
    // tell whether aborting keeps the recorded data.
    ASSERT_TRUE(WaitFor([&] { return scope.GetStoredCount() > 0; }));

    // Queued before the notice is sent, since ProcessEvent handles it synchronously and the
    // question is asked within that call.
    messages.QueueAnswer(wxID_ABORT);
    wxCommandEvent notice(wxEVT_COMMAND_ENTER, OscilloscopeControlPanelOnline::ID_SCOPE_NOTIFICATION);
    notice.SetExtraLong(5);
    panel.GetEventHandler()->ProcessEvent(notice);
    // Take also empties the recorder, so the check at the end sees just the messages that follow
    // this notice.
    ASSERT_EQ(1u, messages.Take().size());
    // Stopped on the drive long before the ten minutes, with what was recorded.
    EXPECT_TRUE(
        WaitFor([&] { return panel.GetStartButton()->GetLabel() == "&Reset"; }, std::chrono::seconds(20)));
    EXPECT_EQ(ScopeDisplayData::State::kComplete, scope.GetState());
    EXPECT_GT(scope.GetStoredCount(), 0u);
    EXPECT_TRUE(messages.Messages().empty());
}
} // namespace
