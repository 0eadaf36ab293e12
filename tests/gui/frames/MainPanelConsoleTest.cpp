/*
 * Checks a console panel's list against the shared console history that GetConsoleLines returns.
 * The tests write lines before and after the panel is built, then wait until the list equals the
 * history row for row, since new lines show up only once events are processed. They cover
 * appending with errors in red, refilling a list that no longer matches, and destroying a panel
 * while a notice may be pending.
 */
#include "frames/MainPanelConsole.h"

#include "common.wx/base/system/ConsoleOutput.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
class MainPanelConsoleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "batch log", FreshFramePosition(), wxSize(700, 400));
    }
    void TearDown() override { CloseTestWindow(frame); }

    // The list shows the console history exactly.
    static bool ShowsHistory(wxListCtrl* list)
    {
        const wxArrayString& lines = GetConsoleLines();
        // Equal sizes come first, so that the loop reads only rows the list has and surplus rows
        // count as a mismatch.
        if (static_cast<size_t>(list->GetItemCount()) != lines.size())
            return false;
        for (size_t i = 0; i < lines.size(); ++i)
            if (list->GetItemText(static_cast<long>(i)) != lines[i])
                return false;
        return true;
    }

    static bool IsRed(wxListCtrl* list, long item)
    {
        return list->GetItemTextColour(item) == MainPanelConsole::kErrorColour;
    }

    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(MainPanelConsoleTest, LinesWrittenWhileShownAreAppendedErrorsInRed)
{
    WriteConsoleLine("batch log: before the panel");
    WriteConsoleLine("batch log: second line");
    auto* panel = new MainPanelConsole(frame, "console");
    wxListCtrl* list = panel->GetList();
    EXPECT_EQ(nullptr, panel->GetDocument());
    EXPECT_EQ(panel, panel->GetPaneWindow());
    EXPECT_EQ(nullptr, panel->GetContentSizer());
    EXPECT_EQ(1, list->GetColumnCount());
    EXPECT_EQ(MainPanelConsole::kColumnWidth, list->GetColumnWidth(0));
    EXPECT_TRUE(ShowsHistory(list));

    WriteConsoleError("E131 Download failed");
    // Holds "Error:" in mid-line, so it must stay uncoloured: only the line written as an error
    // turns red.
    WriteConsoleLine("Step 3: Error: only inside");
    ASSERT_TRUE(WaitFor([&] { return ShowsHistory(list); }));
    // Counted from the end, because the history may hold lines from earlier tests: count - 2 is
    // the error, count - 1 the step line, count - 3 the last line written before the panel.
    const long count = list->GetItemCount();
    EXPECT_EQ("Error: E131 Download failed", list->GetItemText(count - 2));
    EXPECT_TRUE(IsRed(list, count - 2));
    EXPECT_FALSE(IsRed(list, count - 1));
    EXPECT_FALSE(IsRed(list, count - 3));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel->GetPaneWindow(), 1, wxEXPAND);
    frame->SetSizer(sizer);
    panel->Show();
    ShowOnScreen(frame);
    frame->Layout();
    list->EnsureVisible(count - 1);
    ASSERT_TRUE(SaveShot(GrabWindow(frame), "BatchLog.png"));
}

TEST_F(MainPanelConsoleTest, AShortListIsRebuilt)
{
    WriteConsoleLine("batch log: rebuild");
    auto* panel = new MainPanelConsole(frame, "console");
    wxListCtrl* list = panel->GetList();
    // A list that is no prefix of the history any more is filled again.
    list->DeleteAllItems();
    // Were the next line merely appended, this row would stay at index 0 and ShowsHistory would
    // never hold.
    list->InsertItem(0, "something else");
    WriteConsoleLine("batch log: after");
    ASSERT_TRUE(WaitFor([&] { return ShowsHistory(list); }));
}

TEST_F(MainPanelConsoleTest, NoNoticeReachesADestroyedPanel)
{
    auto* panel = new MainPanelConsole(frame, "console");
    WriteConsoleLine("batch log: pending notice");
    panel->Destroy();
    WriteConsoleLine("batch log: nobody listens");
    // Destroy has already deleted the child panel, so a notice still queued for it would be
    // delivered here, to a dead object.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(frame->GetChildren().empty());
}
