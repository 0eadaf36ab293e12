/*
 * Tests a status bar that carries a lamp indicator in its last field, takes extra text and gauge
 * fields, and can blink. The tests compare field widths and window positions with the placement
 * rule in FieldPlace(), and lamp pictures pixel by pixel. The blink is a small sequence of flash,
 * hold and release moved on by a timer; most of its checks deliver the ticks by hand, so they do
 * not depend on real time.
 */
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
class StatusBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "status", FreshFramePosition(), wxSize(500, 160));
        bar = new qzx::StatusBar(frame);
        frame->SetStatusBar(bar);
        bar->SetState(0);
        ShowOnScreen(frame);
    }
    void TearDown() override
    {
        // The timer is stopped before the window closes, so no tick arrives while the bar is being
        // taken down.
        bar->GetBlinkTimer().Stop();
        CloseTestWindow(frame);
    }

    // A negative width means a field that shares the remaining space, so the main field appears as
    // -1; positive widths are pixels.
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            widths.push_back(bar->GetStatusWidth(i));
        return widths;
    }
    // The blink timer's next tick, delivered at once.
    void Tick()
    {
        // Works with the timer stopped as well, and the handler has finished when this returns.
        wxTimerEvent tick(bar->GetBlinkTimer());
        bar->GetEventHandler()->ProcessEvent(tick);
    }
    // Where the rule puts a window into a field.
    wxPoint FieldPlace(int field, wxWindow* window) const
    {
        wxRect rect;
        bar->GetFieldRect(field, rect);
        // One pixel in from the left edge and centred vertically: a window 15 high in a field 21
        // high starts 3 pixels below the field's top.
        return wxPoint(rect.x + 1, rect.y + (rect.height - window->GetSize().y) / 2);
    }

    wxFrame* frame = nullptr;
    qzx::StatusBar* bar = nullptr;
};

const wxColour kGrey(0xC0, 0xC0, 0xC0);
const wxColour kRed(0xFF, 0, 0);
const wxColour kDarkGreen(0, 0xA0, 0);
const wxColour kGreen(0, 0xFF, 0);

TEST_F(StatusBarTest, LampIconsHaveTheDrawnDiscsAndTransparentSurroundings)
{
    // One row per state, left lamp first: both grey, right lamp red, left lamp dark green, left
    // lamp bright green.
    const wxColour lamps[4][2] = {{kGrey, kGrey}, {kGrey, kRed}, {kDarkGreen, kGrey}, {kGreen, kGrey}};
    // Coloured and outline pixels in each row of a disc 11 pixels across, from top to bottom.
    const int rowWidths[11] = {3, 7, 9, 9, 11, 11, 11, 9, 9, 7, 3};
    for (int state = 0; state < 4; ++state)
    {
        SCOPED_TRACE(state);
        const wxImage image = wxBitmap(bar->GetStateIcon(state)).ConvertToImage();
        ASSERT_EQ(image.GetSize(), wxSize(32, 15));
        for (int lamp = 0; lamp < 2; ++lamp)
        {
            // The discs cover columns 4 to 14 and 17 to 27, and rows 2 to 12.
            const int left = lamp == 0 ? 4 : 17;
            for (int row = 0; row < 11; ++row)
            {
                int first = -1;
                int count = 0;
                for (int x = left; x < left + 11; ++x)
                    if (!image.IsTransparent(x, row + 2))
                    {
                        first = first < 0 ? x : first;
                        ++count;
                    }
                EXPECT_EQ(count, rowWidths[row]) << "lamp " << lamp << " row " << row;
                // Each row is centred: the top one, 3 wide, starts at 4 + (11 - 3) / 2 = 8 for the
                // left lamp. Its first pixel belongs to the black outline.
                EXPECT_EQ(first, left + (11 - rowWidths[row]) / 2);
                EXPECT_EQ(Css(PixelAt(image, first, row + 2)), Css(*wxBLACK));
            }
            // The middle of the disc carries the state's colour.
            EXPECT_EQ(Css(PixelAt(image, left + 5, 7)), Css(lamps[state][lamp])) << "lamp " << lamp;
        }
        for (int y : {0, 1, 13, 14})
            for (int x = 0; x < 32; ++x)
                EXPECT_TRUE(image.IsTransparent(x, y)) << x << "," << y;
        // The columns next to the discs, the gap between them and the outer edges, taken at the
        // discs' widest row.
        for (int x : {0, 3, 15, 16, 28, 31})
            EXPECT_TRUE(image.IsTransparent(x, 7)) << x;
    }
}

TEST_F(StatusBarTest, ExtraFieldsStandNewestFirstAndGoAtOnce)
{
    EXPECT_EQ(Widths(), (std::vector<int>{-1, 72}));
    wxTextCtrl* text = bar->AddTextField(6041);
    ASSERT_NE(text, nullptr);
    // Asking again for an id in use returns the same field and adds none.
    EXPECT_EQ(bar->AddTextField(6041), text);
    EXPECT_EQ(bar->GetFieldsCount(), 3);
    const std::vector<int> withText = Widths();

    wxGauge* gauge = bar->AddGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(bar->AddGauge(), gauge);
    EXPECT_EQ(gauge->GetId(), 6040);
    // A new field goes in directly after the main one and pushes older ones to the right. Each is
    // 2 pixels wider than its window, which leaves room for the 1 pixel offset.
    EXPECT_EQ(Widths(), (std::vector<int>{-1, gauge->GetSize().x + 2, text->GetSize().x + 2, 72}));
    EXPECT_EQ(gauge->GetPosition(), FieldPlace(1, gauge));
    EXPECT_EQ(text->GetPosition(), FieldPlace(2, text));
    EXPECT_EQ(bar->GetIndicator()->GetPosition(), FieldPlace(3, bar->GetIndicator()));
    // A gauge is not a text field.
    EXPECT_EQ(bar->GetTextField(6040), nullptr);
    // The id belongs to the gauge, so no text field is made or returned for it.
    EXPECT_EQ(bar->AddTextField(6040), nullptr);

    bar->RemoveField(6040);
    // The window must be gone at once, not at the next idle time, and the remaining field moves
    // back to its old place.
    EXPECT_EQ(bar->FindWindow(6040), nullptr);
    EXPECT_EQ(Widths(), withText);
    EXPECT_EQ(text->GetPosition(), FieldPlace(1, text));
    // An unknown id is ignored.
    bar->RemoveField(6099);
    EXPECT_EQ(Widths(), withText);
}

// A text field only shows its text: the frame's first keyboard focus, Tab and a click pass it by.
TEST_F(StatusBarTest, TextFieldsNeverTakeTheFocus)
{
    auto* entry = new wxTextCtrl(frame, wxID_ANY, "entry");
    wxTextCtrl* text = bar->AddTextField(6043);
    text->SetValue("User");
    frame->Layout();
    entry->SetFocus();
    // Asserted, because the final check means nothing unless the entry had the focus to begin
    // with.
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == entry; }));
    EXPECT_FALSE(text->AcceptsFocus());
    EXPECT_FALSE(text->AcceptsFocusFromKeyboard());
    // Tries both ways in, from code and by a real click; the yields below give a late focus change
    // time to show.
    text->SetFocus();
    ClickWindow(text);
    for (int i = 0; i < 3; ++i)
        wxYield();
    EXPECT_EQ(wxWindow::FindFocus(), entry);
}

TEST_F(StatusBarTest, ABlinkFlashesOnceAndThenHolds)
{
    bar->SetState(2);
    bar->Blink();
    EXPECT_EQ(bar->GetState(), 3);
    EXPECT_EQ(bar->GetShownState(), 3);
    EXPECT_TRUE(bar->GetBlinkTimer().IsRunning());
    // A second call during the flash must not add to it: one tick is still enough to return to 2.
    bar->Blink();
    Tick();
    EXPECT_EQ(bar->GetState(), 2);
    EXPECT_EQ(bar->GetShownState(), 2);
    EXPECT_TRUE(bar->IsBlinkHeld());
    // During the hold a new blink is refused, which keeps frequent calls from leaving the lamp
    // lit. The next tick ends the hold.
    bar->Blink();
    EXPECT_EQ(bar->GetState(), 2);
    Tick();
    EXPECT_FALSE(bar->IsBlinkHeld());
    EXPECT_EQ(bar->GetShownState(), 2);

    // A caller's state during the flash stays.
    bar->Blink();
    // The tick that ends the flash must not put back 2 over a state set in the meantime, and no
    // hold follows.
    bar->SetState(1);
    Tick();
    EXPECT_EQ(bar->GetState(), 1);
    EXPECT_EQ(bar->GetShownState(), 1);
    EXPECT_FALSE(bar->IsBlinkHeld());
    EXPECT_EQ(bar->GetIndicator()->GetToolTipText(), qzx::StatusBar::GetDisconnectedText());
    bar->GetBlinkTimer().Stop();

    // Of the four states with lamp pictures, only 2 blinks; these three neither change nor start
    // the timer.
    for (int state : {0, 1, 3})
    {
        bar->SetState(state);
        bar->Blink();
        EXPECT_EQ(bar->GetState(), state);
        EXPECT_FALSE(bar->GetBlinkTimer().IsRunning());
    }
}

TEST_F(StatusBarTest, RealTimerEndsTheBlink)
{
    bar->SetState(2);
    bar->Blink();
    // The hold is waited for first, so the second wait cannot pass before the flash has ended.
    EXPECT_TRUE(WaitFor([this] { return bar->IsBlinkHeld(); }));
    EXPECT_EQ(bar->GetShownState(), 2);
    EXPECT_TRUE(WaitFor([this] { return !bar->IsBlinkHeld() && !bar->GetBlinkTimer().IsRunning(); }));
    EXPECT_EQ(bar->GetState(), 2);
}

TEST_F(StatusBarTest, SettingTheSameStateDoesNothing)
{
    bar->SetState(2);
    bar->Blink();
    // The indicator shows 3; setting the stored state again changes nothing.
    bar->SetState(3);
    EXPECT_EQ(bar->GetShownState(), 3);
    // A value beyond the four lamp states is stored and shown as given, with the text for an
    // active device.
    bar->SetState(7);
    EXPECT_EQ(bar->GetShownState(), 7);
    EXPECT_EQ(bar->GetIndicator()->GetToolTipText(), wxString("Device connected (active)"));
}

TEST_F(StatusBarTest, LampFollowsTheLastFieldAfterAResize)
{
    bar->AddTextField(6041)->SetValue("working");
    frame->SetSize(700, 160);
    EXPECT_TRUE(WaitFor([this] { return bar->GetSize().x > 600; }));
    wxYield();
    // With one text field the indicator stands in field 2. Its window does not move with the field
    // by itself, so the bar has to place it again after the resize.
    EXPECT_EQ(bar->GetIndicator()->GetPosition(), FieldPlace(2, bar->GetIndicator()));
}

TEST_F(StatusBarTest, PictureShowsFieldsAndLamps)
{
    frame->SetStatusText("Ready");
    wxTextCtrl* text = bar->AddTextField(6041);
    text->SetBackgroundColour(*wxYELLOW);
    text->SetValue("working");
    bar->AddGauge()->SetValue(40);
    bar->SetState(1);
    // Read after both fields are added, since each of them moves the indicator.
    const wxPoint lamp = bar->GetIndicator()->GetPosition();
    const wxImage shot = GrabWindow(bar, [&](const wxImage& image)
                                    { return Css(PixelAt(image, lamp.x + 22, lamp.y + 7)) == Css(kRed); });
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(SaveShot(shot, "StatusBar.png"));

    // The indicator shows the lamps of "disconnected": the right one red, the left one grey.
    const wxImage lamps = bar->GetIndicator()->GetBitmap().ConvertToImage();
    EXPECT_EQ(Css(PixelAt(lamps, 22, 7)), Css(kRed));
    EXPECT_EQ(Css(PixelAt(lamps, 9, 7)), Css(kGrey));
    EXPECT_EQ(bar->GetIndicator()->GetSize(), wxSize(32, 15));
}
} // namespace
