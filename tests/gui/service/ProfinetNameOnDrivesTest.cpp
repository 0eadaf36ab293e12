// Extra > PROFINET Name over the main frame: on the simulator demo, which reads no name and runs a
// firmware that cannot take one, the dialog says so; on the drive peer with a PROFINET module, whose
// firmware takes a name, the menu offers it and a name is written and read back without such a text.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "service/ProfinetNameDialog.h"
#include "support/WxStringPrinter.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
constexpr const char* kNotRead = "PROFINET name not read:";
constexpr const char* kOldFirmware = "Writing needs firmware 03.88 or later";

class ProfinetNameOnDrivesTest : public MainFrameTestKit
{
protected:
    // Opens the dialog from the frame's command, through the Extra menu when it offers it; the
    // action runs while it is on screen and the dialog is closed afterwards.
    static void InDialog(MainFrame* frame, std::function<void(wxDialog*)> action)
    {
        ActOnShownDialog(
            [action](wxDialog* dialog)
            {
                action(dialog);
                dialog->EndModal(wxID_CANCEL);
            });
        wxMenu* extra = nullptr;
        if (frame->GetMenuBar()->FindItem(MainFrameIds::ID_PROFINET_NAME, &extra))
        {
            extra->SendEvent(MainFrameIds::ID_PROFINET_NAME);
            return;
        }
        wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_PROFINET_NAME);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    static bool Offered(MainFrame* frame)
    {
        return frame->GetMenuBar()->FindItem(MainFrameIds::ID_PROFINET_NAME) != nullptr;
    }

    static wxTextCtrl* NameOf(wxDialog* dialog)
    {
        return dynamic_cast<wxTextCtrl*>(dialog->FindWindow("text"));
    }
    static wxString StatusOf(wxDialog* dialog)
    {
        return dynamic_cast<wxStatusBar*>(dialog->FindWindow("statusBar"))->GetStatusText();
    }
    static bool WriteEnabled(wxDialog* dialog)
    {
        return dialog->FindWindow(ProfinetNameDialog::ID_WRITE)->IsEnabled();
    }

    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(ProfinetNameOnDrivesTest, OnTheSimulatorTheDialogSaysWhyItNeitherReadsNorWrites)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(Offered(frame));
    InDialog(frame,
             [](wxDialog* dialog)
             {
                 // The read at the start fails.
                 EXPECT_TRUE(WaitFor([dialog] { return StatusOf(dialog).Contains(kNotRead); }))
                     << StatusOf(dialog);

                 // A valid name: the demo's firmware 03.86 cannot take it.
                 NameOf(dialog)->SetValue("drive-1");
                 EXPECT_EQ(StatusOf(dialog), kOldFirmware);
                 EXPECT_FALSE(WriteEnabled(dialog));

                 // Read fails again: the typed name stays.
                 ClickWindow(dialog->FindWindow(ProfinetNameDialog::ID_READ));
                 EXPECT_TRUE(WaitFor([dialog] { return StatusOf(dialog).Contains(kNotRead); }))
                     << StatusOf(dialog);
                 EXPECT_EQ(NameOf(dialog)->GetValue(), "drive-1");
                 EXPECT_FALSE(WriteEnabled(dialog));
             });
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ProfinetNameOnDrivesTest, ADriveWhoseFirmwareTakesANameWritesItAndReadsItBack)
{
    testsupport::DrivePeerProcess peer({"--fieldbus-module=21"});
    ASSERT_TRUE(peer.Running());
    const ComDirectory comDirectory(peer.ComDir());
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    // The module offers the command at firmware 03.88.
    ASSERT_TRUE(WaitFor([frame] { return Offered(frame); }));
    // Told of every answer to a read of the name, as the dialog is.
    InverterDocument* document = frame->GetDocument();
    wxEvtHandler answers;
    int answered = 0;
    answers.Bind(wxEVT_COMMAND_ENTER, [&answered](wxCommandEvent&) { ++answered; });
    document->RegisterListener(&answers, 1, ProfinetNameDialog::kNameId);
    InDialog(frame,
             [&answered](wxDialog* dialog)
             {
                 // The read at the start: whatever name the drive holds, no failure.
                 ASSERT_TRUE(WaitFor([&answered] { return answered >= 1; }));
                 wxYield();
                 EXPECT_FALSE(StatusOf(dialog).Contains(kNotRead)) << StatusOf(dialog);

                 NameOf(dialog)->SetValue("drive-1");
                 EXPECT_EQ(StatusOf(dialog), "");
                 ASSERT_TRUE(WriteEnabled(dialog));
                 ClickWindow(dialog->FindWindow(ProfinetNameDialog::ID_WRITE));

                 NameOf(dialog)->SetValue("other");
                 ClickWindow(dialog->FindWindow(ProfinetNameDialog::ID_READ));
                 EXPECT_TRUE(WaitFor([dialog] { return NameOf(dialog)->GetValue() == "drive-1"; }))
                     << NameOf(dialog)->GetValue();
                 EXPECT_EQ(StatusOf(dialog), "");
                 EXPECT_TRUE(WriteEnabled(dialog));
             });
    document->UnregisterListener(&answers);
    EXPECT_TRUE(messages.Messages().empty());
}
