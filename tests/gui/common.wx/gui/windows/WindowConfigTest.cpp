/*
 * Checks how window placement, typed values and column widths are written to the application
 * configuration and read back, using real toolkit windows. The fixture gives a test a fresh
 * configuration object and a list of top-level windows to destroy afterwards. The tested functions
 * are handed a window but no configuration object, and saving leaves the configuration path at the
 * window's group. The tests lean on that path, because after such a call they read bare keys such
 * as XPosition. Geometry changes arrive asynchronously, so a test moves a frame, waits until it
 * settles, and then saves or compares.
 */
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include "gui/WindowManagerProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace
{
// Each test starts from an empty configuration of its own, kept in the private XDG folder.
class WindowConfigTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name becomes the application name, so it has to be set before
        // CreateAppConfig builds the object.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        config = qzx::CreateAppConfig();
        // Entries left by an earlier run under the same name would otherwise satisfy checks such
        // as HasEntry.
        config->DeleteAll();
    }
    void TearDown() override
    {
        // Frames are released with Destroy instead of delete, because wxWidgets defers the
        // deletion of a top-level window until its pending events are dealt with.
        for (wxWindow* window : windows)
            window->Destroy();
        // Set hands back the object that was current until now, and that one is deleted. The
        // config member must not be used after this point.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }

    // The default name is the one wxWidgets itself gives a frame, so a frame made without a name
    // counts as unnamed and its group falls back to the class name. The frame stays hidden until
    // the test calls Show, and the fixture destroys it.
    wxFrame* MakeFrame(const wxString& name = "frame")
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "test", wxPoint(100, 120), wxSize(400, 300),
                                  wxDEFAULT_FRAME_STYLE, name);
        windows.push_back(frame);
        return frame;
    }

    // Shows the frame and waits until it stands where it was asked to be.
    static bool SettlesAt(wxWindow* window, const wxPoint& position, const wxSize& size)
    {
        // This only polls, so the caller must have shown and placed the window already. Yielding
        // between the checks lets the toolkit handle the events that update position and size. If
        // they don't match within five seconds the result is false.
        return testsupport::WaitUntil(
            [&] { return window->GetPosition() == position && window->GetSize() == size; },
            std::chrono::seconds(5), [] { wxTheApp->Yield(); });
    }

    // Reads relative to the current path of config, so the right group must be selected first. A
    // missing key leaves value untouched and gives -1.
    long Entry(const wxString& key)
    {
        long value = -1;
        config->Read(key, &value);
        return value;
    }

    // Leaves the path at the given group, so a following Entry or StoredPlacement reads from
    // there.
    void StorePlacement(const wxString& group, const wxRect& rect)
    {
        config->SetPath(group);
        // The cast selects the long overload of Write, matching the long that Entry reads.
        config->Write("XPosition", long(rect.x));
        config->Write("YPosition", long(rect.y));
        config->Write("Width", long(rect.width));
        config->Write("Height", long(rect.height));
    }

    // The stored placement, and the rectangle, as "x,y widthxheight".
    std::string StoredPlacement()
    {
        // Uses whichever group is current. A missing entry appears as -1 in the text.
        return Text(wxRect(Entry("XPosition"), Entry("YPosition"), Entry("Width"), Entry("Height")));
    }
    // Comparing text makes a failed check print plain numbers, for example "230,210 500x400".
    static std::string Text(const wxRect& rect)
    {
        return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height).utf8_string();
    }

    // The configuration in use. TearDown frees it through wxConfigBase::Set, not through this
    // pointer.
    wxConfigBase* config = nullptr;
    // Top-level windows for TearDown to destroy. Child controls stay out of this list, since their
    // parent deletes them.
    std::vector<wxWindow*> windows;
};
} // namespace

TEST_F(WindowConfigTest, GroupNamesUseTheWindowNameOrItsClass)
{
    wxFrame* main = MakeFrame("MainFrame");
    wxFrame* unnamed = MakeFrame();
    // Not in the windows list, so the test destroys this dialog itself at its end.
    auto* dialog = new wxDialog(unnamed, wxID_ANY, "d");
    auto* panel = new wxPanel(unnamed);
    auto* grid = new wxGrid(unnamed, wxID_ANY);
    auto* list = new wxListCtrl(unnamed, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    auto* namedList = new wxListCtrl(unnamed, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                                     wxDefaultValidator, "Errors");
    // A name of its own is used as it stands. A default name such as "frame" would be shared by
    // unrelated windows, so the class name takes its place, giving WndwxFrame.
    EXPECT_EQ(WindowConfigPath(main), "/LastRun/WndMainFrame");
    EXPECT_EQ(WindowConfigPath(unnamed), "/LastRun/WndwxFrame");
    EXPECT_EQ(WindowConfigPath(dialog), "/LastRun/WndwxDialog");
    EXPECT_EQ(WindowConfigPath(panel), "/LastRun/Wndpanel"); // only "frame" and "dialog" are replaced
    EXPECT_EQ(GridConfigPath(grid), "/LastRun/GridwxGrid");
    EXPECT_EQ(ListConfigPath(list), "/LastRun/ListwxListCtrl");
    EXPECT_EQ(ListConfigPath(namedList), "/LastRun/ListErrors");
    dialog->Destroy();
}

TEST_F(WindowConfigTest, RectOnScreenAllowsAFifthOverTheSidesAndBottomButNotTheTop)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    // With these sizes a fifth of the width is 100 and four fifths of the height are 320.
    const int w = 500, h = 400;
    EXPECT_TRUE(IsRectOnScreen(area.x + 10, area.y + 10, w, h));
    // GetRight() is the last column inside the area, so GetRight() + 1 is the edge. Starting at
    // edge - 500 + 100 leaves 400 columns visible and 100 beyond the edge, which is just allowed.
    EXPECT_TRUE(IsRectOnScreen(area.GetRight() + 1 - w + w / 5, area.y, w, h)); // right fifth over the edge
    EXPECT_FALSE(IsRectOnScreen(area.GetRight() + 1 - w + w / 5 + 1, area.y, w, h)); // a pixel more
    // The same limit holds on the left: 100 hidden columns pass and 101 do not.
    EXPECT_TRUE(IsRectOnScreen(area.x - w / 5, area.y, w, h));
    EXPECT_FALSE(IsRectOnScreen(area.x - w / 5 - 1, area.y, w, h));
    // Here 320 rows stay visible and 80 lie below the edge. One row lower leaves 319 visible, and
    // the rectangle is refused.
    EXPECT_TRUE(IsRectOnScreen(area.x, area.GetBottom() + 1 - h * 4 / 5, w, h)); // bottom fifth below
    EXPECT_FALSE(IsRectOnScreen(area.x, area.GetBottom() + 2 - h * 4 / 5, w, h));
    EXPECT_FALSE(IsRectOnScreen(area.x, area.y - 1, w, h)); // title bar above the top
    EXPECT_FALSE(IsRectOnScreen(-5000, -5000, w, h));
}

TEST_F(WindowConfigTest, PlacementRoundTripThroughTheConfigurationFile)
{
    wxFrame* frame = MakeFrame("PlacedFrame");
    frame->Show();
    frame->SetSize(150, 160, 420, 310);
    ASSERT_TRUE(SettlesAt(frame, wxPoint(150, 160), wxSize(420, 310)));
    ASSERT_TRUE(SaveWindowPlacement(frame));
    EXPECT_EQ(config->GetPath(), "/LastRun/WndPlacedFrame"); // the path stays at the group
    // The entries must reach the file before a second configuration object reads it, otherwise the
    // checks below would say nothing about persistence.
    ASSERT_TRUE(config->Flush());

    config = qzx::CreateAppConfig(); // read back from the file
    // The new object does not share the path of the old one, so the group is selected again.
    config->SetPath("/LastRun/WndPlacedFrame");
    EXPECT_EQ(Entry("XPosition"), 150);
    EXPECT_EQ(Entry("YPosition"), 160);
    EXPECT_EQ(Entry("Width"), 420);
    EXPECT_EQ(Entry("Height"), 310);
    wxString state;
    EXPECT_TRUE(config->Read("State", &state));
    EXPECT_EQ(state, "normal");

    // Move and resize away from the stored values first, so that the restore has something visible
    // to change.
    frame->SetSize(300, 280, 350, 250);
    ASSERT_TRUE(SettlesAt(frame, wxPoint(300, 280), wxSize(350, 250)));
    ASSERT_TRUE(RestoreWindowPlacement(frame));
    EXPECT_TRUE(SettlesAt(frame, wxPoint(150, 160), wxSize(420, 310)));

    frame->SetSize(300, 280, 350, 250);
    ASSERT_TRUE(SettlesAt(frame, wxPoint(300, 280), wxSize(350, 250)));
    // The position returns to 150,160 while the current size of 350x250 stays, although 420x310 is
    // stored.
    ASSERT_TRUE(RestoreWindowPosition(frame)); // keeps the size
    EXPECT_TRUE(SettlesAt(frame, wxPoint(150, 160), wxSize(350, 250)));
}

TEST_F(WindowConfigTest, OffScreenWindowKeepsTheStoredPlacement)
{
    wxFrame* frame = MakeFrame("Away");
    // A good placement is stored up front. Saving from far outside the display must leave it alone
    // instead of replacing it with -3000,-3000, which a later restore could not use.
    config->SetPath("/LastRun/WndAway");
    config->Write("XPosition", 10L);
    config->Write("YPosition", 20L);
    config->Write("Width", 300L);
    config->Write("Height", 200L);
    frame->Show();
    frame->SetSize(-3000, -3000, 400, 300);
    ASSERT_TRUE(SettlesAt(frame, wxPoint(-3000, -3000), wxSize(400, 300)));
    // Saving still reports success: skipping the rectangle is not a failure.
    ASSERT_TRUE(SaveWindowPlacement(frame));
    EXPECT_EQ(Entry("XPosition"), 10);
    EXPECT_EQ(Entry("Width"), 300);
    EXPECT_TRUE(config->HasEntry("State")); // still written
}

TEST_F(WindowConfigTest, RestoreNeedsAllFourEntriesOnScreen)
{
    wxFrame* frame = MakeFrame("Partial");
    frame->Show();
    frame->SetSize(200, 200, 300, 200);
    ASSERT_TRUE(SettlesAt(frame, wxPoint(200, 200), wxSize(300, 200)));
    config->SetPath("/LastRun/WndPartial");
    config->Write("XPosition", 50L);
    config->Write("YPosition", 60L);
    config->Write("Width", 500L);
    // Height is missing here, so the other three entries must not be applied. The call returns
    // true all the same, so its result does not tell whether the window was moved.
    ASSERT_TRUE(RestoreWindowPlacement(frame));
    // Now the set is complete, but the rectangle fails the screen check because its top is above
    // the work area.
    config->Write("Height", 400L);
    config->Write("YPosition", -100L); // title bar above the work area
    ASSERT_TRUE(RestoreWindowPlacement(frame));
    // Lets a wrongly requested move take effect before the position and size are compared.
    wxTheApp->Yield();
    EXPECT_EQ(frame->GetPosition(), wxPoint(200, 200));
    EXPECT_EQ(frame->GetSize(), wxSize(300, 200));
}

TEST_F(WindowConfigTest, TypedEntriesOfTheWindowGroup)
{
    wxFrame* frame = MakeFrame("Typed");
    EXPECT_TRUE(WriteWindowConfigString(frame, "PathParameter", "/home/u/a b"));
    EXPECT_TRUE(WriteWindowConfigLong(frame, "SampleRate", -5));
    EXPECT_TRUE(WriteWindowConfigInt(frame, "NumberOfChannels", 4));
    EXPECT_TRUE(WriteWindowConfigDouble(frame, "TimeValue", 0.25));
    EXPECT_TRUE(WriteWindowConfigBool(frame, "RollMode", true));

    wxString text;
    int32_t longValue = 0;
    uint32_t ulongValue = 0;
    int intValue = 0;
    double doubleValue = 0;
    bool boolValue = false;
    EXPECT_TRUE(ReadWindowConfigString(frame, "PathParameter", text));
    EXPECT_TRUE(ReadWindowConfigLong(frame, "SampleRate", longValue));
    // The signed entry is read as unsigned, so -5 wraps to 4294967296 - 5 = 4294967291.
    EXPECT_TRUE(ReadWindowConfigULong(frame, "SampleRate", ulongValue));
    EXPECT_TRUE(ReadWindowConfigInt(frame, "NumberOfChannels", intValue));
    EXPECT_TRUE(ReadWindowConfigDouble(frame, "TimeValue", doubleValue));
    EXPECT_TRUE(ReadWindowConfigBool(frame, "RollMode", boolValue));
    EXPECT_EQ(text, "/home/u/a b");
    EXPECT_EQ(longValue, -5);
    EXPECT_EQ(ulongValue, 4294967291u);
    EXPECT_EQ(intValue, 4);
    EXPECT_EQ(doubleValue, 0.25);
    EXPECT_TRUE(boolValue);
    // Reading and writing typed entries also leaves the path at the window's group.
    EXPECT_EQ(config->GetPath(), "/LastRun/WndTyped");

    // A missing key returns false and leaves the caller's variable alone, so callers can preset a
    // default.
    intValue = 77;
    EXPECT_FALSE(ReadWindowConfigInt(frame, "Missing", intValue));
    EXPECT_EQ(intValue, 77);
}

TEST_F(WindowConfigTest, AModeStoredAsItsNumberIsTakenOnlyWithinItsRange)
{
    wxFrame* frame = MakeFrame("Ranged");
    for (const auto& [stored, taken] :
         {std::pair{"0", true}, std::pair{"1", true}, std::pair{"7", false}, std::pair{"-1", false},
          std::pair{"-2147483648", false}, std::pair{"1x", false}})
    {
        // Stored as text so that malformed values such as "1x" can be tried as well as numbers
        // outside 0 to 1.
        ASSERT_TRUE(WriteWindowConfigString(frame, "SortCriteria", stored));
        // The preset 5 lies outside the accepted range, so an unwanted write to mode would show.
        // For "1" the result is 1, for "7" it stays 5.
        int mode = 5;
        EXPECT_EQ(ReadWindowConfigInt(frame, "SortCriteria", 0, 1, mode), taken) << stored;
        EXPECT_EQ(mode, taken ? std::stoi(stored) : 5) << stored;
    }
}

TEST_F(WindowConfigTest, NaNIsStoredAsNothingAndNeverRead)
{
    // NaN is what an empty field gives; an infinity is a number.
    wxFrame* frame = MakeFrame("Numbers");
    ASSERT_TRUE(WriteWindowConfigDouble(frame, "Scale2", 2.5));
    // Writing NaN removes the earlier 2.5 instead of storing a text for it.
    EXPECT_TRUE(WriteWindowConfigDouble(frame, "Scale2", std::nan("")));
    EXPECT_FALSE(config->HasEntry("Scale2"));
    // By default wxConfig drops a group along with its last entry; here the group has to remain.
    EXPECT_TRUE(config->HasGroup("/LastRun/WndNumbers"));
    // With the entry already gone there is nothing to remove, and that still counts as success.
    EXPECT_TRUE(WriteWindowConfigDouble(frame, "Scale2", std::nan("")));
    for (const char* stored : {"nan", "-nan", "NAN"})
    {
        // Plants the text directly, since WriteWindowConfigDouble would not store a NaN. Reading
        // must refuse each spelling and keep the preset 4.
        ASSERT_TRUE(WriteWindowConfigString(frame, "Scale2", stored));
        double value = 4;
        EXPECT_FALSE(ReadWindowConfigDouble(frame, "Scale2", value)) << stored;
        EXPECT_EQ(value, 4) << stored;
    }
    ASSERT_TRUE(WriteWindowConfigDouble(frame, "Scale2", -HUGE_VAL));
    double value = 4;
    EXPECT_TRUE(ReadWindowConfigDouble(frame, "Scale2", value));
    EXPECT_EQ(value, -HUGE_VAL);
}

TEST_F(WindowConfigTest, ColumnWidthsOfGridsAndLists)
{
    wxFrame* frame = MakeFrame();
    auto* grid =
        new wxGrid(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "ParameterGrid");
    grid->CreateGrid(2, 3);
    // Gives widths of 50, 60 and 70. Keys count from zero, so Column2 holds the 70 of the third
    // column.
    for (int n = 0; n < 3; ++n)
        grid->SetColSize(n, 50 + 10 * n);
    ASSERT_TRUE(SaveGridColumnWidths(grid));
    EXPECT_EQ(config->GetPath(), "/LastRun/GridParameterGrid");
    EXPECT_EQ(Entry("Column2"), 70);
    // Five columns now face three stored widths. Setting them all to 33 shows which ones the load
    // changes.
    grid->AppendCols(2);
    for (int n = 0; n < 5; ++n)
        grid->SetColSize(n, 33);
    ASSERT_TRUE(LoadGridColumnWidths(grid));
    EXPECT_EQ(grid->GetColSize(0), 50);
    EXPECT_EQ(grid->GetColSize(2), 70);
    EXPECT_EQ(grid->GetColSize(4), 33); // no entry: unchanged

    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("a", wxLIST_FORMAT_LEFT, 80);
    list->AppendColumn("b", wxLIST_FORMAT_LEFT, 90);
    ASSERT_TRUE(SaveListColumnWidths(list));
    EXPECT_EQ(config->GetPath(), "/LastRun/ListwxListCtrl");
    // Both widths are changed so that 80 and 90 can only come from the configuration.
    list->SetColumnWidth(0, 20);
    list->SetColumnWidth(1, 20);
    ASSERT_TRUE(LoadListColumnWidths(list));
    EXPECT_EQ(list->GetColumnWidth(0), 80);
    EXPECT_EQ(list->GetColumnWidth(1), 90);
}

// Without a window manager under Xvfb a frame never becomes maximized: this one remembers the
// request instead.
class MaximizingFrame : public wxFrame
{
public:
    MaximizingFrame()
        : wxFrame(nullptr, wxID_ANY, "big", wxPoint(100, 100), wxSize(300, 200), wxDEFAULT_FRAME_STYLE, "Big")
    {
    }
    void Maximize(bool maximize = true) override { maximized = maximize; }
    // Saving takes the state from here, which is how "maximized" gets into the configuration at
    // the end of the test.
    bool IsMaximized() const override { return maximized; }
    bool maximized = false;
};

TEST_F(WindowConfigTest, MaximizedStateIsRestoredWithoutAPlacement)
{
    auto* frame = new MaximizingFrame;
    // Not made by MakeFrame, so it is registered by hand for TearDown to destroy.
    windows.push_back(frame);
    frame->Show();
    ASSERT_TRUE(SettlesAt(frame, wxPoint(100, 100), wxSize(300, 200)));
    config->SetPath("/LastRun/WndBig");
    config->Write("XPosition", 50L); // three of four entries: position and size stay
    config->Write("YPosition", 60L);
    config->Write("Width", 500L);
    config->Write("State", "Maximized"); // case-sensitive: not restored
    ASSERT_TRUE(RestoreWindowPlacement(frame));
    EXPECT_FALSE(frame->maximized);
    config->Write("State", "maximized");
    ASSERT_TRUE(RestoreWindowPlacement(frame));
    EXPECT_TRUE(frame->maximized);
    EXPECT_EQ(frame->GetPosition(), wxPoint(100, 100));
    EXPECT_EQ(frame->GetSize(), wxSize(300, 200));

    // Removes the entry written above, so that the value read afterwards must come from
    // SaveWindowPlacement.
    config->DeleteEntry("State");
    ASSERT_TRUE(SaveWindowPlacement(frame));
    wxString state;
    config->Read("State", &state);
    EXPECT_EQ(state, "maximized");
}

// A restored window saved between its show and its mapping (closed at once, as by an exit right after
// it opened), on a desktop whose window manager framed a window like it before and is late with this
// one: the toolkit counts it as on screen and knows its decorations, but the display server still
// shows it unframed, at its inside's size. It is stored where it was restored, and once the window
// manager has framed it there, where it shows it.
TEST_F(WindowConfigTest, ARestoredWindowSavedBeforeItsMappingIsStoredWhereItWasRestored)
{
    testsupport::WindowManagerProcess desktop;
    ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    const auto framed = [](wxFrame* frame, wxRect& rect)
    {
        return testsupport::WaitUntil([&] { return testsupport::WindowManagerProcess::Framed(frame, rect); },
                                      std::chrono::seconds(10), [] { wxTheApp->Yield(); });
    };
    // The first frame gets its decorations while the window manager is running, so the toolkit has
    // learned their size before the second frame appears.
    wxFrame* first = MakeFrame("First");
    first->SetTitle("first");
    first->Show();
    wxRect shown;
    ASSERT_TRUE(framed(first, shown));

    wxFrame* frame = MakeFrame("Restored");
    frame->SetTitle("restored");
    const wxRect stored(230, 210, 500, 400);
    StorePlacement("/LastRun/WndRestored", stored);
    ASSERT_TRUE(RestoreWindowPlacement(frame));
    // The flag is shared with the callback because the frame lives until TearDown, after the
    // locals of this test are gone. Once set it stays set, even if the window is unmapped later.
    const auto mapped = std::make_shared<bool>(false);
    FollowMapping(frame, [mapped](bool now) { *mapped = *mapped || now; });
    // Holding the window manager before Show keeps the new frame unmapped while the save below
    // runs.
    desktop.Hold();
    frame->Show();
    // These three checks confirm the intended moment: on screen and with known decorations for the
    // toolkit, but not yet mapped.
    ASSERT_TRUE(IsOnScreenYet(frame));
    ASSERT_TRUE(HasReportedDecorations(frame));
    ASSERT_FALSE(*mapped);
    ASSERT_TRUE(SaveWindowPlacement(frame));
    desktop.Resume();
    EXPECT_EQ(StoredPlacement(), Text(stored));

    ASSERT_TRUE(
        testsupport::WaitUntil([&] { return *mapped; }, std::chrono::seconds(10), [] { wxTheApp->Yield(); }));
    // Framed fills shown with the rectangle including the decorations, which must equal the
    // restored one.
    ASSERT_TRUE(framed(frame, shown));
    EXPECT_EQ(Text(shown), Text(stored));
    ASSERT_TRUE(SaveWindowPlacement(frame));
    EXPECT_EQ(StoredPlacement(), Text(stored));
}

// A restored window moved after the display server mapped it is stored where it was moved, also
// where the toolkit lacks the function that follows the mapping: the window then counts as mapped once
// it is on screen.
TEST_F(WindowConfigTest, ARestoredWindowMovedOnScreenIsStoredWhereItWasMoved)
{
    for (const bool reported : {true, false})
    {
        SCOPED_TRACE(reported ? "mapping reported" : "no mapping reported");
        // Its lifetime is one pass of the loop, so a hidden function is available again
        // afterwards. It is set up before the frame exists and thus covers everything done with
        // it.
        std::optional<ToolkitFunctions::Hidden> unreported;
        if (!reported)
            unreported.emplace(ToolkitFunctions::kSignalConnectData);
        // Both frames live until TearDown, and separate names give them separate groups.
        const wxString name = reported ? "Reported" : "Unreported";
        wxFrame* frame = MakeFrame(name);
        StorePlacement("/LastRun/Wnd" + name, wxRect(230, 210, 500, 400));
        ASSERT_TRUE(RestoreWindowPlacement(frame));
        const auto mapped = std::make_shared<bool>(false);
        // Unlike the latch in the test before, this flag follows the latest state. FollowMapping
        // returns false when the toolkit function is hidden.
        const bool followed = FollowMapping(frame, [mapped](bool now) { *mapped = now; });
        EXPECT_EQ(followed, reported);
        frame->Show();
        ASSERT_TRUE(SettlesAt(frame, wxPoint(230, 210), wxSize(500, 400)));
        // Without the callback the flag would stay false and the wait would time out.
        if (followed)
        {
            ASSERT_TRUE(testsupport::WaitUntil([&] { return *mapped; }, std::chrono::seconds(5),
                                               [] { wxTheApp->Yield(); }));
        }
        // Differs from the restored 230,210 500x400 in all four numbers, so a save that still used
        // the old rectangle would be noticed.
        frame->SetSize(300, 260, 450, 350);
        ASSERT_TRUE(SettlesAt(frame, wxPoint(300, 260), wxSize(450, 350)));
        ASSERT_TRUE(SaveWindowPlacement(frame));
        EXPECT_EQ(StoredPlacement(), "300,260 450x350");
    }
}
