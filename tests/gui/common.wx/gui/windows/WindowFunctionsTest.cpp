/*
 * Exercises the window helpers on real wxWidgets windows: sizing and placing dialogs, finding
 * parents, key navigation, text sizers, wrapping and the application icon. The fixture records
 * top-level windows through Keep and destroys them in reverse order when a test ends, while child
 * controls are left to their parents. Placement tests express their coordinates relative to the
 * work area of the first display, so they don't depend on one screen size. Several expected values
 * are written as sums that mirror the placement rule under test.
 */
#include "common.wx/gui/windows/DialogMessage.h"
#include "common.wx/gui/windows/TextSizerWrapper.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include <memory>
#include <vector>

namespace
{
// Top-level windows of a test, destroyed at its end.
class WindowFixture : public testing::Test
{
protected:
    // Newest first, so a dialog goes before the frame that owns it. In the other order the frame
    // could delete its dialog and leave a stale pointer in the list.
    ~WindowFixture() override
    {
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            (*it)->Destroy();
        // Destroy only schedules top-level windows for deletion. Idle processing carries it out,
        // so windows don't linger into the next test.
        wxTheApp->ProcessIdle();
    }

    // Returns the pointer with its own type, so creation and registration fit in one expression.
    // Pass only top-level windows, because a child would also be deleted by its parent.
    template <typename T>
    T* Keep(T* window)
    {
        m_windows.push_back(window);
        return window;
    }

    wxFrame* MakeFrame(const wxPoint& pos, const wxSize& size, const wxString& title = "frame")
    {
        return Keep(new wxFrame(nullptr, wxID_ANY, title, pos, size));
    }

    // The client area leaves out space reserved by the desktop, such as panels, so its origin need
    // not be 0,0.
    static wxRect WorkArea() { return wxDisplay(0u).GetClientArea(); }

private:
    std::vector<wxWindow*> m_windows;
};

// Collects the lines of a wrap.
class LineCollector : public qzx::TextWrapper
{
public:
    std::vector<wxString> lines;

protected:
    // The wrapper calls this for every finished line, including empty ones.
    void OnOutputLine(const wxString& line) override { lines.push_back(line); }
};
} // namespace

TEST_F(WindowFixture, WidenDialogMovesHalfwayToThreeHalvesOfTheHeight)
{
    auto* dialog = Keep(new wxDialog(nullptr, wxID_ANY, "d", wxDefaultPosition, wxSize(100, 100)));
    // Three halves of the height of 100 are 150, and halfway from the width of 100 to 150 is 125.
    WidenDialog(dialog);
    EXPECT_EQ(dialog->GetSize(), wxSize(125, 100));
    // 160 is already beyond 150, so the dialog must not be made narrower.
    dialog->SetSize(160, 100);
    WidenDialog(dialog);
    EXPECT_EQ(dialog->GetSize(), wxSize(160, 100));
    // A null dialog is accepted and ignored.
    WidenDialog(nullptr);
}

TEST_F(WindowFixture, SuggestedPositionStaysNearTheParentAndOnTheDisplay)
{
    EXPECT_EQ(SuggestDialogPosition(nullptr), wxDefaultPosition);
    const wxRect area = WorkArea();
    ASSERT_GE(area.width, 400);

    wxFrame* small = MakeFrame(area.GetTopLeft(), wxSize(150, 150));
    small->Show();
    // The parent's centre less 100 would be 75 - 100 = -25, outside the area, so the result is 20
    // pixels in from the corner instead.
    EXPECT_EQ(SuggestDialogPosition(small), area.GetTopLeft() + wxPoint(20, 20));

    wxFrame* big = MakeFrame(area.GetTopLeft() + wxPoint(100, 50), wxSize(400, 300));
    big->Show();
    // The general rule is the parent's centre less 100 in both directions: 100 + 200 - 100 = 200
    // across and 50 + 150 - 100 = 100 down.
    EXPECT_EQ(SuggestDialogPosition(big), area.GetTopLeft() + wxPoint(100 + 200 - 100, 50 + 150 - 100));

    wxFrame* corner = MakeFrame(wxPoint(area.GetRight() - 150, area.GetBottom() - 100), wxSize(400, 300));
    corner->Show();
    // The rule would give GetRight() - 50 and GetBottom() - 50, which is too close to the edge.
    // Both are pulled back to 100 pixels before the last column and row.
    EXPECT_EQ(SuggestDialogPosition(corner),
              wxPoint(area.x + area.width - 100 - 1, area.y + area.height - 100 - 1));
}

TEST_F(WindowFixture, DialogOverParentIsKeptFiftyPixelsInsideTheDisplay)
{
    const wxRect area = WorkArea();
    wxFrame* parent = MakeFrame(wxPoint(area.GetRight() - 300, area.GetBottom() - 250), wxSize(200, 200));
    parent->Show();
    auto* dialog = Keep(new wxDialog(parent, wxID_ANY, "d", wxPoint(0, 0), wxSize(300, 200)));
    PositionDialogOverParent(dialog);
    // The last column and row that the dialog may reach, 50 pixels inside the area.
    const int right = area.x + area.width - 50 - 1;
    const int bottom = area.y + area.height - 50 - 1;
    // The parent's centre less 100 gives GetRight() - 300 and GetBottom() - 250. A width of 300
    // forces x back to GetRight() - 350, while y already sits exactly at its limit.
    EXPECT_EQ(dialog->GetPosition(), wxPoint(right - 300, bottom - 200));
    EXPECT_EQ(dialog->GetSize(), wxSize(300, 200));

    wxFrame* centre = MakeFrame(area.GetTopLeft() + wxPoint(200, 200), wxSize(400, 400));
    centre->Show();
    auto* inside = Keep(new wxDialog(centre, wxID_ANY, "d", wxPoint(0, 0), wxSize(100, 80)));
    PositionDialogOverParent(inside);
    // The centre is at 400,400 and the result at 300,300. The offset is a fixed 100 and not half
    // the dialog's size, which would give 350,360.
    EXPECT_EQ(inside->GetPosition(), area.GetTopLeft() + wxPoint(300, 300));

    // Without a parent there is nothing to align with, so the position is kept.
    auto* orphan = Keep(new wxDialog(nullptr, wxID_ANY, "d", wxPoint(7, 9), wxSize(100, 80)));
    PositionDialogOverParent(orphan);
    EXPECT_EQ(orphan->GetPosition(), wxPoint(7, 9));
}

TEST_F(WindowFixture, MoveIntoDisplayFitsOverlappingWindowsAndFetchesLostOnes)
{
    const wxRect area = WorkArea();
    struct Case
    {
        const char* name;
        wxPoint pos;
        wxSize size;
        wxPoint expected;
    };
    // A window that overlaps the area is shifted just far enough, one too wide is aligned at the
    // left, and one outside the display is fetched to 10,10 from the corner.
    const Case cases[] = {
        {"inside", area.GetTopLeft() + wxPoint(30, 40), wxSize(200, 100),
         area.GetTopLeft() + wxPoint(30, 40)},
        {"past right and bottom", wxPoint(area.GetRight() - 50, area.GetBottom() - 20), wxSize(200, 100),
         wxPoint(area.GetRight() + 1 - 200, area.GetBottom() + 1 - 100)},
        {"wider than the area", area.GetTopLeft() + wxPoint(100, 40), wxSize(area.width + 200, 100),
         area.GetTopLeft() + wxPoint(0, 40)},
        {"above and left", area.GetTopLeft() - wxPoint(50, 30), wxSize(200, 100), area.GetTopLeft()},
        {"on no display", area.GetBottomRight() + wxPoint(5000, 5000), wxSize(200, 100),
         area.GetTopLeft() + wxPoint(10, 10)},
    };
    for (const Case& c : cases)
    {
        wxFrame* popup = MakeFrame(c.pos, c.size);
        // Makes sure the toolkit really placed the frame there, otherwise the move would start
        // from a different case.
        ASSERT_EQ(popup->GetScreenPosition(), c.pos) << c.name;
        MoveIntoDisplay(popup);
        EXPECT_EQ(popup->GetScreenPosition(), c.expected) << c.name;
        // Only the position may change, even for the window that is wider than the area.
        EXPECT_EQ(popup->GetSize(), c.size) << c.name;
    }
}

TEST_F(WindowFixture, TopLevelLookup)
{
    wxFrame* frame = MakeFrame(wxDefaultPosition, wxSize(200, 200));
    auto* panel = new wxPanel(frame);
    auto* button = new wxButton(panel, wxID_OK, "x");
    auto* dialog = Keep(new wxDialog(frame, wxID_ANY, "d"));
    auto* inner = new wxButton(dialog, wxID_OK, "y");

    EXPECT_EQ(FindTopLevelParent(button), frame);
    EXPECT_EQ(FindTopLevelParent(frame), frame);
    // The search stops at the nearest top-level window, which is the dialog. FindOutermostTopLevel
    // goes on through the dialog's parent and ends at the frame.
    EXPECT_EQ(FindTopLevelParent(inner), dialog);
    EXPECT_EQ(FindTopLevelParent(nullptr), nullptr);
    EXPECT_EQ(FindOutermostTopLevel(inner), frame);
    EXPECT_EQ(FindOutermostTopLevel(dialog), frame);
    EXPECT_EQ(FindOutermostTopLevel(button), frame);
    EXPECT_EQ(FindOutermostTopLevel(nullptr), nullptr);
}

TEST_F(WindowFixture, FitWidthToTitleWidensOnlyNarrowWindows)
{
    const wxString title = "A rather long title for a narrow window";
    wxFrame* frame = MakeFrame(wxDefaultPosition, wxSize(100, 80), title);
    const wxSize extent = GetTextExtentSize(frame, title);
    EXPECT_EQ(extent, frame->GetTextExtent(title));
    EXPECT_GT(extent.x, 0);
    FitWidthToTitle(frame);
    // The width becomes the title's extent plus 150 for a window that is narrower than that; the
    // height is kept.
    EXPECT_EQ(frame->GetSize(), wxSize(extent.x + 150, 80));

    // With 400 to spare this window exceeds the required 150, so it is left as it is.
    wxFrame* wide = MakeFrame(wxDefaultPosition, wxSize(extent.x + 400, 80), title);
    FitWidthToTitle(wide);
    EXPECT_EQ(wide->GetSize(), wxSize(extent.x + 400, 80));
    EXPECT_EQ(GetTextExtentSize(nullptr, title), wxSize(0, 0));
}

TEST_F(WindowFixture, NavigateOnKeyPostsNavigationToTheParent)
{
    wxFrame* frame = MakeFrame(wxDefaultPosition, wxSize(200, 200));
    auto* parent = new wxWindow(frame, wxID_ANY);
    auto* child = new wxWindow(parent, wxID_ANY);
    std::vector<wxNavigationKeyEvent> seen;
    // Stores copies, because an event object does not outlive its dispatch.
    parent->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& e) { seen.push_back(e); });

    struct Case
    {
        int key;
        bool shift;
        // Expected result: whether the key is taken, its direction, and whether the event claims
        // to come from Tab. The last two have no meaning when handled is false.
        bool handled, forward, fromTab;
    };
    const Case cases[] = {
        {WXK_UP, false, true, false, false},    {WXK_DOWN, false, true, true, false},
        {WXK_RETURN, false, true, true, false}, {WXK_NUMPAD_ENTER, false, true, true, false},
        {WXK_TAB, false, true, true, true},     {WXK_TAB, true, true, false, true},
        {'A', false, false, false, false},      {WXK_LEFT, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        seen.clear();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.SetShiftDown(c.shift);
        EXPECT_EQ(NavigateOnKey(key, child), c.handled) << c.key;
        // The navigation event is queued and not sent at once, so it has to be delivered before
        // seen is checked.
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(seen.size(), c.handled ? 1u : 0u) << c.key;
        if (!c.handled)
            continue;
        EXPECT_EQ(seen[0].GetDirection(), c.forward) << c.key;
        EXPECT_EQ(seen[0].IsFromTab(), c.fromTab) << c.key;
        EXPECT_EQ(seen[0].GetCurrentFocus(), child);
        EXPECT_EQ(seen[0].GetEventObject(), child);
    }
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    EXPECT_TRUE(NavigateOnKey(down, frame)); // no parent: handled, nothing posted
    EXPECT_FALSE(NavigateOnKey(down, nullptr));
}

TEST_F(WindowFixture, AddControlToSizerSetsBorderFlagsAndMinimum)
{
    wxFrame* frame = MakeFrame(wxDefaultPosition, wxSize(200, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    frame->SetSizer(sizer);
    auto* button = new wxButton(frame, wxID_ANY, "b");
    // Border 5 and proportion 0 come from the helper, while the flags and the minimum size of
    // 80x30 are passed through.
    wxSizerItem* item = AddControlToSizer(sizer, button, 80, 30, wxALL | wxEXPAND);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWindow(), button);
    EXPECT_EQ(item->GetProportion(), 0);
    EXPECT_EQ(item->GetBorder(), 5);
    EXPECT_EQ(item->GetFlag(), wxALL | wxEXPAND);
    EXPECT_EQ(item->GetMinSize(), wxSize(80, 30));
    // If either the sizer or the control is null, no item is created and null is returned.
    EXPECT_EQ(AddControlToSizer(nullptr, button, 1, 1, 0), nullptr);
    EXPECT_EQ(AddControlToSizer(sizer, nullptr, 1, 1, 0), nullptr);
}

TEST_F(WindowFixture, TextSizerHasOneTextPerLineAndShowsAmpersands)
{
    wxFrame* frame = MakeFrame(wxDefaultPosition, wxSize(300, 200));
    wxBoxSizer* sizer = CreateTextSizer(frame, "Save & close\n\nsecond line");
    frame->SetSizer(sizer);
    EXPECT_EQ(sizer->GetOrientation(), wxVERTICAL);
    // The text has three lines, and the empty one in the middle counts as an item too.
    ASSERT_EQ(sizer->GetItemCount(), 3u);
    // The cast to size_t is needed because a plain 0 would also match the overloads that take a
    // pointer.
    auto* first = dynamic_cast<wxStaticText*>(sizer->GetItem(size_t(0))->GetWindow());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "staticText");
    // GetLabelText strips mnemonic markers, so the ampersand survives only if the helper escaped
    // it.
    EXPECT_EQ(first->GetLabelText(), "Save & close");
    wxSizerItem* gap = sizer->GetItem(1);
    EXPECT_TRUE(gap->IsSpacer());
    // The spacer is one character high, so an empty line keeps its height in the layout.
    EXPECT_EQ(gap->GetSize(), wxSize(5, frame->GetCharHeight()));
    auto* third = dynamic_cast<wxStaticText*>(sizer->GetItem(2)->GetWindow());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetLabelText(), "second line");
}

TEST_F(WindowFixture, DialogMessageKeepsItsTextsWhileTheLinesMatch)
{
    auto* dialog = Keep(new wxDialog(nullptr, wxID_ANY, "dialog"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Starts with a one-line placeholder of blanks that SetDialogMessage later fills.
    top->Add(CreateTextSizer(dialog, wxString(' ', 66)), 0, wxALIGN_CENTER | wxALL, 10);
    dialog->SetSizerAndFit(top);
    dialog->Show();
    // Looks up the inner sizer afresh on each call, since a message with other lines replaces it.
    // A spacer has no window and gives a null entry.
    const auto texts = [&]
    {
        std::vector<wxStaticText*> found;
        for (wxSizerItem* item : top->GetItem(size_t(0))->GetSizer()->GetChildren())
            found.push_back(dynamic_cast<wxStaticText*>(item->GetWindow()));
        return found;
    };
    auto* shown = texts().front();
    // The id is kept because the control itself is gone after the message changes its lines, and
    // the pointer must not be used then.
    const wxWindowID shownId = shown->GetId();

    SetDialogMessage(dialog, "Connect & read");
    // One line replaces one line, so the same control is reused and only its label changes.
    ASSERT_EQ(texts(), std::vector<wxStaticText*>{shown});
    EXPECT_EQ(shown->GetLabelText(), "Connect & read");
    EXPECT_EQ(top->GetItem(size_t(0))->GetFlag(), wxALIGN_CENTER | wxALL);
    // Laid out for the new text: centred within the dialog.
    const wxRect place = shown->GetRect();
    EXPECT_EQ(place.GetSize(), shown->GetBestSize());
    // Halving odd widths rounds down, hence the tolerance of one pixel.
    EXPECT_NEAR(place.x + place.width / 2, dialog->GetClientSize().x / 2, 1);

    // Other lines: a new text sizer with a spacer for the empty line.
    SetDialogMessage(dialog, "first\n\nthird");
    const std::vector<wxStaticText*> three = texts();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1], nullptr);
    ASSERT_NE(three[0], nullptr);
    ASSERT_NE(three[2], nullptr);
    EXPECT_EQ(three[0]->GetLabelText(), "first");
    EXPECT_EQ(three[2]->GetLabelText(), "third");
    // The old text must be removed from the dialog too, not just taken out of the sizer.
    EXPECT_EQ(dialog->FindWindow(shownId), nullptr);

    // The same shape again keeps the texts and the spacer.
    SetDialogMessage(dialog, "one\n\ntwo");
    EXPECT_EQ(texts(), three);
    EXPECT_EQ(three[0]->GetLabelText(), "one");
    EXPECT_EQ(three[2]->GetLabelText(), "two");
}

TEST_F(WindowFixture, TextWrapperBreaksAtTheLastBlankBeforeTheLimit)
{
    wxFrame* frame = MakeFrame(wxDefaultPosition, wxSize(300, 200));
    // The limit is exactly the width of the first two words, so a line that just reaches it still
    // fits and "gamma" moves to the next one.
    const int limit = frame->GetTextExtent("alpha beta").x;

    LineCollector wrapped;
    wrapped.Wrap(frame, "alpha beta gamma\nunbreakablewordthatislonger x", limit);
    // A word wider than the limit is put out whole, and the line break in the text starts a new
    // line as well.
    EXPECT_EQ(wrapped.lines,
              (std::vector<wxString>{"alpha beta", "gamma", "unbreakablewordthatislonger", "x"}));

    LineCollector unlimited;
    // A limit of -1 turns wrapping off. The trailing newline still produces a final empty line.
    unlimited.Wrap(frame, "alpha beta gamma\n", -1);
    EXPECT_EQ(unlimited.lines, (std::vector<wxString>{"alpha beta gamma", ""}));
}

TEST_F(WindowFixture, AppIconComesFromTheResourcesFolder)
{
    const wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/resources";
    const wxString path = folder + "/app.ico";
    wxFrame* frame = MakeFrame(wxDefaultPosition, wxSize(100, 100));
    // An icon already in place is only loaded. Returning here keeps the rest of the test from
    // overwriting and deleting that file.
    if (wxFileName::FileExists(path))
    {
        SetAppIcon(frame);
        EXPECT_TRUE(frame->GetIcon().IsOk());
        return;
    }

    // No file is there yet, so the frame must stay without an icon and the call must cope with
    // that.
    SetAppIcon(frame);
    EXPECT_FALSE(frame->GetIcon().IsOk());

    // Determined before Mkdir, so that the cleanup removes the folder only if the test created it.
    const bool madeFolder = !wxFileName::DirExists(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Saving as ICO needs a registered handler, and a second one is not added if it exists.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxImage::AddHandler(new wxICOHandler);
    wxImage image(32, 32);
    image.SetRGB(wxRect(0, 0, 32, 32), 200, 30, 30);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_ICO));
    // The same call as before now has to find the file, so the earlier miss must not be
    // remembered.
    SetAppIcon(frame);
    // Cleaning up before the final assertions means that a failure there leaves no icon behind for
    // later runs.
    wxRemoveFile(path);
    if (madeFolder)
        wxFileName::Rmdir(folder);
    ASSERT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->GetIcon().GetWidth(), 32);
}
