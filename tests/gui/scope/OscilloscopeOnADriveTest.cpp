// The oscilloscope of a drive connected through the main frame (the stand-alone drive peer): Start
// records the drive's samples, Stop ends the recording, and closing the main window asks about it; a
// close refused at a later question leaves a running recording that the user let go running.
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

#include <memory>
#include <vector>

namespace
{
class OscilloscopeOnADriveTest : public MainFrameTestKit
{
protected:
    // Connects the main frame to the peer and starts a minute of the stator frequency; false when the
    // recording did not start.
    bool ConnectAndRecord()
    {
        if (!peer.Running())
            return false;
        comDirectory = std::make_unique<ComDirectory>(peer.ComDir());
        frame = Connect("COM7");
        if (!frame)
            return false;
        document = frame->GetDocument();
        scope = StartRecording(frame, 60);
        return scope != nullptr;
    }

    testsupport::DrivePeerProcess peer{{}};
    std::unique_ptr<ComDirectory> comDirectory;
    wxWeakRef<MainFrame> frame;
    InverterDocument* document = nullptr;
    OscilloscopeFrameOnline* scope = nullptr;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(OscilloscopeOnADriveTest, RecordsTheDrivesSamplesAndAsksAboutTheRecordingOnClose)
{
    // A minute of the stator frequency, stopped once samples came.
    ASSERT_TRUE(ConnectAndRecord());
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

TEST_F(OscilloscopeOnADriveTest, ARecordingLetGoRunsOnWhenTheCloseIsAbortedAtALaterQuestion)
{
    ASSERT_TRUE(ConnectAndRecord());
    ScopeDisplayData& data = *scope->GetScopeData();
    ASSERT_TRUE(WaitFor([&] { return data.GetStoredCount() >= 1; }));

    // The user lets the running recording go, then aborts at the question about the drive's data:
    // the close is refused and the recording goes on as before it.
    messages.QueueAnswer(wxID_CLOSE);
    messages.QueueAnswer(wxID_ABORT);
    frame->Close(false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(messages.Take().size(), 2u);
    const uint64_t count = data.GetStoredCount();
    EXPECT_TRUE(WaitFor([&] { return data.GetStoredCount() > count; })) << count;
    EXPECT_EQ(document->GetScopeState(), InverterDocument::kScopeRecording);
    EXPECT_EQ(scope->GetControlPanel()->GetStartButton()->GetLabel(), "&Stop");
}
