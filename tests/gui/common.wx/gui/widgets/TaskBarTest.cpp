/*
 * Tests a task bar whose groups have a gradient header and a list of entries, each a bitmap with a
 * label. Header clicks expand and collapse groups, entry clicks count only if press and release
 * fall on the same entry, and both are reported as menu events that the frame records in posted.
 * Most mouse input is handed straight to a window's handler, so points can be chosen that a real
 * pointer could hardly hit reliably. TakePosted() separates the steps, because the reports arrive
 * through the event loop.
 */
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/widgets/TaskBarItemGroup.h"
#include "common.wx/gui/widgets/wxGradientButton.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/generic/statbmpg.h>
#include <wx/generic/stattextg.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int kGroupA = 7001;
constexpr int kGroupB = 7002;
constexpr int kEntryA1 = 7101;
constexpr int kEntryA2 = 7102;
constexpr int kEntryB1 = 7201;

class TaskBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "tasks", wxPoint(60, 60), wxSize(260, 420));
        bar = new qzx::TaskBar(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Proportion 0 gives the bar its best height and leaves the rest of the frame empty.
        sizer->Add(bar, 0, wxEXPAND);
        frame->SetSizer(sizer);
        // Groups are numbered from 1 in the order they are added, and FindGroup() takes that
        // number. 0 is left to mean no group.
        EXPECT_EQ(bar->AddGroup("group", "Device", kGroupA), 1);
        EXPECT_EQ(bar->AddGroup("group", "Parameters", kGroupB), 2);
        const wxBitmap icon = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MENU, wxSize(16, 16));
        bar->FindGroup(1)->AddItem(kEntryA1, "Connect", icon);
        bar->FindGroup(1)->AddItem(kEntryA2, "Disconnect", icon);
        bar->FindGroup(2)->AddItem(kEntryB1, "Read all", icon);
        // Menu events travel up from the bar to the frame, so one handler sees those of groups and
        // entries alike.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { posted.push_back(event.GetId()); });
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        frame->Hide();
        frame->Destroy();
        // Destroy() only schedules the frame's deletion; the yield lets it happen before the next
        // test builds its own.
        wxYield();
    }

    // Runs the posted events; what they brought is taken from the record.
    std::vector<int> TakePosted()
    {
        for (int i = 0; i < 3; ++i)
            wxYield();
        std::vector<int> taken;
        // The swap empties the record, so the next call returns only what came after this one.
        taken.swap(posted);
        return taken;
    }
    // The point is in the window's own client coordinates and may lie outside it. The handlers
    // have run when this returns, but events they post still wait for TakePosted().
    static void Mouse(wxWindow* window, wxEventType type, const wxPoint& point)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        event.SetPosition(point);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        window->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(wxWindow* window)
    {
        const wxPoint middle(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
        Mouse(window, wxEVT_LEFT_DOWN, middle);
        Mouse(window, wxEVT_LEFT_UP, middle);
    }

    wxFrame* frame = nullptr;
    qzx::TaskBar* bar = nullptr;
    std::vector<int> posted;
};

TEST_F(TaskBarTest, HeaderClicksSwitchTheExpandedGroup)
{
    ASSERT_TRUE(bar->ExpandGroup(1));
    EXPECT_EQ(TakePosted(), (std::vector<int>{kGroupA}));

    Click(bar->FindGroup(2)->GetHeader());
    // Opening group 2 closes group 1, and both changes are reported, the closed group first.
    EXPECT_EQ(TakePosted(), (std::vector<int>{kGroupA, kGroupB}));
    EXPECT_EQ(bar->GetExpandedGroup(), 2);
    EXPECT_FALSE(bar->FindGroup(1)->IsExpanded());
    EXPECT_TRUE(bar->FindGroup(2)->GetItemLabel(0)->IsShown());
    EXPECT_FALSE(bar->FindGroup(1)->GetItemLabel(0)->IsShown());

    // A click on the header of the open group closes it. Only its own id is reported, and 0 then
    // stands for no open group.
    Click(bar->FindGroup(2)->GetHeader());
    EXPECT_EQ(TakePosted(), (std::vector<int>{kGroupB}));
    EXPECT_EQ(bar->GetExpandedGroup(), 0);

    // An unknown group number and an unknown group type are refused through the return value, and
    // the bar keeps its two groups.
    EXPECT_FALSE(bar->ExpandGroup(9));
    EXPECT_EQ(bar->AddGroup("list", "Other", 7003), 0);
    EXPECT_EQ(bar->GetGroups().size(), 2u);
}

TEST_F(TaskBarTest, EntryCountsOnlyWhenPressedAndReleasedOnIt)
{
    ASSERT_TRUE(bar->ExpandGroup(1));
    TakePosted();
    qzx::TaskBarItemGroup* group = bar->FindGroup(1);
    wxWindow* first = group->GetItemLabel(0);
    wxWindow* second = group->GetItemLabel(1);

    // GTK hands the release to the window the button went down on, at a point over the other.
    const wxPoint overSecond = first->ScreenToClient(second->GetScreenRect().GetPosition() + wxPoint(2, 2));
    Mouse(first, wxEVT_LEFT_DOWN, wxPoint(2, 2));
    Mouse(first, wxEVT_LEFT_UP, overSecond);
    // A release without a press on the same entry must not count either.
    Mouse(second, wxEVT_LEFT_UP, wxPoint(2, 2));
    EXPECT_EQ(TakePosted(), std::vector<int>{});

    // Down on the entry's bitmap, up on its label: one entry.
    Mouse(group->GetItemBitmap(0), wxEVT_LEFT_DOWN, wxPoint(2, 2));
    Mouse(first, wxEVT_LEFT_UP, wxPoint(2, 2));
    EXPECT_EQ(TakePosted(), (std::vector<int>{kEntryA1}));
}

TEST_F(TaskBarTest, MarginClicksUseTheHitRectangles)
{
    ASSERT_TRUE(bar->ExpandGroup(1));
    TakePosted();
    qzx::TaskBarItemGroup* group = bar->FindGroup(1);
    const wxRect hit = group->GetItemHitRect(1);
    // The hit rectangle runs from the bitmap's cell to the label's, 5 pixels wider all round.
    EXPECT_LT(hit.x, group->GetItemBitmap(1)->GetPosition().x);
    EXPECT_GT(hit.GetRight(), group->GetItemLabel(1)->GetRect().GetRight());
    const wxPoint margin(hit.x + 1, hit.y + hit.height / 2);
    // Makes sure that the point lies beside the entry's window, where a click lands on the group
    // itself and only the hit rectangle can assign it to an entry.
    ASSERT_EQ(group->FindWindow(kEntryA2)->GetRect().Contains(margin), false);

    Mouse(group, wxEVT_LEFT_DOWN, margin);
    Mouse(group, wxEVT_LEFT_UP, margin);
    EXPECT_EQ(TakePosted(), (std::vector<int>{kEntryA2}));

    Mouse(group, wxEVT_LEFT_DOWN, margin);
    // Leaving the group drops the remembered press, so the later release at the same point does
    // nothing.
    Mouse(group, wxEVT_LEAVE_WINDOW, wxPoint(-3, margin.y));
    Mouse(group, wxEVT_LEFT_UP, margin);
    EXPECT_EQ(TakePosted(), std::vector<int>{});

    // Events sent this way bypass the toolkit, which would hold mouse input back from a disabled
    // window, so the group itself has to ignore them.
    group->Disable();
    Mouse(group, wxEVT_LEFT_DOWN, margin);
    Mouse(group, wxEVT_LEFT_UP, margin);
    EXPECT_EQ(TakePosted(), std::vector<int>{});
}

TEST_F(TaskBarTest, EntriesOfACollapsedGroupStayHidden)
{
    qzx::TaskBarItemGroup* group = bar->FindGroup(2);
    group->AddItem(7202, "Write all", wxArtProvider::GetBitmap(wxART_WARNING, wxART_MENU, wxSize(16, 16)));
    // An entry added to a closed group must not appear before the group is opened, or it would be
    // drawn outside any open list.
    EXPECT_FALSE(group->GetItemLabel(1)->IsShown());
    EXPECT_FALSE(group->GetItemBitmap(1)->IsShown());
    ASSERT_TRUE(bar->ExpandGroup(2));
    EXPECT_TRUE(group->GetItemLabel(1)->IsShown());
    EXPECT_TRUE(group->RemoveItem(7202));
    // The second removal finds nothing and says so; the entry made in SetUp() is the one that
    // remains.
    EXPECT_FALSE(group->RemoveItem(7202));
    EXPECT_EQ(group->GetItemCount(), 1u);
    TakePosted();
}

TEST_F(TaskBarTest, GradientButtonReleasedOutsidePostsNothing)
{
    wxGradientButton* header = bar->FindGroup(1)->GetHeader();
    std::vector<int> clicks;
    header->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    Mouse(header, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    EXPECT_TRUE(header->IsPressed());
    // The release lies left of and below the header. It must still end the pressed look, but no
    // click follows and no group opens.
    Mouse(header, wxEVT_LEFT_UP, wxPoint(-5, 300));
    EXPECT_FALSE(header->IsPressed());
    TakePosted();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(bar->GetExpandedGroup(), 0);
}

TEST_F(TaskBarTest, GradientAndPressedPixels)
{
    wxGradientButton* header = bar->FindGroup(1)->GetHeader();
    const wxSize size = header->GetClientSize();
    // Where the two gradients meet. A header 24 high gives 8: the upper part covers rows 1 to 7,
    // the lower one starts at row 8, and row 0 is outline.
    const int third = size.y / 3;
    // Returns an assertion result and not a bool, so a failure prints both colours.
    const auto near = [](const wxColour& a, const wxColour& b, int tolerance)
    {
        if (std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
            std::abs(a.Blue() - b.Blue()) <= tolerance)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << Css(a) << " is not near " << Css(b);
    };
    EXPECT_TRUE(SaveShot(GrabWindow(bar), "TaskBar.png"));
    EXPECT_LT(size.y, 40);
    // The outline in the background colour, the upper third running from light to the upper end
    // colour, the lower part from darker upwards.
    const std::string outline = Css(wxColour(200, 200, 200));
    wxBitmap plain(size);
    {
        wxMemoryDC dc(plain);
        header->Render(dc, false);
    }
    const wxImage normal = plain.ConvertToImage();
    SaveShot(normal, "GradientButton.png");
    EXPECT_EQ(Css(PixelAt(normal, 0, size.y / 2)), outline);
    EXPECT_EQ(Css(PixelAt(normal, 4, 0)), outline);
    // Tolerances allow for the first and last rows of a gradient not hitting its end colours
    // exactly, as the step per row depends on the header's height.
    EXPECT_TRUE(near(PixelAt(normal, 4, 1), wxColour(248, 248, 248), 12));
    EXPECT_TRUE(near(PixelAt(normal, 4, third - 1), wxColour(222, 225, 228), 8));
    EXPECT_TRUE(near(PixelAt(normal, 4, third), wxColour(199, 203, 209), 4));
    EXPECT_TRUE(near(PixelAt(normal, 4, size.y - 2), wxColour(220, 223, 226), 8));

    // Pressed: both parts flat in the pressed colours, the upper one a pixel taller.
    wxBitmap picture(size);
    {
        wxMemoryDC dc(picture);
        header->Render(dc, true);
    }
    const wxImage pressed = picture.ConvertToImage();
    EXPECT_EQ(Css(PixelAt(pressed, 4, 1)), outline);
    // In the normal picture this row starts the lower gradient. Pressed, it has the same flat grey
    // as the outline, so all four points compare with that.
    EXPECT_EQ(Css(PixelAt(pressed, 4, third)), outline);
    EXPECT_EQ(Css(PixelAt(pressed, 4, size.y - 2)), outline);
    EXPECT_EQ(Css(PixelAt(pressed, 0, size.y / 2)), outline);
}

TEST_F(TaskBarTest, BestHeightGrowsWithEveryGroup)
{
    int height = bar->GetBestSize().y;
    // Long and short labels are mixed because each group must add height whatever its label's
    // width.
    for (const char* label : {"x", "A much longer group label", "Mid"})
    {
        bar->AddGroup("group", label, wxID_ANY);
        // wxWindow keeps a computed best size, so it is discarded here to have the height worked
        // out anew.
        bar->InvalidateBestSize();
        const int grown = bar->GetBestSize().y;
        EXPECT_GT(grown, height) << label;
        height = grown;
    }
}

TEST_F(TaskBarTest, RealClickOnAnEntry)
{
    ASSERT_TRUE(bar->ExpandGroup(2));
    // Removes the report of the expansion, so the wait below can end only through the click.
    TakePosted();
    frame->Raise();
    ClickWindow(bar->FindGroup(2)->GetItemLabel(0));
    EXPECT_TRUE(WaitFor([this] { return !posted.empty(); }));
    EXPECT_EQ(TakePosted(), (std::vector<int>{kEntryB1}));
}
} // namespace
