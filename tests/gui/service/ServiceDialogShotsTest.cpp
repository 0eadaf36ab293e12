// Pictures of the service dialogs as the user sees them, shown without a modal loop.
#include "app/document/InverterDocument.h"
#include "common.wx/base/system/FileUtilities.h"
#include "service/AboutDialog.h"
#include "service/AccessLevelDialog.h"
#include "service/ProfinetNameDialog.h"
#include "service/SelfCommissioning.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/textctrl.h>

namespace
{
// Shows the dialog, saves its picture and hides it again.
void ShootDialog(wxDialog& dialog, const wxString& name)
{
    dialog.Move(FreshFramePosition());
    ShowOnScreen(&dialog);
    EXPECT_TRUE(SaveShot(GrabWindow(&dialog), name));
    dialog.Hide();
    wxYield();
}
} // namespace

TEST(ServiceDialogShots, AccessLevel)
{
    AccessLevelDialog dialog(nullptr, "Access Level : DREVANpc", "frame");
    ShootDialog(dialog, "AccessLevelDialog.png");
}

TEST(ServiceDialogShots, About)
{
    AboutDialog dialog(nullptr, wxString(), "frame");
    ShootDialog(dialog, "AboutDialog.png");
}

TEST(ServiceDialogShots, ProfinetName)
{
    InverterDocument document;
    ProfinetNameDialog dialog(nullptr, "PROFINET Name : DREVANpc", &document, "frame");
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow("text"))->SetValue("Drive-1");
    ShootDialog(dialog, "ProfinetNameDialog.png");
}

namespace
{
// The wizard on a page, with the shipped picture; the drive is not released.
void ShootWizardPage(SelfCom::Page page, const wxString& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxBitmap bitmap(GetResourceFilePath("selfcom.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(bitmap.IsOk());
    InverterDocument document;
    document.GetParameters().CreateAndSetProperty(SelfCom::kDriveStateId, "value", wxVariant(2L),
                                                  SetMode::AssignOrAdd);
    document.GetParameters().SetProperty(SelfCom::kDriveStateId, "label", wxVariant("Drive state"),
                                         SetMode::AssignOrAdd);
    SelfCommissioning wizard(nullptr, "Self Commissioning : DREVANpc", &document, bitmap);
    wizard.SetErrorText("ERROR:\nThe connection to the device is lost!");
    wizard.ShowPageOf(page);
    ShootDialog(wizard, name);
}
} // namespace

// Only the first window a test process shows reaches the screen reliably under Xvfb: run these
// one by one to look at them.
TEST(ServiceDialogShots, SelfCommissioningIntro)
{
    ShootWizardPage(SelfCom::Page::kIntro, "SelfCommissioningIntro.png");
}

TEST(ServiceDialogShots, SelfCommissioningRelease)
{
    ShootWizardPage(SelfCom::Page::kRelease, "SelfCommissioningRelease.png");
}

TEST(ServiceDialogShots, SelfCommissioningError)
{
    ShootWizardPage(SelfCom::Page::kError, "SelfCommissioningError.png");
}
