// The main frame's amortisation command opens the edition's dialog.
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "service/AmortisationDialog.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>

// Sends the amortisation menu command to a real main frame and checks, from a queued modal
// handler, that an AmortisationDialog named "frame" appears. Frame parts, config and names are
// global, so they are set up first and reset at the end.
TEST(MainFrameAmortisation, MenuCommandOpensTheAmortisationDialog)
{
    qzx::SetAppConfigNames("MainFrameAmortisation", "");
    qzx::CreateAppConfig()->DeleteAll();
    testsupport::RecordingDeviceServices services;
    services.developerFolder = "/nonexistent";
    qzx::MessageRecorder messages;
    auto* manager = new qzx::DocManager;
    MainFrame::GetParts() = MainFrame::Parts();
    auto* frame = new MainFrame(manager, "DREVANpc");
    frame->Move(FreshFramePosition());

    bool amortisation = false;
    wxString shownName;
    // Queued before the command is sent, because the dialog is modal and is answered while
    // ProcessWindowEvent is still running.
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog)
        {
            amortisation = dynamic_cast<AmortisationDialog*>(dialog) != nullptr;
            shownName = dialog->GetName();
            return wxID_CANCEL;
        });
    wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_AMORTISATION);
    frame->ProcessWindowEvent(command);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    EXPECT_TRUE(amortisation);
    EXPECT_EQ(shownName, "frame");

    frame->ResetDocManager();
    frame->Destroy();
    // Destroy() only schedules a top-level window for deletion; yielding lets pending events run
    // before the manager is deleted.
    for (int i = 0; i < 3; ++i)
        wxYield();
    MainFrame::GetParts() = MainFrame::Parts();
    delete manager;
    // Set() returns the previously installed config, so this uninstalls and frees it in one step.
    delete wxConfigBase::Set(nullptr);
    qzx::SetAppConfigNames("", "");
}
