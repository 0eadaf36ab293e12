// The end of a save dialog whose name changed a moment before (the program's SaveFileDialog puts the
// completed name before it shows itself again; a Tab completion; a dialog answered at once), on a
// desktop, while something still holds the chooser's file part (GTK's own pending work does): the
// chooser's timer that reports the changed name runs on an intact file part, and the toolkit says
// nothing.
#include "common.wx/gui/dialogs/SaveFileDialog.h"

#include "support/TestEnvironment.h"

#include "gui/DialogDriver.h"
#include "gui/FileChooserPart.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include <string>

namespace
{
void CountReport(GtkFileChooser*, gpointer count)
{
    ++*static_cast<int*>(count);
}
} // namespace

TEST(FileChooserTeardown, ANameChangedRightBeforeTheEndIsReportedOnAnIntactFilePart)
{
    testsupport::WindowManagerProcess desktop;
    ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    const std::string folder = testsupport::MakeTempDir("teardown");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "teardown");
    ShowOnScreen(frame);
    GtkWidget* part = nullptr;
    int reports = 0;
    {
        qzx::SaveFileDialog dialog(frame, "Save the test", wxString::FromUTF8(folder), "report.inv",
                                   "inv files (*.inv)|*.inv");
        ActOnShownDialog(
            [&](wxDialog* chooser)
            {
                part = FileChooserPart(chooser->GetHandle());
                ASSERT_NE(nullptr, part);
                g_object_ref(part);
                static_cast<wxFileDialog*>(chooser)->SetPath(wxString::FromUTF8(folder + "/renamed.inv"));
                // The name's report comes from the chooser's timer, after the dialog's end.
                g_signal_connect(part, "selection-changed", G_CALLBACK(&CountReport), &reports);
                chooser->EndModal(wxID_CANCEL);
            });
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
        EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    }
    ASSERT_NE(nullptr, part);
    EXPECT_TRUE(WaitFor([&] { return reports > 0; }));
    g_object_unref(part);
    CloseTestWindow(frame);
    testsupport::RemoveTree(folder);
}
