/*
 * Draws a bar graph on a canvas filled with a sentinel colour and compares the pixels with the
 * layout the control reports. PaintBar delivers drawing and layout together, and ExpectFilled
 * checks one rectangle of that layout. The remaining test follows the layout's validity: a drawing
 * makes it valid, a setter with an equal value keeps it and a real change drops it.
 */
#include "common.wx/gui/instruments/BarGraphControl.h"

#include "gui/DrawingCanvas.h"
#include "gui/common.wx/gui/instruments/InstrumentFixture.h"

using qzx::BarGraphControl;
using qzx::LayoutRect;

namespace
{
// Three clearly different colours, so a pixel tells who painted it. The sentinel is on the canvas
// beforehand, and where it is still found nothing was drawn.
const wxColour kSentinel(255, 0, 255);
const wxColour kBackground(0, 160, 0);
const wxColour kBar(200, 0, 0);

class BarGraphTest : public InstrumentFixture
{
protected:
    BarGraphControl* MakeBar(long style)
    {
        auto* bar = new BarGraphControl(Parent(), "50 %", wxPoint(0, 0), wxSize(100, 200), style);
        bar->SetBackgroundColour(kBackground);
        // The value is half of the range, so the bar fills half of the height open to it.
        bar->SetRange(10000, false);
        bar->SetValue(5000, false);
        bar->SetBarColour(kBar, false);
        return bar;
    }

    // Draws the bar on the canvas; the layout it drew.
    static qzx::BarGraphLayout PaintBar(BarGraphControl* bar, DrawingCanvas& canvas)
    {
        qzx::BarGraphLayout layout;
        canvas.Draw(
            [&](wxDC& dc)
            {
                bar->DrawOn(dc);
                // Asked after the drawing and with the same dc, so that text is measured with the
                // same font and the rectangles belong to the pixels.
                layout = bar->UpdateLayout(dc);
            });
        return layout;
    }

    static void ExpectFilled(const DrawingCanvas& canvas, const LayoutRect& rect, const wxColour& colour,
                             const char* what)
    {
        // An empty rectangle would pass without a single comparison. Below, each row is checked at
        // its left edge, middle and right edge: for x 10 and width 30 these are columns 10, 25 and
        // 39.
        ASSERT_FALSE(rect.IsEmpty()) << what;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x : {rect.x, rect.x + rect.width / 2, rect.x + rect.width - 1})
                ASSERT_EQ(canvas.At(x, y), colour) << what << " at " << x << "," << y;
    }
};
} // namespace

TEST_F(BarGraphTest, BarRowsInBarColourStripsInBackground)
{
    BarGraphControl* bar = MakeBar(0);
    DrawingCanvas canvas(100, 200, kSentinel);
    const qzx::BarGraphLayout layout = PaintBar(bar, canvas);
    ASSERT_TRUE(layout.valid);
    // The text's height depends on the font, so it is taken from the layout. With a text 15 high,
    // 170 - 15 - 15 = 140 remain and the bar gets 5000 * 140 / 10000 = 70.
    EXPECT_EQ(layout.bar.height, 5000 * (170 - 15 - layout.text.height) / 10000);
    EXPECT_EQ(layout.gap.y + layout.gap.height, layout.bar.y);
    ExpectFilled(canvas, layout.bar, kBar, "bar");
    for (auto [rect, what] : {std::pair{layout.barLeft, "bar left"},
                              {layout.barRight, "bar right"},
                              {layout.gap, "gap"},
                              {layout.bottom, "bottom"},
                              {layout.top, "top"}})
        ExpectFilled(canvas, rect, kBackground, what);
    // The text: dark glyph pixels on the background, nothing of the sentinel left anywhere.
    int dark = 0;
    // Red and green must both be low: the background fails by its green of 160 and the bar by its
    // red of 200, so just the text's pixels count.
    for (int y = layout.text.y; y < layout.text.y + layout.text.height; ++y)
        for (int x = layout.text.x; x < layout.text.x + layout.text.width; ++x)
            dark += canvas.At(x, y).Red() < 60 && canvas.At(x, y).Green() < 60;
    EXPECT_GT(dark, 5);
    const wxImage& image = canvas.Image();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(canvas.At(x, y), kSentinel) << x << "," << y << " " << image.GetWidth();
}

TEST_F(BarGraphTest, TransparentKeepsWhatIsBehind)
{
    BarGraphControl* bar = MakeBar(wxTRANSPARENT_WINDOW);
    EXPECT_TRUE(bar->IsTransparent());
    EXPECT_TRUE(bar->HasTransparentBackground());
    DrawingCanvas canvas(100, 200, kSentinel);
    const qzx::BarGraphLayout layout = PaintBar(bar, canvas);
    ExpectFilled(canvas, layout.bar, kBar, "bar");
    // The bar is painted as before, but the strips around it must leave the sentinel untouched.
    for (auto [rect, what] :
         {std::pair{layout.barLeft, "bar left"}, {layout.gap, "gap"}, {layout.top, "top"}})
        ExpectFilled(canvas, rect, kSentinel, what);
}

TEST_F(BarGraphTest, SettersCompareAndInvalidateTheLayout)
{
    BarGraphControl* bar = MakeBar(0);
    DrawingCanvas canvas(100, 200, kSentinel);
    canvas.Draw([&](wxDC& dc) { bar->DrawOn(dc); });
    ASSERT_TRUE(bar->IsLayoutValid());

    bar->SetValue(5000, true); // equal: nothing happens
    bar->SetBarColour(kBar, true);
    bar->SetText("50 %", true);
    EXPECT_TRUE(bar->IsLayoutValid());

    // The height is the whole space, 140 in the example of a text 15 high.
    bar->SetValue(-3, false); // a negative value fills the bar
    EXPECT_FALSE(bar->IsLayoutValid());
    const qzx::BarGraphLayout layout = PaintBar(bar, canvas);
    EXPECT_EQ(layout.bar.height, 170 - 15 - layout.text.height);

    // Red, green and blue are the same as before, so a comparison without alpha would miss this
    // change.
    bar->SetBarColour(wxColour(200, 0, 0, 128), false); // alpha differs
    EXPECT_FALSE(bar->IsLayoutValid());
    canvas.Draw([&](wxDC& dc) { bar->DrawOn(dc); });
    // The value is still -3, which filled the bar at a range of 10000. A range of 0 takes
    // precedence and also must not end in a division by zero.
    bar->SetRange(0, false); // no bar: all background
    canvas.Draw([&](wxDC& dc) { bar->DrawOn(dc); });
    EXPECT_EQ(canvas.At(50, 190), kBackground);
    EXPECT_EQ(canvas.At(50, 150), kBackground);
}
