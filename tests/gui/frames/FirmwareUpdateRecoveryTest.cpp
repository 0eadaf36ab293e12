// Device > Firmware Update on a drive connected through the main frame (the stand-alone drive peer):
// an update aborted after the drive restarted into its boot loader says so, leaves the command
// offered, and a second update brings the drive back.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/protocol/ProtocolSession.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "service/FirmwareUpdateDialog.h"
#include "service/core/FirmwareUpdateMachine.h"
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
#include <string>

namespace
{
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
};
} // namespace

TEST_F(FirmwareUpdateRecoveryTest, AbortedUpdateLeavesTheDriveWaitingAndASecondUpdateBringsItBack)
{
    testsupport::DrivePeerProcess peer({});
    ASSERT_TRUE(peer.Running());
    const ComDirectory comDirectory(peer.ComDir());
    qzx::MessageRecorder messages;
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    const std::string file = folder + "/fw.rec";
    ASSERT_TRUE(testsupport::WriteFileBytes(file, testsupport::SrecFileText(3, 8)));
    const wxString path = wxString::FromUTF8(file);

    UpdateFirmware(frame, path, AbortDuringTheRestart);
    EXPECT_EQ(services.reported,
              std::vector<wxString>{
                  "Firmware update aborted.\nThe drive waits in its boot loader for a new firmware update."});
    EXPECT_TRUE(messages.Messages().empty());

    // The document holds its port again but the drive does not answer it: the update stays offered
    // when the frame brings its commands up to date, as its state timer does every second.
    EXPECT_TRUE(
        WaitFor([&] { return document->HasComThread() && !ProtocolSession::CanCreateRealSession(); }));
    EXPECT_FALSE(document->IsConnected());
    frame->UpdateConnectionCommands();
    EXPECT_TRUE(FirmwareUpdateOffered(frame));
    EXPECT_EQ(frame->GetDocument(), document);

    // A second update runs to its end and the document is connected to the drive again.
    services.reported.clear();
    UpdateFirmware(frame, path, LetTheUpdateRun);
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Firmware update completed.");
    EXPECT_TRUE(WaitFor([&] { return document->IsConnected() && FirmwareUpdateOffered(frame); }));
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
}
