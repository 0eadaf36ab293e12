/*
 * Runs popup menus over a frame and over a dialog and checks who receives the chosen command, how
 * often, and what the frame's status bar shows meanwhile. Most tests open the real menu and send
 * it key presses: PopupAndType queues the typing, then blocks in Popup until the menu closes. The
 * fixture's two handlers record the commands that reach the owner panel and the frame, so a
 * command delivered twice or to the wrong window shows up in the lists. One test replaces the
 * system menu with queued answers.
 */
#include "common.wx/gui/windows/PopupMenu.h"

#include "gui/PopupMenuAnswers.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <vector>

using qzx::PopupMenu;

namespace
{
enum
{
    IdFirst = 501,
    IdSecond,
};

// Handles pending events until the condition holds, for five seconds at most. Callers ignore the
// result, so a timeout shows in the expectations that follow. Yield gets true because this also
// runs inside an event that is being handled, where a nested Yield would otherwise assert.
bool Settle(const std::function<bool()>& pred)
{
    return testsupport::WaitUntil(pred, std::chrono::seconds(5), [] { wxTheApp->Yield(true); });
}

void FillMenu(wxMenu& menu)
{
    menu.Append(IdFirst, "First", "help one");
    menu.Append(IdSecond, "Second", "help two");
}

void ShowAndWait(wxWindow* window)
{
    window->Show();
    window->Raise();
    Settle([&] { return window->IsShownOnScreen(); });
}

// Shows the menu and types into it through the X server: Down highlights the first item, Down
// again the second; then Return chooses or Escape closes.
// Returns the status texts seen after each highlight.
std::vector<wxString> PopupAndType(PopupMenu& menu, wxWindow* context, int downs, int finalKey,
                                   const std::function<wxString()>& status)
{
    std::vector<wxString> seen;
    // Popup does not return while the menu is open, so the typing is queued first and runs from
    // the menu's own event loop. The lambda refers to locals of this function, which is still
    // waiting in Popup at that time.
    context->CallAfter(
        [&]
        {
            wxUIActionSimulator sim;
            for (int i = 0; i < downs; ++i)
            {
                sim.Char(WXK_DOWN);
                // Only the texts of FillMenu's two items are known here, so downs may be 2 at
                // most.
                const wxString expected = i == 0 ? "help one" : "help two";
                if (status)
                {
                    // After a timeout the text that is there is still recorded, so the caller's
                    // comparison shows what was wrong.
                    Settle([&] { return status() == expected; });
                    seen.push_back(status());
                }
                else
                    wxTheApp->Yield(true);
            }
            sim.Char(finalKey);
        });
    menu.Popup(20, 20);
    return seen;
}

class PopupMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "popup", wxPoint(50, 50), wxSize(400, 300));
        frame->CreateStatusBar();
        frame->SetStatusText("ready");
        owner = new wxPanel(frame);
        // Neither handler calls Skip, so a command handled by the panel does not travel on to its
        // parent, the frame.
        owner->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ownerCommands.push_back(e.GetId()); });
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { frameCommands.push_back(e.GetId()); });
        ShowAndWait(frame);
    }
    void TearDown() override { frame->Destroy(); }

    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }
    std::function<wxString()> StatusReader()
    {
        return [this] { return Status(); };
    }

    // The panel is the frame's child and is destroyed with it.
    wxFrame* frame = nullptr;
    wxPanel* owner = nullptr;
    std::vector<int> ownerCommands;
    std::vector<int> frameCommands;
};
} // namespace

TEST_F(PopupMenuTest, ShowsHelpInTheFrameAndForwardsTheCommand)
{
    PopupMenu menu(owner);
    FillMenu(menu);
    const auto seen = PopupAndType(menu, frame, 2, WXK_RETURN, StatusReader());
    // The command may arrive after Popup has returned, so the test waits for it.
    Settle([&] { return !ownerCommands.empty(); });
    EXPECT_EQ(seen, (std::vector<wxString>{"help one", "help two"}));
    EXPECT_EQ(Status(), "ready");
    EXPECT_EQ(ownerCommands, std::vector<int>{IdSecond});
    EXPECT_EQ(frameCommands, std::vector<int>{}) << "handled by the owner, not again by the frame";
}

TEST_F(PopupMenuTest, ClosedWithoutChoiceRestoresTheStatus)
{
    PopupMenu menu(owner);
    FillMenu(menu);
    const auto seen = PopupAndType(menu, frame, 1, WXK_ESCAPE, StatusReader());
    EXPECT_EQ(seen, std::vector<wxString>{"help one"});
    EXPECT_EQ(Status(), "ready");
    // Gives a stray command the chance to arrive before the lists are checked.
    wxTheApp->Yield(true);
    EXPECT_TRUE(ownerCommands.empty());
    EXPECT_TRUE(frameCommands.empty());
}

TEST_F(PopupMenuTest, UnhandledCommandReachesTheFrameOnce)
{
    // This panel has no handler, so the command event climbs to its parent, the frame.
    auto* plain = new wxPanel(frame);
    PopupMenu menu(plain);
    FillMenu(menu);
    PopupAndType(menu, frame, 1, WXK_RETURN, StatusReader());
    Settle([&] { return !frameCommands.empty(); });
    // The wait ends with the first command; this extra round lets a second one show up too.
    wxTheApp->Yield(true);
    EXPECT_EQ(frameCommands, std::vector<int>{IdFirst});
    EXPECT_TRUE(ownerCommands.empty());
}

TEST_F(PopupMenuTest, FrameAsOwnerGetsItsCommandOnce)
{
    // Here the owner and the frame are the same window, which must not get the command once in
    // each role.
    PopupMenu menu(frame);
    FillMenu(menu);
    PopupAndType(menu, frame, 1, WXK_RETURN, StatusReader());
    Settle([&] { return !frameCommands.empty(); });
    wxTheApp->Yield(true);
    EXPECT_EQ(frameCommands, std::vector<int>{IdFirst});
    EXPECT_EQ(Status(), "ready");
}

TEST_F(PopupMenuTest, OverADialogTheOwnerShowsIt)
{
    auto* dialog = new wxDialog(frame, wxID_ANY, "no frame", wxPoint(80, 80), wxSize(300, 200));
    auto* panel = new wxPanel(dialog);
    std::vector<int> commands;
    panel->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    ShowAndWait(dialog);
    {
        // The block ends the menu's life before the dialog that holds its owner is destroyed.
        PopupMenu menu(panel);
        FillMenu(menu);
        // The dialog has no status bar to watch, so no status reader is passed and the typing just
        // yields after each key.
        PopupAndType(menu, dialog, 1, WXK_RETURN, nullptr);
        Settle([&] { return !commands.empty(); });
    }
    EXPECT_EQ(commands, std::vector<int>{IdFirst});
    EXPECT_EQ(Status(), "ready") << "no help texts in the frame";
    EXPECT_TRUE(frameCommands.empty());
    dialog->Destroy();
}

TEST_F(PopupMenuTest, AnInstalledPresenterAnswersInsteadOfTheSystemMenu)
{
    auto* dialog = new wxDialog(frame, wxID_ANY, "no frame", wxPoint(80, 80), wxSize(300, 200));
    auto* inDialog = new wxPanel(dialog);
    std::vector<int> dialogCommands;
    inDialog->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { dialogCommands.push_back(e.GetId()); });
    {
        PopupMenuAnswers answers;
        // Chosen over a frame: forwarded to the owner once; over a dialog: to the owner.
        answers.Choose(IdSecond);
        // Answers are used up in the order they were queued: IdSecond goes to the menu over the
        // frame, IdFirst to the one over the dialog.
        answers.Choose(IdFirst);
        PopupMenu menu(owner);
        FillMenu(menu);
        menu.Popup(20, 30);
        PopupMenu dialogMenu(inDialog);
        FillMenu(dialogMenu);
        dialogMenu.Popup();
        EXPECT_EQ(ownerCommands, std::vector<int>{IdSecond});
        EXPECT_TRUE(frameCommands.empty());
        EXPECT_EQ(dialogCommands, std::vector<int>{IdFirst});
        ASSERT_EQ(answers.Menus().size(), 2u);
        EXPECT_EQ(answers.Menus()[0].labels, (std::vector<wxString>{"First", "Second"}));
        EXPECT_EQ(answers.Menus()[0].ids, (std::vector<int>{IdFirst, IdSecond}));
        EXPECT_EQ(answers.Menus()[0].position, wxPoint(20, 30));
        EXPECT_EQ(answers.Menus()[1].position, wxDefaultPosition);

        // Nothing queued closes the menu without a choice; a disabled or unknown item sends nothing.
        ownerCommands.clear();
        menu.Popup();
        // The item stays disabled for the rest of the test. The next answer, 502 + 10 = 512, is
        // the id of no item.
        menu.Enable(IdFirst, false);
        answers.Choose(IdFirst);
        menu.Popup();
        answers.Choose(IdSecond + 10);
        menu.Popup();
        EXPECT_TRUE(ownerCommands.empty());
        EXPECT_TRUE(frameCommands.empty());
        // Menus that sent no command are recorded as well: 2 from above and 3 here.
        EXPECT_EQ(answers.Menus().size(), 5u);
        EXPECT_EQ(Status(), "ready");
    }
    EXPECT_FALSE(PopupMenu::SetPresenter({})) << "the answers remove themselves";
    dialog->Destroy();
}

TEST(PopupMenu, WithoutOwnerNothingIsShown)
{
    PopupMenu menu(nullptr);
    menu.Append(IdFirst, "First");
    // No key is sent, so a menu that did open would block the test here.
    menu.Popup();
    EXPECT_EQ(menu.GetOwner(), nullptr);
}
