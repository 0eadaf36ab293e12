// The oscilloscope of a drive connected through the main frame (the stand-alone drive peer): Start
// records the drive's samples, Stop ends the recording, and closing the main window asks about it.
#include "app/document/InverterDocument.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "frames/MainFrame.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "support/WxStringPrinter.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/MainFrameTestKit.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/weakref.h>

#include <vector>

namespace
{
class OscilloscopeOnADriveTest : public MainFrameTestKit
{
protected:
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(OscilloscopeOnADriveTest, RecordsTheDrivesSamplesAndAsksAboutTheRecordingOnClose)
{
    testsupport::DrivePeerProcess peer({});
    ASSERT_TRUE(peer.Running());
    const ComDirectory comDirectory(peer.ComDir());
    wxWeakRef<MainFrame> frame(Connect("COM7"));
    ASSERT_TRUE(frame);
    InverterDocument* document = frame->GetDocument();

    // A minute of the stator frequency, stopped once samples came.
    OscilloscopeFrameOnline* scope = StartRecording(frame, 60);
    ASSERT_NE(scope, nullptr);
    ScopeDisplayData& data = *scope->GetScopeData();
    EXPECT_TRUE(WaitFor([&] { return data.GetStoredCount() >= 5; })) << data.GetStoredCount();
    wxButton* button = scope->GetControlPanel()->GetStartButton();
    ClickWindow(button);
    ASSERT_TRUE(WaitFor([&] { return document->GetScopeState() == InverterDocument::kScopeComplete; }));
    EXPECT_TRUE(WaitFor([&] { return button->GetLabel() == "&Reset"; })) << button->GetLabel();
    const uint64_t count = data.GetStoredCount();
    EXPECT_GE(count, 5u);
    // The stator frequency as the peer holds it (the drive state, 2, comes before it).
    const qz::ScopeRawData& raw = data.GetRawData();
    for (int64_t sample = raw.GetFirstSampleIndex(); sample <= raw.GetLastSampleIndex(); ++sample)
        ASSERT_EQ(raw.GetSampleValue(-1.0, sample, 0), 0.0) << sample;
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages()[0].message;
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();

    // Closing the main window asks about the recording, then about the drive's data, which were
    // never saved either; the user lets both go.
    messages.QueueAnswer(wxID_CLOSE);
    messages.QueueAnswer(wxID_CLOSE);
    frame->Close(false);
    EXPECT_TRUE(WaitFor([&] { return !frame; }));
    std::vector<wxString> asked;
    for (const qzx::MessageRequest& request : messages.Take())
        asked.push_back(request.message);
    EXPECT_EQ(asked, (std::vector<wxString>{
                         "The oscilloscope recording has not been saved yet. Do you want to save it?",
                         "The Data has not been saved yet. Do you want to save the data?"}));
}
