/*
 * Checks the About dialog against a scratch service folder: its text and the copying of it, the
 * choice of the logo picture, and the link behind the logo. SetUp installs a folder function that
 * names the scratch folder and creates its resources directory, so a test has a logo only when it
 * writes one, and it does so before it constructs the dialog. The last test goes back to the
 * earlier folder function to reach the shipped picture. Folder function and vendor address are
 * shared by the whole program, which is why the teardown puts both back.
 */
#include "service/AboutDialog.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/ProgramVersion.h"
#include "service/core/ServiceFolder.h"

#include "gui/ClipboardText.h"
#include "gui/DialogDriver.h"
#include "gui/LaunchRecorder.h"
#include "gui/WindowShot.h"
#include "support/FileBytes.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/tooltip.h>

namespace
{
class AboutDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const wxString root = wxString::FromUTF8(folder.Path());
        wxFileName::Mkdir(root + "/resources", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The lambda holds its own copy of root, so it stays valid after SetUp returns.
        previous = InstallServiceFolder([root] { return root; });
        // WriteLogo saves through wxImage, which needs a handler for the format. Handlers are
        // global and owned by wxImage, so one is added only when an earlier test has not done it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
    }
    void TearDown() override
    {
        // Without this, later tests would look for their files in a scratch folder that is gone,
        // and a vendor address set here would turn their logos into links.
        InstallServiceFolder(previous);
        CatalogueTexts::BrandVendorUrl.SetLoadedText(wxString());
    }

    wxString Resource(const char* name) const { return wxString::FromUTF8(folder.File("resources/") + name); }

    // A 40 x 30 picture of one colour in the format.
    void WriteLogo(const char* name, wxBitmapType type, const wxColour& colour)
    {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), colour.Red(), colour.Green(), colour.Blue());
        ASSERT_TRUE(image.SaveFile(Resource(name), type));
    }

    testsupport::TempFolder folder;
    ServiceFolderFunction previous;
};
} // namespace

TEST_F(AboutDialogTest, TextIsHeadlineDescriptionAndNoticeAndCopyPutsExactlyIt)
{
    const wxString app = wxTheApp->GetAppName();
    // Built from the same catalogue texts the dialog shows, so the check holds for whichever brand
    // is in force.
    const wxString expected = app + "\nVersion " + GetVersionText() + " (Build " + GetBuildNumberText() +
                              ")\n\nThis is the PC user interface for " +
                              CatalogueTexts::BrandProduct.GetText() + " of " +
                              CatalogueTexts::BrandVendorLong.GetText() + "\n\nCopyright (C) " +
                              CatalogueTexts::BrandVendorLong.GetText() + ". All rights reserved.";
    AboutDialog dialog(nullptr, wxString(), "frame");
    EXPECT_EQ(dialog.GetAboutText(), expected);
    EXPECT_EQ(dialog.GetTitle(), "About " + app);
    EXPECT_EQ(dialog.GetLogo(), nullptr);

    wxString copied;
    // Set up before ShowModal, which blocks until the dialog ends. The key goes to the Cancel
    // button, so the copy has to work from a child window, and the click then ends the dialog.
    ActOnShownDialog(
        [&](wxDialog* shown)
        {
            PressKey(shown->FindWindow(wxID_CANCEL), 'c', wxMOD_CONTROL);
            copied = ReadClipboardText();
            ClickWindow(shown->FindWindow(wxID_CANCEL));
        });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(copied, expected);
}

TEST_F(AboutDialogTest, LogoIsThePngElseTheJpeg)
{
    WriteLogo("logo.jpg", wxBITMAP_TYPE_JPEG, *wxBLUE);
    {
        AboutDialog dialog(nullptr, wxString(), "frame");
        ASSERT_NE(dialog.GetLogo(), nullptr);
        EXPECT_EQ(dialog.GetLogo()->GetName(), "staticBitmap");
        EXPECT_EQ(dialog.GetLogo()->GetBitmap().GetSize(), wxSize(40, 30));
    }
    WriteLogo("logo.png", wxBITMAP_TYPE_PNG, *wxRED);
    AboutDialog dialog(nullptr, wxString(), "frame");
    ASSERT_NE(dialog.GetLogo(), nullptr);
    // PNG keeps colours exactly, so one pixel decides: red 255 and blue 0 can only come from the
    // PNG, as the JPEG still beside it is blue.
    const wxImage shown = dialog.GetLogo()->GetBitmap().ConvertToImage();
    EXPECT_EQ(shown.GetRed(5, 5), 255);
    EXPECT_EQ(shown.GetBlue(5, 5), 0);
}

TEST_F(AboutDialogTest, BrokenLogoGivesNeitherLogoNorLink)
{
    // The valid JPEG does not stand in for a PNG that exists but cannot be read, and the address
    // set below has no bitmap left to carry it.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("resources/logo.png"), "not a picture"));
    WriteLogo("logo.jpg", wxBITMAP_TYPE_JPEG, *wxBLUE);
    CatalogueTexts::BrandVendorUrl.SetLoadedText("https://drevan.example/");
    AboutDialog dialog(nullptr, wxString(), "frame");
    EXPECT_EQ(dialog.GetLogo(), nullptr);
    EXPECT_EQ(dialog.FindWindow("staticBitmap"), nullptr);
}

TEST_F(AboutDialogTest, LogoLinksToTheVendorAddressOnlyWhenOneIsSet)
{
    WriteLogo("logo.png", wxBITMAP_TYPE_PNG, *wxRED);
    // One recorder serves both dialogs, so the single entry at the end also confirms that the
    // click without an address launched nothing.
    LaunchRecorder launches;
    const auto mouse = [](wxWindow* window, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    };
    {
        // The default address is empty: no link.
        AboutDialog dialog(nullptr, wxString(), "frame");
        ASSERT_NE(dialog.GetLogo(), nullptr);
        mouse(dialog.GetLogo(), wxEVT_ENTER_WINDOW);
        EXPECT_EQ(dialog.GetLogo()->GetToolTip(), nullptr);
        mouse(dialog.GetLogo(), wxEVT_LEFT_DOWN);
        EXPECT_TRUE(launches.urls.empty());
    }
    CatalogueTexts::BrandVendorUrl.SetLoadedText("https://drevan.example/");
    AboutDialog dialog(nullptr, wxString(), "frame");
    wxStaticBitmap* logo = dialog.GetLogo();
    ASSERT_NE(logo, nullptr);
    // The tip exists only between enter and leave, while the press launches the address even after
    // the pointer has left.
    mouse(logo, wxEVT_ENTER_WINDOW);
    ASSERT_NE(logo->GetToolTip(), nullptr);
    EXPECT_EQ(logo->GetToolTip()->GetTip(), "https://drevan.example/");
    mouse(logo, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(logo->GetToolTip(), nullptr);
    mouse(logo, wxEVT_LEFT_DOWN);
    EXPECT_EQ(launches.urls, std::vector<wxString>{"https://drevan.example/"});
}

// The shipped logo.
TEST_F(AboutDialogTest, ShippedLogoIsShown)
{
    // TearDown installs the same function once more, which changes nothing.
    InstallServiceFolder(previous);
    AboutDialog dialog(nullptr, wxString(), "frame");
    ASSERT_NE(dialog.GetLogo(), nullptr);
    EXPECT_EQ(dialog.GetLogo()->GetBitmap().GetSize(), wxSize(96, 96));
}
