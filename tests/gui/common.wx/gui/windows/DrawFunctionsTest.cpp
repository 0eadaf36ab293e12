/*
 * Checks the shared drawing helpers pixel by pixel. Most tests draw on an off-screen canvas and
 * compare single pixels with positions worked out from the rectangle passed in; several also check
 * that the helper leaves the caller's pen or brush as it was. The rectangle, pen and state helpers
 * are tested by value, and the last test watches real windows paint through a buffer while they
 * have no width or no height.
 */
#include "common.wx/gui/windows/DrawFunctions.h"

#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/instruments/CircularGaugeControl.h"
#include "common.wx/gui/widgets/wxGradientButton.h"
#include "gui/DialogDriver.h"
#include "gui/DrawingCanvas.h"
#include "gui/ToolkitDrawing.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <functional>
#include <string>

namespace
{
using Canvas = DrawingCanvas;

// Tolerant comparison for the system colours of the raised border; colours the tests choose
// themselves are compared exactly.
bool Near(const wxColour& a, const wxColour& b)
{
    return NearColour(a, b);
}
} // namespace

TEST(RectFunctions, InflateAndDeflateMoveEachSide)
{
    wxRect rect(10, 20, 30, 40);
    // The amounts go left, top, right, bottom. The left edge moves from 10 to 9 and the width
    // grows by 1 + 3 to 34; the top moves from 20 to 18 and the height grows by 2 + 4 to 46.
    // Deflating by the same amounts must undo this exactly.
    InflateRectSides(rect, 1, 2, 3, 4);
    EXPECT_EQ(rect, wxRect(9, 18, 34, 46));
    DeflateRect(rect, 1, 2, 3, 4);
    EXPECT_EQ(rect, wxRect(10, 20, 30, 40));
}

TEST(RectFunctions, CutStripsOffEachSide)
{
    using Cut = void (*)(wxRect&, wxRect&, int);
    // The source is what remains after the cut and the result is the strip taken off; together
    // they cover the starting rectangle.
    struct Case
    {
        const char* name;
        Cut cut;
        int amount;
        wxRect source;
        wxRect result;
    };
    const wxRect start(10, 20, 30, 40);
    // An amount of zero, a negative one or one larger than the side cuts nothing: the source keeps
    // its size and the strip is empty at the source's corner. Cutting the full side is still
    // allowed and leaves a source without width or height.
    const wxRect none(10, 20, 0, 0);
    const Case cases[] = {
        {"left 5", CutRectLeft, 5, wxRect(15, 20, 25, 40), wxRect(10, 20, 5, 40)},
        {"left all", CutRectLeft, 30, wxRect(40, 20, 0, 40), wxRect(10, 20, 30, 40)},
        {"left 0", CutRectLeft, 0, start, none},
        {"left -1", CutRectLeft, -1, start, none},
        {"left 31", CutRectLeft, 31, start, none},
        {"right 5", CutRectRight, 5, wxRect(10, 20, 25, 40), wxRect(35, 20, 5, 40)},
        {"right 31", CutRectRight, 31, start, none},
        {"top 5", CutRectTop, 5, wxRect(10, 25, 30, 35), wxRect(10, 20, 30, 5)},
        {"top 41", CutRectTop, 41, start, none},
        {"top 0", CutRectTop, 0, start, none},
        {"bottom 5", CutRectBottom, 5, wxRect(10, 20, 30, 35), wxRect(10, 55, 30, 5)},
        {"bottom 40", CutRectBottom, 40, wxRect(10, 20, 30, 0), wxRect(10, 20, 30, 40)},
        {"bottom -3", CutRectBottom, -3, start, none},
    };
    for (const Case& c : cases)
    {
        wxRect source = start;
        // Starts with unrelated values, so a cut that fails to write the strip is noticed even
        // when the expected strip is empty.
        wxRect result(1, 2, 3, 4);
        c.cut(source, result, c.amount);
        EXPECT_EQ(source, c.source) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST(PenAndBrush, InvalidColourGivesTransparent)
{
    // An invalid colour means nothing is drawn, and it overrides the requested pen style: the
    // dotted pen turns transparent as well.
    EXPECT_EQ(MakeBrush(wxNullColour).GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(MakePen(wxNullColour, 3, wxPENSTYLE_DOT).GetStyle(), wxPENSTYLE_TRANSPARENT);
    const wxBrush brush = MakeBrush(*wxRED);
    EXPECT_EQ(brush.GetStyle(), wxBRUSHSTYLE_SOLID);
    EXPECT_EQ(brush.GetColour(), *wxRED);
    const wxPen pen = MakePen(*wxBLUE, 3, wxPENSTYLE_DOT);
    EXPECT_EQ(pen.GetColour(), *wxBLUE);
    EXPECT_EQ(pen.GetWidth(), 3);
    EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_DOT);
}

TEST(DrawFunctions, GridLinesSplitTheRectangleEvenly)
{
    Canvas canvas(60, 40);
    // A rectangle of 41 by 21 has its last column at 50 and its last row at 30. Four columns are
    // therefore 40 / 4 = 10 apart and two rows 20 / 2 = 10 apart, with the outer edges drawn too.
    canvas.Draw([](wxDC& dc) { DrawGridLines(wxRect(10, 10, 41, 21), dc, 4, 2); });
    for (int y : {10, 20, 30})
        EXPECT_TRUE(canvas.IsDark(25, y)) << "row " << y;
    for (int x : {10, 20, 30, 40, 50})
        EXPECT_TRUE(canvas.IsDark(x, 15)) << "column " << x;
    EXPECT_FALSE(canvas.IsDark(15, 15));
    EXPECT_FALSE(canvas.IsDark(25, 25 + 9));

    Canvas columnsOnly(60, 40);
    columnsOnly.Draw([](wxDC& dc) { DrawGridLines(wxRect(10, 10, 41, 21), dc, 4, 0); });
    // With zero rows the middle line at y 20 is gone, while the columns are still drawn.
    EXPECT_FALSE(columnsOnly.IsDark(25, 20));
    EXPECT_TRUE(columnsOnly.IsDark(20, 20));
}

TEST(DrawFunctions, SubdivisionCountFollowsTheSize)
{
    // Each step is tested on both sides: the count changes at 400, 1000 and 2000 and stays at 10
    // from there on.
    const std::pair<int, int> cases[] = {{0, 0},    {399, 0},  {400, 2},   {999, 2},
                                         {1000, 5}, {1999, 5}, {2000, 10}, {5000, 10}};
    for (auto [size, count] : cases)
        EXPECT_EQ(GetSubdivisionCount(size), count) << size;
}

TEST(DrawFunctions, DiagramGridUsesMinorPenBetweenMajorLines)
{
    const wxPen major(*wxRED, 1);
    const wxPen minor(*wxBLUE, 1);
    const wxRect rect(0, 0, 421, 401); // subdivision 2: 20 lines each way
    Canvas canvas(430, 410);
    canvas.Draw(
        [&](wxDC& dc)
        {
            dc.SetPen(*wxGREEN_PEN);
            DrawDiagramGrid(rect, dc, major, minor);
            EXPECT_EQ(dc.GetPen().GetColour(), wxGREEN_PEN->GetColour());
        });
    // Ten major intervals with two parts each make 20 steps: 400 / 20 = 20 pixels between rows and
    // 420 / 20 = 21 between columns. Even lines are major and red, odd ones minor and blue. The
    // samples at x 5 and y 208 lie between crossing lines, so they see only the line under test.
    for (int i = 0; i <= 20; ++i)
    {
        const int y = i * 400 / 20;
        const int x = i * 420 / 20;
        const wxColour expected = (i % 2) ? *wxBLUE : *wxRED;
        EXPECT_EQ(canvas.At(5, y), expected) << "horizontal " << i;
        EXPECT_EQ(canvas.At(x, 205 + 3), expected) << "vertical " << i;
    }
    EXPECT_EQ(canvas.At(5, 5), *wxWHITE);

    // At 101 pixels the subdivision count is 0, so only the major lines remain, 10 pixels apart
    // and all red.
    Canvas small(120, 120);
    small.Draw([&](wxDC& dc) { DrawDiagramGrid(wxRect(0, 0, 101, 101), dc, major, minor); });
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(small.At(5, i * 10), *wxRED) << "line " << i;
    EXPECT_EQ(small.At(5, 5), *wxWHITE);
}

TEST(DrawFunctions, CrossMarkerAndEarthSymbolGeometry)
{
    Canvas canvas(80, 80);
    wxPoint wire;
    canvas.Draw(
        [&](wxDC& dc)
        {
            DrawCrossMarker(wxPoint(60, 15), dc);
            wire = DrawEarthSymbol(dc, wxRect(10, 10, 40, 50));
        });
    // The arms reach at least 4 pixels from the centre and end before 7. The point (58, 13) lies
    // on the diagonal and must stay clear, which tells an upright cross from a slanted one.
    for (auto [x, y] : {std::pair{56, 15}, {64, 15}, {60, 11}, {60, 19}})
        EXPECT_TRUE(canvas.IsDark(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{53, 15}, {68, 15}, {60, 8}, {60, 22}, {58, 13}})
        EXPECT_FALSE(canvas.IsDark(x, y)) << x << "," << y;

    // centre 29, bar spacing 11, first bar at 37; bars half-widths 12 and 6.
    EXPECT_EQ(wire, wxPoint(29, 10));
    // The wire is one pixel wide, so its neighbour at 28 is clear, and it stops at the first bar:
    // (29, 42) between the bars is clear too. The bars lie at 37, 48 and 59, the last on the
    // bottom row of the rectangle, 10 + 50 - 1, and each is shorter than the one above.
    EXPECT_TRUE(canvas.IsDark(29, 20));
    EXPECT_FALSE(canvas.IsDark(28, 20));
    EXPECT_TRUE(canvas.IsDark(12, 37));
    EXPECT_TRUE(canvas.IsDark(47, 37));
    EXPECT_TRUE(canvas.IsDark(20, 48));
    EXPECT_FALSE(canvas.IsDark(14, 48));
    EXPECT_TRUE(canvas.IsDark(25, 59));
    EXPECT_FALSE(canvas.IsDark(20, 59));
    EXPECT_FALSE(canvas.IsDark(29, 42));
}

TEST(DrawFunctions, RaisedBorderLightTopLeftDarkBottomRight)
{
    // Purple is unlike the greys usual for borders, so an untouched pixel stands out. The
    // rectangle covers x 5 to 34 and y 5 to 24, and the samples lie on the middle of its four
    // edges.
    const wxColour background(128, 0, 128);
    Canvas canvas(40, 30, background);
    canvas.Draw(
        [](wxDC& dc)
        {
            dc.SetPen(*wxRED_PEN);
            DrawRaisedBorder(dc, wxRect(5, 5, 30, 20), 1);
            EXPECT_EQ(dc.GetPen().GetColour(), *wxRED);
        });
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    EXPECT_TRUE(Near(canvas.At(20, 5), light));
    EXPECT_TRUE(Near(canvas.At(5, 15), light));
    EXPECT_TRUE(Near(canvas.At(20, 24), shadow));
    EXPECT_TRUE(Near(canvas.At(34, 15), shadow));
    EXPECT_EQ(canvas.At(20, 15), background);
}

TEST(DrawFunctions, RangeIndicatorBarsAndMarks)
{
    // Inner rectangle x 2 ... 101, so bar offsets run 0 ... 99.
    const wxRect rect(0, 0, 104, 10);
    const wxColour markColour = *wxRED;
    const wxColour barColour = *wxGREEN;
    struct Case
    {
        const char* name;
        double length, start;
        bool inside;
        // A bar end is the fraction times 99, cut to a whole pixel and added to 2. For "within",
        // 0.2 gives 19.8 and so column 21, and 0.2 + 0.3 gives 49.5 and so column 51. A bar that
        // runs out of the range is clipped at 2 or 101, and the mark on that side tells the reader
        // so.
        int barFrom, barTo; // pixel columns, -1 for no bar
        bool leftMark, rightMark;
    };
    const Case cases[] = {
        {"within", 0.3, 0.2, true, 2 + 19, 2 + 49, false, false},
        {"past the right end", 0.7, 0.5, false, 2 + 49, 101, false, true},
        {"starts left", 0.5, -0.1, false, 2, 2 + 39, true, false},
        {"wholly left", 0.2, -0.5, false, -1, -1, true, false},
        {"wholly right", 0.2, 1.5, false, -1, -1, false, true},
        {"negative length", -0.2, 0.5, true, -1, -1, false, false},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(110, 12);
        bool inside = false;
        canvas.Draw(
            [&](wxDC& dc)
            {
                dc.SetBrush(wxBrush(barColour));
                dc.SetPen(*wxBLACK_PEN);
                inside = DrawRangeIndicator(markColour, c.length, c.start, rect, dc);
                EXPECT_EQ(dc.GetBrush().GetColour(), barColour) << c.name;
                EXPECT_EQ(dc.GetPen().GetColour(), *wxBLACK) << c.name;
            });
        EXPECT_EQ(inside, c.inside) << c.name;
        EXPECT_TRUE(canvas.IsDark(50, 0)) << c.name << ": outline";
        for (int x = 3; x <= 100; ++x)
        {
            const bool inBar = c.barFrom >= 0 && x >= c.barFrom && x <= c.barTo;
            EXPECT_EQ(canvas.At(x, 5), inBar ? barColour : *wxWHITE) << c.name << " at " << x;
        }
        // The marks sit in the columns just outside the inner rectangle, 1 on the left and 102 on
        // the right, so they never cover the bar.
        EXPECT_EQ(canvas.At(1, 5) == markColour, c.leftMark) << c.name;
        EXPECT_EQ(canvas.At(102, 5) == markColour, c.rightMark) << c.name;
    }

    // A width of 104 leaves 100 inner columns, so a width of 4 leaves none. The call then reports
    // the range as inside and draws no mark, although the start of -1.0 lies left of the range.
    Canvas tiny(10, 12);
    bool inside = false;
    tiny.Draw([&](wxDC& dc) { inside = DrawRangeIndicator(markColour, 2.0, -1.0, wxRect(0, 0, 4, 10), dc); });
    EXPECT_TRUE(inside);
    EXPECT_NE(tiny.At(1, 5), markColour);
}

TEST(DrawFunctions, FocusRectangleInvertsEveryOtherFramePixelAndUndoesItself)
{
    Canvas canvas(30, 20);
    // Only the left half is painted, so the frame crosses both a colour and plain white: (100,
    // 150, 200) must turn into (155, 105, 55) and white into black.
    canvas.Draw(
        [](wxDC& dc)
        {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(100, 150, 200)));
            dc.DrawRectangle(0, 0, 15, 20);
        });
    // A deep copy, so that drawing on the canvas later cannot change the picture kept for
    // comparison.
    const wxImage before = canvas.Image().Copy();
    const wxRect frame(2, 3, 20, 10);
    canvas.Draw([&](wxDC& dc) { DrawFocusRectangle(frame, dc); });
    int inverted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
        {
            const bool onFrame = frame.Contains(x, y) && (x == frame.x || y == frame.y ||
                                                          x == frame.GetRight() || y == frame.GetBottom());
            // Dots fall where x + y is even. The corners (21, 3) and (2, 12) are such dots and
            // belong to two sides each; inverting them once per side would bring back the old
            // colour and fail here.
            const bool dot = onFrame && (x + y) % 2 == 0;
            const wxColour old(before.GetRed(x, y), before.GetGreen(x, y), before.GetBlue(x, y));
            const wxColour expected =
                dot ? wxColour(255 - old.Red(), 255 - old.Green(), 255 - old.Blue()) : old;
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
            inverted += dot;
        }
    // The outline has 2 * (20 + 10) - 4 = 56 pixels, of which every other one, 28, is a dot. The
    // check guards against a loop that finds no dots at all.
    EXPECT_GT(inverted, 20);
    canvas.Draw([&](wxDC& dc) { DrawFocusRectangle(frame, dc); });
    EXPECT_TRUE(SameImage(canvas.Image(), before));
}

// The same pixels as DrawText: on no background, on the text background, with a raster operation
// that text ignores, and over several lines.
TEST(DrawFunctions, TextOnlyDrawsWhatDrawTextDraws)
{
    struct Case
    {
        const char* text;
        wxBrushStyle mode;
        wxRasterOperationMode function;
    };
    const Case cases[] = {{"12.5 rpm", wxBRUSHSTYLE_TRANSPARENT, wxCOPY},
                          {"Accel time", wxBRUSHSTYLE_SOLID, wxCOPY},
                          {"-0.001 V", wxBRUSHSTYLE_TRANSPARENT, wxXOR},
                          {"two\nlines", wxBRUSHSTYLE_SOLID, wxCOPY},
                          {"", wxBRUSHSTYLE_SOLID, wxCOPY}};
    for (const Case& c : cases)
    {
        // Wraps a text call in one fixed set of DC settings, so both canvases differ only in the
        // function that draws the text. The coloured rectangle ends at x 45, which puts longer
        // texts partly over colour and partly over the white canvas.
        const auto paint = [&c](const std::function<void(wxDC&)>& text)
        {
            return [&c, text](wxDC& dc)
            {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(wxColour(60, 120, 180)));
                dc.DrawRectangle(0, 0, 45, 40);
                dc.SetFont(*wxNORMAL_FONT);
                dc.SetTextForeground(wxColour(250, 240, 10));
                dc.SetTextBackground(wxColour(200, 30, 30));
                dc.SetBackgroundMode(c.mode);
                dc.SetLogicalFunction(c.function);
                text(dc);
                // Back to plain copying once the text is drawn, so the raster operation applies to
                // the text call alone.
                dc.SetLogicalFunction(wxCOPY);
            };
        };
        Canvas drawn(90, 40);
        drawn.Draw(paint([&c](wxDC& dc) { dc.DrawText(c.text, 3, 2); }));
        Canvas only(90, 40);
        only.Draw(paint([&c](wxDC& dc) { DrawTextOnly(dc, c.text, 3, 2); }));
        EXPECT_TRUE(SameImage(drawn.Image(), only.Image())) << c.text;
    }
}

TEST(DCState, RestoreBringsBackTheSavedLevelAndDropsLaterOnes)
{
    Canvas canvas(40, 40);
    canvas.Draw(
        [](wxDC& dc)
        {
            dc.SetPen(*wxRED_PEN);
            dc.SetBrush(*wxBLUE_BRUSH);
            dc.SetTextForeground(*wxGREEN);
            dc.SetClippingRegion(wxRect(0, 0, 20, 20));
            const wxFont font = dc.GetFont();
            // Saving returns the new level, counted from 1. Everything changed between here and
            // the restore to level 1 has to come back, including the clipping, origin and scale.
            EXPECT_EQ(SaveDCState(dc), 1);

            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(*wxYELLOW_BRUSH);
            dc.SetTextForeground(*wxCYAN);
            dc.SetLogicalFunction(wxINVERT);
            dc.SetDeviceOrigin(5, 7);
            dc.SetUserScale(2.0, 2.0);
            dc.DestroyClippingRegion();
            EXPECT_EQ(SaveDCState(dc), 2);
            dc.SetPen(*wxWHITE_PEN);
            EXPECT_EQ(SaveDCState(dc), 3);

            // A level of -1 means the latest one. It is used up by the restore, which leaves
            // levels 1 and 2.
            EXPECT_TRUE(RestoreDCState(-1, dc)); // level 3
            EXPECT_EQ(dc.GetPen().GetColour(), *wxWHITE);
            EXPECT_TRUE(RestoreDCState(1, dc)); // drops level 2 as well
            EXPECT_EQ(dc.GetPen().GetColour(), *wxRED);
            EXPECT_EQ(dc.GetBrush().GetColour(), wxBLUE_BRUSH->GetColour());
            EXPECT_EQ(dc.GetTextForeground(), *wxGREEN);
            EXPECT_EQ(dc.GetLogicalFunction(), wxCOPY);
            EXPECT_EQ(dc.GetDeviceOrigin(), wxPoint(0, 0));
            double sx = 0, sy = 0;
            dc.GetUserScale(&sx, &sy);
            EXPECT_DOUBLE_EQ(sx, 1.0);
            EXPECT_EQ(dc.GetFont(), font);
            wxRect clip;
            EXPECT_TRUE(dc.GetClippingBox(clip));
            EXPECT_EQ(clip, wxRect(0, 0, 20, 20));
            // Restoring level 1 has emptied the stack, so both a numbered restore and -1 must now
            // report failure.
            EXPECT_FALSE(RestoreDCState(1, dc));
            EXPECT_FALSE(RestoreDCState(-1, dc));

            // The restored clipping still holds for drawing.
            dc.SetPen(*wxTRANSPARENT_PEN);
            // The rectangle asks for the whole canvas, but only the restored 20 by 20 clip may
            // turn blue, so (10, 10) is filled and (30, 30) stays white.
            dc.DrawRectangle(0, 0, 40, 40);
        });
    EXPECT_EQ(canvas.At(10, 10), wxBLUE_BRUSH->GetColour());
    EXPECT_EQ(canvas.At(30, 30), *wxWHITE);
}

// The windows that paint through a buffer, squeezed by their parent's layout to no width or no
// height and drawn at once, before the toolkit has taken in the new size (the task bar's headers
// and the gauges in a pane made narrow with the main window).
TEST(PaintBuffered, AWindowLeftWithoutRoomLeavesTheToolkitsDrawingWhole)
{
    struct Case
    {
        const char* name;
        std::function<wxWindow*(wxWindow* parent)> make;
    };
    const Case cases[] = {
        {"gradient button",
         [](wxWindow* parent) { return new wxGradientButton(parent, "Cockpit", wxSize(150, 30)); }},
        {"gauge",
         [](wxWindow* parent)
         {
             PropertyMap properties;
             properties.SetDouble("start value", 0);
             properties.SetDouble("end value", 100);
             properties.SetLong("gauge style", 1);
             // The gauge is built in two steps: the constructor makes an empty object, and Create
             // gives it its properties, parent and size.
             auto* gauge = new qzx::CircularGaugeControl;
             gauge->Create(properties, parent, wxID_ANY, wxPoint(0, 0), wxSize(150, 150));
             return gauge;
         }},
    };
    for (const Case& c : cases)
        for (const wxSize& squeezed : {wxSize(0, 30), wxSize(30, 0)})
        {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(squeezed.x) + "x" +
                         std::to_string(squeezed.y));
            auto* frame = new wxFrame(nullptr, wxID_ANY, "buffered", FreshFramePosition(), wxSize(400, 300));
            wxWindow* window = c.make(new wxPanel(frame));
            const ToolkitDrawing drawing(window);
            ShowOnScreen(frame);
            // Waits until the window has been drawn once at its full size, so the squeeze hits a
            // window that is already on screen.
            ASSERT_TRUE(WaitFor([&drawing] { return drawing.Draws() > 0; }));
            window->SetSize(squeezed);
            // Refresh only marks the frame for repainting and Update carries it out at once,
            // before the event loop runs again. The count taken before shows that a drawing really
            // took place; without it, an empty failure text could simply mean that nothing was
            // painted.
            const int before = drawing.Draws();
            frame->Refresh();
            frame->Update();
            EXPECT_GT(drawing.Draws(), before);
            EXPECT_EQ(drawing.Failure(), "");
            CloseTestWindow(frame);
        }
}
