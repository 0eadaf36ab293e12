/*
 * Checks how a document's connection and drive state reach the window: the text field of the drive
 * state, the fields and gauge of the status bar, and the choice of a port. The fixture gives each
 * test a shown frame with a status bar and a read-only text field, plus a document that the test
 * fills by setting parameter properties. The display functions are then called directly and the
 * controls read back.
 */
#include "app/document/ConnectionDisplay.h"

#include "app/document/DisconnectGuard.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "device/definitions/ParameterDefinitions.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace
{
class ConnectionDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "connection", FreshFramePosition(), wxSize(500, 160));
        bar = new qzx::StatusBar(frame);
        frame->SetStatusBar(bar);
        control = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1), wxTE_READONLY);
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        // The blink timer is stopped first, so it cannot fire while the frame is being taken down.
        bar->GetBlinkTimer().Stop();
        frame->Hide();
        frame->Destroy();
        // Destroying a top-level window is deferred; the yield lets the deletion happen before the
        // next test starts.
        wxYield();
        // Drops expected dialog answers that were not used, which would otherwise answer a dialog
        // of a later test.
        ModalAnswers::Get().Reset();
    }
    void SetDriveState(uint32_t value)
    {
        // Adds the object when the document does not have it yet, so a test can call this first or
        // repeatedly.
        document.GetParameters().CreateAndSetProperty(0x70058, "value", wxVariant(static_cast<long>(value)),
                                                      SetMode::AssignOrAdd);
    }

    // Declared before the document and so destroyed after it, which lets the recorder catch
    // messages up to the document's end.
    qzx::MessageRecorder messages;
    InverterDocument document;
    wxFrame* frame = nullptr;
    qzx::StatusBar* bar = nullptr;
    wxTextCtrl* control = nullptr;
};
} // namespace

TEST_F(ConnectionDisplayTest, DriveStateOfADisconnectedDocument)
{
    SetDriveState(3);
    ShowDriveState(control, &document);
    EXPECT_EQ(GetActualStateText(3), control->GetValue());
    EXPECT_EQ(wxColour(*wxLIGHT_GREY), control->GetForegroundColour());
    EXPECT_EQ(wxColour(*wxWHITE), control->GetBackgroundColour());
    ASSERT_NE(nullptr, control->GetToolTip());
    EXPECT_EQ(qzx::StatusBar::GetDisconnectedText(), control->GetToolTip()->GetTip());

    // The same value again leaves colours and tooltip alone.
    wxToolTip* tip = control->GetToolTip();
    ShowDriveState(control, &document);
    EXPECT_EQ(tip, control->GetToolTip());
    EXPECT_TRUE(messages.Messages().empty());
    // A missing control must be accepted; returning without a crash is the whole check.
    ShowDriveState(nullptr, &document);
}

TEST_F(ConnectionDisplayTest, InvalidDriveStateIsReportedOncePerValue)
{
    SetDriveState(3);
    ShowDriveState(control, &document);
    SetDriveState(7);
    ShowDriveState(control, &document);
    // An invalid state also undoes what state 3 left behind: the text, the grey colour and the
    // tooltip.
    EXPECT_EQ("", control->GetValue());
    EXPECT_EQ(wxColour(*wxWHITE), control->GetBackgroundColour());
    EXPECT_EQ(wxColour(*wxBLACK), control->GetForegroundColour());
    EXPECT_EQ(nullptr, control->GetToolTip());
    // The second call with 7 must add no message, so the count stays 1; the new value 8 further
    // down raises it to 2.
    ShowDriveState(control, &document);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(messages.Messages()[0].message.StartsWith("E99998")) << messages.Messages()[0].message;
    EXPECT_TRUE(messages.Messages()[0].message.Contains("7"));
    SetDriveState(8);
    ShowDriveState(control, &document);
    EXPECT_EQ(2u, messages.Messages().size());
}

TEST_F(ConnectionDisplayTest, StatusBarShowsManualControlAndProgress)
{
    document.GetParameters().CreateAndSetProperty(0xD0001, "manual override", wxVariant(true),
                                                  SetMode::AssignOrAdd);
    document.SetProgress(20, 300);
    UpdateStatusBar(frame, &document);
    wxTextCtrl* manual = bar->GetTextField(6041);
    ASSERT_NE(nullptr, manual);
    EXPECT_EQ("Manual", manual->GetValue());
    EXPECT_EQ(wxColour(255, 255, 0), manual->GetBackgroundColour());
    wxGauge* gauge = bar->GetGauge();
    ASSERT_NE(nullptr, gauge);
    EXPECT_EQ(300, gauge->GetRange());
    EXPECT_EQ(20, gauge->GetValue());
    EXPECT_TRUE(SaveShot(GrabWindow(bar), "ConnectionDisplay_StatusBar.png"));

    // Ending manual control and a progress range of 0 must remove the field and the gauge, not
    // just empty them.
    document.GetParameters().SetProperty(0xD0001, "manual override", wxVariant(false), SetMode::AssignOrAdd);
    document.SetProgress(0, 0);
    UpdateStatusBar(frame, &document);
    EXPECT_EQ(nullptr, bar->GetTextField(6041));
    EXPECT_EQ(nullptr, bar->GetGauge());
}

TEST_F(ConnectionDisplayTest, AskForPortUsesTheGuardedPortOrTheDialog)
{
    InverterDocument online;
    online.SetPort("COM7");
    {
        DisconnectGuard guard(&online);
        // The guard was made for a document with a port, so that port comes back and no dialog
        // opens.
        EXPECT_EQ("COM7", AskForPort(frame, guard, "Connect to Device", "Select com port for device:"));
        EXPECT_EQ(0u, ModalAnswers::Get().PendingHandlers());
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
    }

    // Stores a port beforehand, so that the check after Cancel can tell an untouched setting from
    // an overwritten one.
    WriteWindowConfigString(frame, "FilterSelect", "COM3");
    DisconnectGuard fileGuard(&document);
    wxString title;
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog)
        {
            title = dialog->GetTitle();
            return wxID_CANCEL;
        });
    EXPECT_EQ("", AskForPort(frame, fileGuard, "Connect to Device", "Select com port for device:"));
    EXPECT_EQ("Connect to Device", title);
    wxString kept;
    ASSERT_TRUE(ReadWindowConfigString(frame, "FilterSelect", kept));
    EXPECT_EQ("COM3", kept) << "nothing written after Cancel";
}
