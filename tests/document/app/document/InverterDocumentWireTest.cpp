// The device document against a fake drive on a pseudo-terminal linked as COM7, through the real
// communication thread and link library.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <thread>

using testsupport::FakeDrive;
using testsupport::Misbehaviour;

namespace
{
// Dispatches pending events by hand, since the document moves from state to state only as queued
// events are processed and no main loop runs here. True means the state differs from the given
// one, not that it is the wanted one, so callers check the new state themselves. A state that has
// not moved after 20 seconds gives false.
bool PumpUntilLeft(InverterDocument& document, int state)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (document.GetState() == state)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class InverterDocumentWireTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The drive is up and has its identity before a test opens the port, because connecting
        // reads both values.
        drive = FakeDrive::Serial(7);
        // The document reports this word as 0x30005: the high byte 3 goes to the upper 16 bits and
        // the low byte 5 stays in the lower.
        drive->SetVersionWord(0x0305);
        drive->SetDeviceType(3);
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<FakeDrive> drive;
};
} // namespace

TEST_F(InverterDocumentWireTest, OpenDeviceReachesConnectedAndRefusesASecondDocument)
{
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    ASSERT_TRUE(PumpUntilLeft(document, InverterDocument::kStateConnecting));
    EXPECT_EQ(InverterDocument::kStateConnected, document.GetState());
    EXPECT_EQ(0x30005u, document.GetFirmwareVersion());
    EXPECT_EQ(3, document.GetDeviceType());
    EXPECT_TRUE(document.IsConnected());
    EXPECT_TRUE(services.reported.empty());

    // While the first document holds the port, the second open fails. It leaves its document in
    // the opening state, and the failure shows up as a recorded message.
    InverterDocument second;
    EXPECT_FALSE(second.OpenDevice("serial://COM7"));
    EXPECT_EQ(InverterDocument::kStateOpening, second.GetState());
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("Unable to start communication thread", messages.Messages()[0].message);

    document.CloseDevice();
    EXPECT_FALSE(document.HasComThread());
    EXPECT_TRUE(document.CanConnect());
}

TEST_F(InverterDocumentWireTest, SilentPeerGivesE103)
{
    Misbehaviour silent;
    silent.silent = true;
    // Set before the open, so that even the first request goes unanswered.
    drive->Peer().MisbehaveAlways(silent);
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    ASSERT_TRUE(PumpUntilLeft(document, InverterDocument::kStateConnecting));
    EXPECT_EQ(InverterDocument::kStateDisconnected, document.GetState());
    ASSERT_EQ(1u, services.reported.size());
    EXPECT_TRUE(services.reported[0].StartsWith("E103")) << services.reported[0];
}
