#include "DialogDriver.h"
#include "GtkLogFailures.h"
#include "ModalAnswers.h"
#include "PopupTestHelpers.h"
#include "PressLog.h"
#include "ToolkitLayout.h"
#include "WindowShot.h"

#include <glib.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

TEST(GuiHarness, FrameShowsWithItsSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness", wxDefaultPosition, wxSize(320, 200));
    frame->Show();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetSize().x, 320);
    frame->Destroy();
}

TEST(GuiHarness, ModalDialogIsAnsweredByTheHook)
{
    ModalAnswers::Get().ExpectAnswer(wxID_YES);
    wxDialog dialog(nullptr, wxID_ANY, "question");
    EXPECT_EQ(dialog.ShowModal(), wxID_YES);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
}

// An answer that names its dialog takes only that one: another dialog in its turn fails the test
// and is cancelled, and the answer waits for its own.
TEST(GuiHarness, AnAnswerNamingItsDialogFailsOnAnother)
{
    class Named : public wxDialog
    {
    public:
        Named() : wxDialog(nullptr, wxID_ANY, "named") {}
    };
    struct Case
    {
        const char* name;
        ModalAnswers::For meant;
    };
    const Case cases[] = {
        {"by class", ModalAnswers::OfClass<Named>()},
        {"by title", ModalAnswers::Titled("named")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ModalAnswers::Get().Reset();
        ModalAnswers::Get().ExpectAnswer(c.meant, wxID_YES);
        wxDialog other(nullptr, wxID_ANY, "other");
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(other.ShowModal(), wxID_CANCEL), "the dialog 'other' came where");
        EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 1u);
        EXPECT_EQ(ModalAnswers::Get().TakeUnexpected(), std::vector<std::string>{"other"});
        Named named;
        EXPECT_EQ(named.ShowModal(), wxID_YES);
        EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    }
}

TEST(GuiHarness, WxAssertionBecomesTestFailure)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("gui harness check"), "gui harness check");
}

TEST(GuiHarness, GtkCriticalsAndGtkWarningsBecomeTestFailures)
{
    EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_CRITICAL, "%s", "gui harness check"),
                            "Gtk-CRITICAL: gui harness check");
    EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_WARNING, "%s", "gui harness check"),
                            "Gtk-WARNING: gui harness check");
    const struct
    {
        int level;
        const char* domain;
        const char* failure;
    } cases[] = {
        {G_LOG_LEVEL_CRITICAL, "Gtk", "Gtk-CRITICAL: m"},
        {G_LOG_LEVEL_CRITICAL, "GLib-GObject", "GLib-GObject-CRITICAL: m"},
        {G_LOG_LEVEL_CRITICAL, "", "GLib-CRITICAL: m"},
        {G_LOG_LEVEL_WARNING, "Gtk", "Gtk-WARNING: m"},
        // Another library's warning, such as dconf's without a session bus, is the environment's.
        {G_LOG_LEVEL_WARNING, "dconf", ""},
        {G_LOG_LEVEL_MESSAGE, "Gtk", ""},
        {G_LOG_LEVEL_DEBUG, "Gtk", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::GtkLogFailure(c.level, c.domain, "m"), c.failure)
            << c.domain << " " << c.level;
}

// A widget given less room than it needs: GTK's warning about it fails the test.
TEST(GuiHarness, ButtonLowerThanItsMinimumFailsTheTest)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness", wxDefaultPosition, wxSize(320, 200));
    auto* button = new wxButton(frame, wxID_ANY, "Ok", wxPoint(10, 10), wxSize(80, 30));
    frame->Show();
    WaitFor([frame] { return frame->IsShownOnScreen(); });
    EXPECT_NONFATAL_FAILURE(
        {
            button->SetSize(80, 9);
            frame->Update();
            WaitFor([button] { return button->GetSize().y == 9 && button->IsShownOnScreen(); });
            wxYield();
        },
        "Gtk-WARNING: Negative content height");
    frame->Destroy();
}

// wx places a new window at once, the toolkit at its next layout pass: until then the window keeps
// its first allocation, and a press aimed at it reaches the window beneath. A click waits for the
// toolkit's layout, and then reaches the window.
TEST(GuiHarness, AWindowIsClickedOnceTheToolkitHasLaidItOut)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness", FreshFramePosition(), wxSize(320, 200));
    auto* beneath =
        new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "beneath");
    ShowOnScreen(frame);
    WaitUntilLaidOut(beneath);
    // Made and placed over the window beneath, as an edit's popup is.
    auto* placed =
        new wxPanel(beneath, wxID_ANY, wxPoint(120, 80), wxSize(60, 40), wxTAB_TRAVERSAL, "placed");
    EXPECT_NE(LayoutMismatch(placed), "") << "laid out before the toolkit's layout pass";
    const wxRect rect = WaitUntilLaidOut(placed);
    EXPECT_EQ(LayoutMismatch(placed), "");
    EventCounter pressed({wxEVT_LEFT_DOWN},
                         [placed](wxEvent& event) { return event.GetEventObject() == placed; });
    PressLog presses;
    ClickRealPoint(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    EXPECT_TRUE(WaitFor([&] { return pressed.count > 0; })) << presses.Pressed();
    CloseTestWindow(frame);
}
