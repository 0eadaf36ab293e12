/*
 * Checks the tip window and the two transparent static controls with live wxWidgets windows. A
 * fixture builds a shown frame with a coloured panel and a small owner panel for each test. The
 * tip tests compare size, position and rendered pixels with values worked out from the owner; the
 * transparency tests grab the window and expect the panel's colour wherever the control itself
 * draws nothing. The last test stands outside the fixture, never shows its frame and checks the
 * names, colours and styles the controls take when they are created.
 */
#include "common.wx/base/widgets/TipLayout.h"
#include "common.wx/gui/widgets/TipWindow.h"
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

namespace
{
// The panel's blue, (40, 80, 160), is the colour that has to show through the transparent
// controls. The owner sits at (100, 60) in the panel and is 80 by 30, and the expected tip
// positions are worked out from that.
class TipAndStatics : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "tips", FreshFramePosition(), wxSize(400, 300));
        panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        panel->SetBackgroundColour(wxColour(40, 80, 160));
        owner = new wxPanel(panel, wxID_ANY, wxPoint(100, 60), wxSize(80, 30));
        ShowOnScreen(frame);
    }
    void TearDown() override { CloseTestWindow(frame); }

    // None of these pointers owns its window: the panel is a child of the frame and the owner a
    // child of the panel, so wxWidgets deletes both along with the frame, and TearDown needs to
    // close only that.
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxPanel* owner = nullptr;
};

TEST_F(TipAndStatics, TipSplitsSizesAndHangsBelowItsOwner)
{
    // The trailing newline counts. The text splits into "a", "bbb" and an empty third line, so the
    // height covers three lines while the width follows "bbb", the widest; each gets 8 pixels on
    // top.
    auto* tip = new qzx::TipWindow(owner, "a\nbbb\n");
    // The tip hangs on the top-level frame and not on its owner, because a child window is clipped
    // to its parent and the owner has room for only 80 by 30 pixels.
    EXPECT_EQ(tip->GetParent(), frame);
    EXPECT_FALSE(tip->IsEnabled());
    EXPECT_TRUE(tip->IsShown());
    ASSERT_EQ(tip->GetLines().size(), 3u);
    EXPECT_EQ(tip->GetLines()[2], "");
    const int height = tip->GetLineHeight();
    EXPECT_GT(height, 0);
    EXPECT_EQ(tip->GetClientSize(), wxSize(tip->GetTextExtent("bbb").x + 8, 3 * height + 8));

    // The whole owner, grown by 20: 20 left of it, 19 below its bottom, in the frame's client area.
    const wxPoint ownerInFrame = frame->ScreenToClient(owner->ClientToScreen(wxPoint(0, 0)));
    // The 19 comes from wxRect counting its bottom as the last row inside. With the owner's top at
    // 60, the grown rectangle starts at 40 and is 70 high, so its bottom is 40 + 70 - 1 = 109,
    // which equals 60 + 30 + 19.
    EXPECT_EQ(tip->GetPosition(), ownerInFrame + wxPoint(-20, 30 + 19));

    SaveShot(GrabWindow(tip), "TipWindow.png");
    // A frame in the info text colour around the info background.
    wxBitmap picture(tip->GetClientSize());
    {
        // The inner scope ends the memory DC and so deselects the bitmap before it is converted to
        // an image. Clearing to black first gives pixels that Render leaves alone a known colour.
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        tip->Render(dc);
    }
    const wxImage drawn = picture.ConvertToImage();
    // The frame is drawn with a 1-pixel pen that the context may smooth onto its neighbours: it
    // comes close to the text colour and stands apart from the inside.
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    // Sums the differences of the three channels and allows 60 in all: (10, 20, 30) and (30, 40,
    // 50) differ by exactly 60 and still count as close, while 21 on every channel gives 63 and
    // does not.
    const auto close = [](const wxColour& a, const wxColour& b)
    {
        return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
                   std::abs(a.Blue() - b.Blue()) <=
               60;
    };
    const wxColour corner = PixelAt(drawn, 0, 0);
    EXPECT_TRUE(close(corner, text)) << Css(corner);
    EXPECT_TRUE(close(PixelAt(drawn, drawn.GetWidth() - 1, drawn.GetHeight() - 1), text));
    // One pixel in from the left and bottom edges. The last line of the tip is empty, so no letter
    // can reach this spot.
    const wxColour inside = PixelAt(drawn, 1, drawn.GetHeight() - 2);
    EXPECT_FALSE(close(inside, text)) << Css(inside);
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    // A theme may give a translucent info background. Drawn over the black bitmap it would not
    // come out as its own RGB values, so the exact comparison is made for an opaque one only.
    if (background.Alpha() == wxALPHA_OPAQUE)
    {
        EXPECT_TRUE(close(inside, background)) << Css(inside);
    }
    tip->Destroy();
}

TEST_F(TipAndStatics, TipGoesAboveWhenOnlyThereIsRoom)
{
    // The anchor is a 10 by 10 rectangle 200 below the owner's top, so near y 260 in a frame 300
    // high, where four lines do not fit underneath. The tip then has to end where the rectangle
    // grown by 20 begins: 60 + 200 - 20 = 240, less the tip's own height.
    auto* tip = new qzx::TipWindow(owner, "one\ntwo\nthree\nfour", wxRect(0, 200, 10, 10));
    const wxPoint ownerInFrame = frame->ScreenToClient(owner->ClientToScreen(wxPoint(0, 0)));
    EXPECT_EQ(tip->GetPosition().y, ownerInFrame.y + 200 - 20 - tip->GetSize().y);
    tip->Destroy();
}

// Reads the screen of the test's own X server; GTK draws the parent under the child window, so no
// compositor is needed.
TEST_F(TipAndStatics, TransparentBitmapLeavesUnmaskedPixelsToTheParent)
{
    // A white 20 by 20 picture with a green square over 5 to 14 each way. White becomes the mask
    // colour, so (10, 10) must stay green while (1, 1) and (18, 10) must show the panel.
    wxBitmap picture(20, 20, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(*wxGREEN_BRUSH);
        dc.SetPen(*wxGREEN_PEN);
        dc.DrawRectangle(5, 5, 10, 10);
    }
    // The bitmap takes ownership of the mask, so it is not deleted here.
    picture.SetMask(new wxMask(picture, *wxWHITE));
    auto* bitmap = new qzx::TransparentStaticBitmap(panel, picture, "staticBitmap");
    bitmap->Move(20, 20);
    EXPECT_EQ(bitmap->GetName(), "staticBitmap");
    EXPECT_EQ(bitmap->GetBackgroundColour(), panel->GetBackgroundColour());

    const wxImage shot = GrabWindow(bitmap, [](const wxImage& image)
                                    { return Css(PixelAt(image, 10, 10)) == Css(wxColour(0, 255, 0)); });
    SaveShot(shot, "TransparentStaticBitmap.png");
    ASSERT_EQ(shot.GetSize(), wxSize(20, 20));
    EXPECT_EQ(Css(PixelAt(shot, 10, 10)), Css(wxColour(0, 255, 0)));
    EXPECT_EQ(Css(PixelAt(shot, 1, 1)), Css(panel->GetBackgroundColour()));
    EXPECT_EQ(Css(PixelAt(shot, 18, 10)), Css(panel->GetBackgroundColour()));
}

// Needs a compositing X server, so it runs on demand (--gtest_also_run_disabled_tests): under GTK 3
// the label is a window of its own, the parent's repaint does not reach the pixels it drew, and
// without a compositor nothing clears them until the next full repaint of the page.
TEST_F(TipAndStatics, DISABLED_ShorterTransparentLabelLeavesNoTrace)
{
    panel->SetForegroundColour(*wxWHITE);
    auto* text = new qzx::TransparentStaticText(panel, "WWWWWWWWWWWWWWWW", "staticText");
    text->Move(20, 100);
    const wxRect longRect = text->GetRect();
    const std::string background = Css(panel->GetBackgroundColour());
    const wxImage before =
        GrabWindow(panel, [&](const wxImage& image) { return Css(PixelAt(image, 2, 2)) == background; });
    // Proves that the long label really was drawn, since otherwise the search for leftovers below
    // would pass on an empty panel.
    int textPixels = 0;
    for (int x = longRect.x; x < longRect.GetRight(); ++x)
        for (int y = longRect.y; y < longRect.GetBottom(); ++y)
            textPixels += PixelAt(before, x, y) != panel->GetBackgroundColour();
    EXPECT_GT(textPixels, 20);

    text->SetLabel("i");
    const wxImage after =
        GrabWindow(panel, [&](const wxImage& image) { return Css(PixelAt(image, 2, 2)) == background; });
    SaveShot(after, "TransparentStaticText.png");
    // The scan starts just past the short label, with 2 pixels to spare, and runs to the right end
    // of the old rectangle, the strip where only remains of the long label could be.
    const int shortEnd = text->GetRect().GetRight() + 2;
    for (int x = shortEnd; x < longRect.GetRight(); ++x)
        for (int y = longRect.y; y < longRect.GetBottom(); ++y)
            ASSERT_EQ(Css(PixelAt(after, x, y)), Css(panel->GetBackgroundColour())) << x << "," << y;
}
} // namespace

namespace
{
// The panel's colours are set before the children are created, so the comparisons cover what a
// control picks up during construction.
TEST(TransparentStatics, TakeTheParentsColoursAndNames)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "statics");
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(wxColour(10, 20, 30));
    panel->SetForegroundColour(wxColour(200, 210, 220));
    auto* bitmap = new qzx::TransparentStaticBitmap(panel, wxBitmap(8, 8), "staticBitmap");
    auto* text = new qzx::TransparentStaticText(panel, "Title", "staticText");
    EXPECT_EQ(bitmap->GetName(), "staticBitmap");
    EXPECT_EQ(Css(bitmap->GetBackgroundColour()), Css(panel->GetBackgroundColour()));
    EXPECT_EQ(Css(bitmap->GetForegroundColour()), Css(panel->GetForegroundColour()));
    EXPECT_EQ(text->GetName(), "staticText");
    EXPECT_EQ(Css(text->GetForegroundColour()), Css(panel->GetForegroundColour()));
    EXPECT_TRUE(bitmap->HasTransparentBackground());
    EXPECT_TRUE(text->HasTransparentBackground());
    EXPECT_EQ(bitmap->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    EXPECT_EQ(text->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    // The control has to shrink with its label: a text control that kept the width of "Title"
    // would cover more of the parent than "T" needs.
    const wxSize before = text->GetSize();
    text->SetLabel("T");
    EXPECT_LT(text->GetSize().x, before.x);
    EXPECT_STREQ(wxCLASSINFO(qzx::TransparentStaticBitmap)->GetClassName(), L"TransparentStaticBitmap");
    EXPECT_STREQ(wxCLASSINFO(qzx::TransparentStaticText)->GetClassName(), L"TransparentStaticText");
    frame->Destroy();
}
} // namespace
