#include "common.wx/base/widgets/TipLayout.h"
#include "common.wx/gui/widgets/TipWindow.h"
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"

#include "DialogDriver.h"
#include "WindowShot.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

namespace
{
class TipAndStatics : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "tips", wxPoint(100, 100), wxSize(400, 300));
        panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        panel->SetBackgroundColour(wxColour(40, 80, 160));
        owner = new wxPanel(panel, wxID_ANY, wxPoint(100, 60), wxSize(80, 30));
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        frame->Destroy();
        wxYield();
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxPanel* owner = nullptr;
};

TEST_F(TipAndStatics, TipSplitsSizesAndHangsBelowItsOwner)
{
    auto* tip = new qzx::TipWindow(owner, "a\nbbb\n");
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
    EXPECT_EQ(tip->GetPosition(), ownerInFrame + wxPoint(-20, 30 + 19));

    const wxImage shot = GrabWindow(tip);
    SaveShot(shot, "TipWindow.png");
    EXPECT_EQ(PixelAt(shot, 0, 0), wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    EXPECT_EQ(PixelAt(shot, 1, shot.GetHeight() - 2), wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    tip->Destroy();
}

TEST_F(TipAndStatics, TipGoesAboveWhenOnlyThereIsRoom)
{
    auto* tip = new qzx::TipWindow(owner, "one\ntwo\nthree\nfour", wxRect(0, 200, 10, 10));
    const wxPoint ownerInFrame = frame->ScreenToClient(owner->ClientToScreen(wxPoint(0, 0)));
    EXPECT_EQ(tip->GetPosition().y, ownerInFrame.y + 200 - 20 - tip->GetSize().y);
    tip->Destroy();
}

TEST_F(TipAndStatics, TransparentBitmapLeavesUnmaskedPixelsToTheParent)
{
    wxBitmap picture(20, 20, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(*wxGREEN_BRUSH);
        dc.SetPen(*wxGREEN_PEN);
        dc.DrawRectangle(5, 5, 10, 10);
    }
    picture.SetMask(new wxMask(picture, *wxWHITE));
    auto* bitmap = new qzx::TransparentStaticBitmap(panel, picture, "staticBitmap");
    bitmap->Move(20, 20);
    EXPECT_EQ(bitmap->GetName(), "staticBitmap");
    EXPECT_EQ(bitmap->GetBackgroundColour(), panel->GetBackgroundColour());

    const wxImage shot = GrabWindow(bitmap);
    SaveShot(shot, "TransparentStaticBitmap.png");
    ASSERT_EQ(shot.GetSize(), wxSize(20, 20));
    EXPECT_EQ(PixelAt(shot, 10, 10), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(shot, 1, 1), panel->GetBackgroundColour());
    EXPECT_EQ(PixelAt(shot, 18, 10), panel->GetBackgroundColour());
}

TEST_F(TipAndStatics, ShorterTransparentLabelLeavesNoTrace)
{
    panel->SetForegroundColour(*wxWHITE);
    auto* text = new qzx::TransparentStaticText(panel, "WWWWWWWWWWWWWWWW", "staticText");
    text->Move(20, 100);
    const wxRect longRect = text->GetRect();
    const wxImage before = GrabWindow(panel);
    int textPixels = 0;
    for (int x = longRect.x; x < longRect.GetRight(); ++x)
        for (int y = longRect.y; y < longRect.GetBottom(); ++y)
            textPixels += PixelAt(before, x, y) != panel->GetBackgroundColour();
    EXPECT_GT(textPixels, 20);

    text->SetLabel("i");
    const wxImage after = GrabWindow(panel);
    SaveShot(after, "TransparentStaticText.png");
    const int shortEnd = text->GetRect().GetRight() + 2;
    for (int x = shortEnd; x < longRect.GetRight(); ++x)
        for (int y = longRect.y; y < longRect.GetBottom(); ++y)
            ASSERT_EQ(PixelAt(after, x, y), panel->GetBackgroundColour()) << x << "," << y;
}
} // namespace
