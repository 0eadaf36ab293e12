// Device > Firmware Update on a drive connected through the main frame (the stand-alone drive peer):
// an update aborted after the drive restarted into its boot loader says so, leaves the command
// offered, and a second update brings the drive back; after a completed update to another version
// the same document reads the drive's values again.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "device/protocol/ProtocolSession.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "service/FirmwareUpdateDialog.h"
#include "service/core/FirmwareUpdateMachine.h"
#include "support/FakeDrive.h"
#include "support/FileBytes.h"
#include "support/SrecSamples.h"
#include "support/WxStringPrinter.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kAccelTime = 0x20003; // "Accel time", 5 s on the peer

// The update dialog: Abort (Space on the focused button) once the drive was told to restart into its
// boot loader.
void AbortDuringTheRestart()
{
    ActOnShownDialog(
        [](wxDialog* dialog)
        {
            auto* update = dynamic_cast<FirmwareUpdateDialog*>(dialog);
            ASSERT_NE(update, nullptr);
            ASSERT_TRUE(WaitFor(
                [update]
                {
                    return update->GetState() == FirmwareUpdateMachine::kResetting ||
                           update->GetState() == FirmwareUpdateMachine::kWaitAfterReset;
                }));
            auto* abort = dynamic_cast<wxButton*>(update->FindWindow(wxID_ABORT));
            ASSERT_NE(abort, nullptr);
            abort->SetFocus();
            PressKey(abort, WXK_SPACE);
            EXPECT_TRUE(WaitFor([update] { return !update->IsModal(); }));
        });
}

// The update dialog runs to its end by itself.
void LetTheUpdateRun()
{
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
}

class FirmwareUpdateRecoveryTest : public MainFrameTestKit
{
protected:
    // Device > Firmware Update with the file; answer queues the answer to the update dialog once the
    // file dialog is through the modal hook.
    static void UpdateFirmware(MainFrame* frame, const wxString& path, std::function<void()> answer)
    {
        SeenDialog seen;
        AnswerFileDialog(seen, path, wxID_OK, -1, std::move(answer));
        wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_FIRMWARE_UPDATE);
        frame->GetEventHandler()->ProcessEvent(command);
    }

    static bool FirmwareUpdateOffered(MainFrame* frame)
    {
        return frame->GetMenuBar()->IsEnabled(MainFrameIds::ID_FIRMWARE_UPDATE);
    }

    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        comDirectory.reset();
        peer.reset();
    }

    // Device > Connect to the stand-alone drive peer; the frame once the drive is read.
    MainFrame* ConnectPeer()
    {
        peer = std::make_unique<testsupport::DrivePeerProcess>(std::vector<std::string>{});
        if (!peer->Running())
            return nullptr;
        comDirectory = std::make_unique<ComDirectory>(peer->ComDir());
        return Connect("COM7");
    }

    // A firmware file of eight records in the test's folder.
    wxString FirmwareFile() const { return WriteFirmware(testsupport::SrecFileText(3, 8)); }
    // A firmware file that holds the version word 04.12, which the drive then runs as.
    wxString FirmwareFileOf0412() const
    {
        return WriteFirmware(testsupport::SrecLine(0, 0, {'f', 'w'}) + "\n" +
                             testsupport::SrecLine(1, testsupport::FakeDrive::kVersionAddress, {0x12, 0x04}) +
                             "\n" + testsupport::SrecLine(1, 0x1000, testsupport::SrecData(16)) + "\n" +
                             testsupport::SrecLine(9, 0, {}) + "\n");
    }
    wxString WriteFirmware(const std::string& text) const
    {
        const std::string file = folder + "/fw.rec";
        return testsupport::WriteFileBytes(file, text) ? wxString::FromUTF8(file) : wxString();
    }

    std::unique_ptr<testsupport::DrivePeerProcess> peer;
    std::unique_ptr<ComDirectory> comDirectory;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(FirmwareUpdateRecoveryTest, AbortedUpdateLeavesTheDriveWaitingAndASecondUpdateBringsItBack)
{
    MainFrame* frame = ConnectPeer();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    const wxString path = FirmwareFile();
    ASSERT_FALSE(path.empty());

    UpdateFirmware(frame, path, AbortDuringTheRestart);
    // The user's abort is told as information, not reported as an error.
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
    ASSERT_EQ(messages.Messages().size(), 1u);
    const qzx::MessageRequest told = messages.Take().front();
    EXPECT_EQ(told.message,
              "Firmware update aborted.\nThe drive waits in its boot loader for a new firmware update.");
    EXPECT_EQ(told.caption, "DREVANpc");
    EXPECT_EQ(told.style & (MSG_ICON_INFORMATION | MSG_ICON_ERROR), MSG_ICON_INFORMATION);

    // The document holds its port again but the drive does not answer it: the update stays offered
    // when the frame brings its commands up to date, as its state timer does every second.
    EXPECT_TRUE(
        WaitFor([&] { return document->HasComThread() && !ProtocolSession::CanCreateRealSession(); }));
    EXPECT_FALSE(document->IsConnected());
    frame->UpdateConnectionCommands();
    EXPECT_TRUE(FirmwareUpdateOffered(frame));
    EXPECT_EQ(frame->GetDocument(), document);

    // A second update runs to its end and the document is connected to the drive again, which it
    // reads anew.
    services.reported.clear();
    UpdateFirmware(frame, path, LetTheUpdateRun);
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Firmware update completed.");
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return ModalAnswers::Get().PendingHandlers() == 0 && document->IsConnected() &&
                   document->GetState() == InverterDocument::kStateReady && FirmwareUpdateOffered(frame);
        }));
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
}

TEST_F(FirmwareUpdateRecoveryTest, ACompletedUpdateReadsTheValuesOfTheNewFirmware)
{
    // The peer's new firmware starts with the values the peer was started with.
    MainFrame* frame = ConnectPeer();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_EQ(document->GetDouble(kAccelTime, "value", 0), 5.0);

    // 7 s written, as the grid writes a typed value.
    ASSERT_EQ(document->SetValue(kAccelTime, "value", wxVariant(7.0), true, nullptr, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return !document->GetParameters().IsPropertyModified(kAccelTime, "value"); }));
    ASSERT_EQ(document->GetDouble(kAccelTime, "value", 0), 7.0);

    // The new firmware is another version: the drive is the same, the document its own.
    const wxString path = FirmwareFileOf0412();
    ASSERT_FALSE(path.empty());
    UpdateFirmware(frame, path, LetTheUpdateRun);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Firmware update completed.");
    // Connected again, the document reads everything as at the first connect.
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return document->GetState() == InverterDocument::kStateReady && document->IsConnected() &&
                   document->GetDouble(kAccelTime, "value", 0) == 5.0;
        }))
        << document->GetDouble(kAccelTime, "value", 0);
    EXPECT_EQ(document->GetFirmwareVersion(), 0x4000Cu);
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_EQ(MainFrame::GetMainFrames().size(), 1u);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
}
