// Tool tips of a window that a modal box blocks, on a desktop: the tip that was up when the box came
// goes, and pointing at the window's widgets while the box is up shows none of their tips; once the
// box is gone they show again.
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
// Whether a tip is on screen for the top-level window.
bool TipShownFor(wxWindow* top)
{
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node; node = node->next)
    {
        GtkWindow* window = GTK_WINDOW(node->data);
        if (g_type_is_a(G_OBJECT_TYPE(window), g_type_from_name("GtkTooltipWindow")) &&
            gtk_widget_get_mapped(GTK_WIDGET(window)) &&
            gtk_window_get_transient_for(window) == GTK_WINDOW(top->GetHandle()))
            shown = true;
    }
    g_list_free(windows);
    return shown;
}

// Counts the toolkit's questions for the widget's tip: it asks when it is about to show one.
gboolean CountQuery(GtkWidget*, gint, gint, gboolean, GtkTooltip*, gpointer count)
{
    ++*static_cast<int*>(count);
    return FALSE;
}
} // namespace

TEST(BlockedWindowTips, AWindowBelowAModalBoxShowsNoTips)
{
    // The box is shown as a dialog, as in the program.
    qzx::MessagePresenter* const presenter = qzx::DialogMessagePresenter::Install();
    testsupport::WindowManagerProcess desktop;
    ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tips", wxPoint(40, 40), wxSize(640, 480));
    auto* panel = new wxPanel(frame);
    auto* button = new wxButton(panel, wxID_ANY, "Write", wxPoint(10, 10));
    button->SetToolTip("Write MMI data to device");
    ShowOnScreen(frame);
    int queries = 0;
    g_signal_connect(button->GetHandle(), "query-tooltip", G_CALLBACK(&CountQuery), &queries);
    const wxPoint onButton = WaitUntilInPlace(button).GetTopLeft() + wxPoint(8, 8);
    MoveRealPointer(onButton);
    MoveRealPointer(onButton + wxPoint(2, 1));
    ASSERT_TRUE(WaitFor([&] { return TipShownFor(frame); })) << "no tip without a box";

    ActOnShownDialog(
        [&](wxDialog* shown)
        {
            EXPECT_FALSE(TipShownFor(frame)) << "the tip that was up stays over the box";
            MoveRealPointer(onButton + wxPoint(6, 4));
            const int asked = queries;
            MoveRealPointer(onButton + wxPoint(7, 5));
            // The toolkit shows the tip right after it asked for it.
            ASSERT_TRUE(WaitFor([&] { return queries > asked; }));
            EXPECT_FALSE(TipShownFor(frame)) << "a tip of the blocked window shows over the box";
            shown->EndModal(wxID_OK);
        });
    EXPECT_EQ(wxID_OK, ShowMessageDialog(frame, "A box over the window", "Box", MSG_OK));
    // Without the box the window's tips show again.
    MoveRealPointer(onButton + wxPoint(3, 2));
    MoveRealPointer(onButton + wxPoint(4, 3));
    EXPECT_TRUE(WaitFor([&] { return TipShownFor(frame); }));
    CloseTestWindow(frame);
    qzx::MessagePresenter::Set(presenter);
}
