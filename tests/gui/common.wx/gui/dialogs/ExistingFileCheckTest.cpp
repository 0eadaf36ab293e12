// An open dialog that asks for an existing file, on a desktop: an accept of the chooser without a
// file leaves it open without a word (wxWidgets handed the missing name to GLib), a typed name that
// does not exist says so and leaves it open, and one that exists is taken.
#include "common.wx/gui/dialogs/ExistingFileCheck.h"

#include "common.wx/base/texts/MessageRecorder.h"

#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/FileChooserPart.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <string>

namespace
{
class ExistingFileCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        folder = wxString::FromUTF8(testsupport::MakeTempDir("existing"));
        wxFFile(folder + "/motor.inv", "w").Write("x");
        frame = new wxFrame(nullptr, wxID_ANY, "existing");
        ShowOnScreen(frame);
    }
    void TearDown() override
    {
        CloseTestWindow(frame);
        testsupport::RemoveTree(folder.utf8_string());
    }

    testsupport::WindowManagerProcess desktop;
    wxString folder;
    wxFrame* frame = nullptr;
};

// The typed location of the chooser, when it has the keyboard.
GtkEntry* LocationField(wxDialog* chooser)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(chooser->GetHandle()));
    return focus && GTK_IS_ENTRY(focus) ? GTK_ENTRY(focus) : nullptr;
}
} // namespace

TEST_F(ExistingFileCheckTest, AnAcceptWithoutAFileLeavesTheDialogOpen)
{
    qzx::MessageRecorder boxes;
    // A folder without files, where the chooser selects none.
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/empty"));
    wxFileDialog dialog(frame, "Open the test", folder + "/empty", wxString(), "All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    ActOnShownDialog(
        [&](wxDialog* chooser)
        {
            ASSERT_TRUE(WaitFor([&] { return HasRealFocus(chooser); }));
            ASSERT_EQ(nullptr, gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser->GetHandle())));
            // The chooser's OK still sensitive from a name typed before, and the chooser asking for
            // its response, as it does when its check of a typed name ends; the button then shows
            // itself pressed for a moment before it clicks, and what came meanwhile (an Escape that
            // took the name) leaves the chooser without a file.
            GtkWidget* ok =
                gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser->GetHandle()), GTK_RESPONSE_ACCEPT);
            gtk_widget_set_sensitive(ok, TRUE);
            int clicks = 0;
            g_signal_connect_swapped(ok, "clicked", G_CALLBACK(+[](int* count) { ++*count; }), &clicks);
            g_signal_emit_by_name(FileChooserPart(chooser->GetHandle()), "response-requested");
            ASSERT_TRUE(WaitFor([&] { return clicks > 0; }));
            EXPECT_TRUE(chooser->IsModal());
            EXPECT_TRUE(boxes.Messages().empty());
            chooser->EndModal(wxID_CANCEL);
        });
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    // The style is the dialog's again.
    EXPECT_TRUE(dialog.HasFlag(wxFD_FILE_MUST_EXIST));
}

TEST_F(ExistingFileCheckTest, ANameThatDoesNotExistIsSaidAndOneThatExistsIsTaken)
{
    qzx::MessageRecorder boxes;
    wxFileDialog dialog(frame, "Open the test", folder, wxString(), "All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    ActOnShownDialog(
        [&](wxDialog* chooser)
        {
            ASSERT_TRUE(WaitFor([&] { return HasRealFocus(chooser); }));
            TypeRealText(chooser, folder + "/nofile.inv");
            GtkEntry* field = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (field = LocationField(chooser)) != nullptr; }));
            PressRealKey(chooser, WXK_RETURN);
            ASSERT_TRUE(WaitFor([&] { return !boxes.Messages().empty(); }));
            EXPECT_EQ(qzx::ExistingFileCheck::ChooseExistingFile.GetText(), boxes.Messages()[0].message);
            EXPECT_TRUE(chooser->IsModal());
            gtk_editable_select_region(GTK_EDITABLE(field), 0, -1);
            TypeRealText(chooser, folder + "/motor.inv");
            PressRealKey(chooser, WXK_RETURN);
        });
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_EQ(wxID_OK, dialog.ShowModal());
    EXPECT_EQ(folder + "/motor.inv", dialog.GetPath());
    EXPECT_EQ(1u, boxes.Messages().size());
}
