// Keys in the name field of the program's save dialog, on a desktop. Tab as the toolkit's own
// completion does it: the name typed is completed as far as the folder's names agree, a name no file
// starts with stays as typed, and the proposed name, whose stem comes selected, only loses its
// selection. Return right after a typed name accepts it. A path through a folder that does not exist
// is typed as it is.
#include "common.wx/gui/dialogs/SaveFileDialog.h"

#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/frame.h>

#include <string>

namespace
{
class FileNameCompletionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        folder = testsupport::MakeTempDir("completion");
        for (const char* name : {"motor-setup-a.inv", "motor-setup-b.inv", "other.inv"})
            wxFFile(wxString::FromUTF8(folder + "/" + name), "w").Write("x");
        frame = new wxFrame(nullptr, wxID_ANY, "completion");
        ShowOnScreen(frame);
    }
    void TearDown() override
    {
        CloseTestWindow(frame);
        testsupport::RemoveTree(folder);
    }

    testsupport::WindowManagerProcess desktop;
    std::string folder;
    wxFrame* frame = nullptr;
};

// The chooser's name field, when it has the keyboard.
GtkEntry* NameField(wxDialog* chooser)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(chooser->GetHandle()));
    return focus && GTK_IS_ENTRY(focus) ? GTK_ENTRY(focus) : nullptr;
}

wxString TextOf(GtkEntry* field)
{
    return wxString::FromUTF8(gtk_entry_get_text(field));
}

// Types the text in place of the field's, as the user does.
void Type(wxDialog* chooser, GtkEntry* field, const char* text)
{
    gtk_editable_select_region(GTK_EDITABLE(field), 0, -1);
    TypeRealText(chooser, text);
    WaitFor([&] { return TextOf(field) == text; });
}
} // namespace

TEST_F(FileNameCompletionTest, TabCompletesAsFarAsTheFolderAgrees)
{
    qzx::SaveFileDialog dialog(frame, "Save the test", wxString::FromUTF8(folder), "report.inv",
                               "inv files (*.inv)|*.inv");
    bool acted = false;
    ActOnShownDialog(
        [&](wxDialog* chooser)
        {
            acted = true;
            GtkEntry* field = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (field = NameField(chooser)) && HasRealFocus(chooser); }));
            // The proposed name with its stem selected: Tab leaves the selection at its end.
            ASSERT_TRUE(WaitFor(
                [&] { return gtk_editable_get_selection_bounds(GTK_EDITABLE(field), nullptr, nullptr); }));
            PressRealKey(chooser, WXK_TAB);
            EXPECT_TRUE(WaitFor(
                [&] { return !gtk_editable_get_selection_bounds(GTK_EDITABLE(field), nullptr, nullptr); }));
            EXPECT_EQ("report.inv", TextOf(field));
            EXPECT_EQ(6, gtk_editable_get_position(GTK_EDITABLE(field)));

            // Two names start with "motor-setup-", one with "oth". Until the chooser has matched the
            // typed name with the folder's names, Tab rings the bell only.
            const auto tabUntilCompleted = [&](const char* typed)
            {
                Type(chooser, field, typed);
                WaitFor(
                    [&]
                    {
                        PressRealKey(chooser, WXK_TAB);
                        return TextOf(field) != typed;
                    });
                return TextOf(field);
            };
            EXPECT_EQ("motor-setup-", tabUntilCompleted("mot"));
            EXPECT_EQ(12, gtk_editable_get_position(GTK_EDITABLE(field)));
            EXPECT_EQ("other.inv", tabUntilCompleted("oth"));
            Type(chooser, field, "zzz");
            PressRealKey(chooser, WXK_TAB);
            for (int i = 0; i < 10; ++i)
                wxYield();
            EXPECT_EQ("zzz", TextOf(field));
            // Tab stays in the field.
            EXPECT_EQ(field, NameField(chooser));
            chooser->EndModal(wxID_CANCEL);
        });
    // The chooser passes the hook twice on its way to the screen.
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    EXPECT_TRUE(acted);
}

// A name typed into a save dialog that opens without one, and Return at once: the chooser saves
// under it (its OK button, insensitive while the field was empty, took the key).
TEST_F(FileNameCompletionTest, ReturnRightAfterTheNameOfADialogWithoutOneSaves)
{
    qzx::SaveFileDialog dialog(frame, "Save the test", wxString::FromUTF8(folder), wxString(),
                               "xml files (*.xml)|*.xml");
    ActOnShownDialog(
        [&](wxDialog* chooser)
        {
            ASSERT_TRUE(WaitFor([&] { return NameField(chooser) && HasRealFocus(chooser); }));
            PressRealBurst(chooser, KeysOf("slave.xml", {WXK_RETURN}));
        });
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_EQ(wxID_OK, dialog.ShowModal());
    EXPECT_EQ(wxString::FromUTF8(folder + "/slave.xml"), dialog.GetPath());
}

// A path typed into an open dialog's location through a folder that does not exist: the chooser
// cannot read the folder's names and completes nothing, also not inline (which tried it from the
// missing names at every key: Gtk-CRITICALs).
TEST_F(FileNameCompletionTest, APathThroughAFolderThatDoesNotExistIsTypedAsItIs)
{
    wxFileDialog dialog(frame, "Open the test", wxString::FromUTF8(folder), wxString(), "All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    ActOnShownDialog(
        [&](wxDialog* chooser)
        {
            ASSERT_TRUE(WaitFor([&] { return HasRealFocus(chooser); }));
            const wxString typed = wxString::FromUTF8(folder + "/nowhere/motor-setup.inv");
            TypeRealText(chooser, typed);
            GtkEntry* field = nullptr;
            EXPECT_TRUE(WaitFor([&] { return (field = NameField(chooser)) && TextOf(field) == typed; }));
            chooser->EndModal(wxID_CANCEL);
        });
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
}
