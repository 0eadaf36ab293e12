/*
 * Exercises the oscilloscope diagram panel by drawing it into bitmaps and inspecting the result. A
 * test fills the fixture's shared display and raw recording, makes a panel on them, draws it, and
 * then compares layout rectangles, counts pixels that exactly match a channel colour, or compares
 * whole images. Drawing comes before reading the layout or the converted points, because both
 * belong to the size last drawn. A few tests instead go through the window system, for the copy
 * command, real paints and update ticks.
 */
#include "scope/OscilloscopeDiagramPanel.h"

#include "common.wx/gui/windows/ColourConvert.h"
#include "gui/DialogDriver.h"
#include "gui/DrawingCanvas.h"
#include "gui/ToolkitDrawing.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "support/ScopeTestRecording.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/panel.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <set>

namespace
{
// Slots count from zero while the texts on the panel count from one, so slot 0 is Channel 1.
wxColour Colour(int slot)
{
    return ToWxColour(scopetest::kColours[slot]);
}

// Matches all three components exactly, so a pixel blended with its neighbours by antialiasing
// does not count.
bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

// Pixels of the colour inside the rectangle.
int CountColour(const wxImage& image, const wxRect& rect, const wxColour& colour)
{
    int count = 0;
    // The rectangle is clipped to the image, so callers may pass one that sticks out. GetBottom()
    // and GetRight() are inclusive, hence <=: a rectangle at y 23 with height 228 covers rows 23
    // to 250.
    for (int y = std::max(rect.y, 0); y <= rect.GetBottom() && y < image.GetHeight(); ++y)
        for (int x = std::max(rect.x, 0); x <= rect.GetRight() && x < image.GetWidth(); ++x)
            count += IsColour(image, x, y, colour);
    return count;
}

// Owns the data and the windows around the panel under test. Panels hold pointers to display and
// document, and TearDown closes the frame while these members still exist.
class OscilloscopeDiagramPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "diagram", FreshFramePosition(), wxSize(900, 700));
        // A holder, so that the frame does not stretch the panel over its client area.
        holder = new wxPanel(frame);
        frame->Show();
    }
    void TearDown() override { CloseTestWindow(frame); }

    OscilloscopeDiagramPanel* MakePanel(int width, int height)
    {
        // The holder is the parent and so owns the panel; tests need not delete it. A second panel
        // made in the same test shares the same display and document.
        auto* panel = new OscilloscopeDiagramPanel(&display, &document, holder, "OscilloscopeDiagramPanel");
        // With the timer stopped, no tick can come between the steps of a test. The test that is
        // about ticks calls OnUpdateTick() itself.
        panel->GetUpdateTimer().Stop();
        panel->SetSize(width, height);
        panel->Show();
        return panel;
    }

    // The panel drawn into a bitmap of its client size.
    static wxImage Drawn(OscilloscopeDiagramPanel* panel)
    {
        const wxSize size = panel->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        // Calls the drawing code directly, without waiting for a paint event. It also brings the
        // layout up to date for the current size, which is why some tests call Drawn() and drop
        // the image.
        panel->Draw(dc);
        // The bitmap has to be released from the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    ItemTestDocument document;
    qz::ScopeRawData raw{4, 65536, true};
    // Built on raw, so it must stay declared after it: members are initialised in the order of
    // declaration.
    ScopeDisplayData display{raw};
    wxFrame* frame = nullptr;
    wxPanel* holder = nullptr;
};
} // namespace

TEST_F(OscilloscopeDiagramPanelTest, LaysOutTheNineAreasAroundThePlot)
{
    // No channel in use: 12 x 12 text extents and no legend block.
    scopetest::SetUpChannels(display, raw, 0);
    OscilloscopeDiagramPanel* panel = MakePanel(400, 300);
    Drawn(panel);
    const OscilloscopeDiagramPanel::DiagramLayout& l = panel->GetLayout();
    // 400 x 300 less 10 around: (10, 10, 380, 280). Range strip 13 off the top, zero strip 14 off the
    // left: (24, 23, 366, 267). 5 + comment 12 off the bottom, 5 more, value column 12 off the right,
    // 5 more, time strip 12 off the bottom, 5 off the right and the bottom.
    EXPECT_EQ(l.plot, wxRect(24, 23, 344, 228));
    EXPECT_EQ(l.timeStrip, wxRect(24, 256, 349, 12));
    EXPECT_EQ(l.commentLine, wxRect(24, 273, 344, 12));
    EXPECT_EQ(l.valueColumn, wxRect(378, 23, 12, 228));
    EXPECT_EQ(l.zeroStrip, wxRect(10, 23, 14, 228));
    // A quarter of the plot width, 344 / 4 = 86, stays free on either side, so the bar is 172 wide
    // and centred over the plot.
    EXPECT_EQ(l.rangeBar, wxRect(24 + 86, 10, 344 - 172, 8));
    EXPECT_EQ(panel->GetMinSize(), wxSize(250, 250));
}

TEST_F(OscilloscopeDiagramPanelTest, LegendCellsWrapIntoRowsAndThePlotShrinks)
{
    scopetest::SetUpChannels(display, raw, 4);
    OscilloscopeDiagramPanel* panel = MakePanel(260, 400);
    Drawn(panel);
    const OscilloscopeDiagramPanel::DiagramLayout& l = panel->GetLayout();
    wxMemoryDC measure;
    measure.SetFont(*wxSWISS_FONT);
    // Measured at run time because the text extent depends on the platform's font; the expected
    // positions below are built from it rather than from fixed numbers.
    const wxSize legend = measure.GetTextExtent("Channel 1: 1 V/div");
    const int available = 260 - 20 - 14;
    // A row of n cells needs n widths but only n - 1 gaps of 10, so one gap is added to the
    // available width before dividing. With a legend 105 wide, (226 + 10) / (105 + 10) gives 2
    // columns.
    const int columns = std::max(1, (available + 10) / (std::max(legend.x, 12) + 10));
    ASSERT_LT(columns, 4) << "the test needs a legend that does not fit in one row";
    // The row index of the last cell, 3, plus one: 2 columns give 2 rows, 1 column gives 4.
    const int rows = 3 / columns + 1;
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_EQ(l.legendCells[j].x, 24 + (j % columns) * (legend.x + 10)) << j;
        EXPECT_EQ(l.legendCells[j].y, l.legendCells[0].y + (j / columns) * (legend.y + 5)) << j;
    }
    // The block is cut off the bottom of what remains after the strips: 400 - 10 less its height.
    EXPECT_EQ(l.legendCells[0].y, 390 - (rows * (legend.y + 5) - 5));
    // GetBottom() is the last row inside the rectangle, so a gap of 5 puts it 6 above the top of
    // the legend.
    EXPECT_EQ(l.commentLine.GetBottom(), l.legendCells[0].y - 5 - 1);
}

TEST_F(OscilloscopeDiagramPanelTest, ZeroMarkersOnlyForLevelsInsideTheStrip)
{
    scopetest::SetUpChannels(display, raw, 2);
    display.SetYOffset(7.0, 1); // channel 2's zero level lies above the plot
    // Channel 2's values run 7 divisions below its zero level, in view.
    scopetest::AddSamples(raw, 50, 0.02, 2, [](int n, int slot) { return std::sin(n * 0.2) - 7.0 * slot; });
    OscilloscopeDiagramPanel* panel = MakePanel(400, 300);
    const wxImage image = Drawn(panel);
    const wxRect strip = panel->GetLayout().zeroStrip;
    // Channel 1 keeps its zero level in view and serves as the counterpart: its marker shows that
    // the strip is drawn at all, so the zero count for channel 2 means something.
    EXPECT_GT(CountColour(image, strip, Colour(0)), 10);
    EXPECT_EQ(CountColour(image, strip, Colour(1)), 0);
    EXPECT_GT(CountColour(image, panel->GetLayout().plot, Colour(1)), 0) << "its trace is still drawn";
}

TEST_F(OscilloscopeDiagramPanelTest, AHiddenChannelKeepsItsRowsFree)
{
    scopetest::SetUpChannels(display, raw, 2);
    // Channel 2 is constant.
    scopetest::AddSamples(raw, 50, 0.02, 2, [](int n, int slot) { return slot ? 2.0 : std::sin(n * 0.2); });
    display.SetShown(true, 1);
    display.SetShown(false, 0);
    OscilloscopeDiagramPanel* panel = MakePanel(400, 300);
    const wxImage image = Drawn(panel);
    const OscilloscopeDiagramPanel::DiagramLayout& l = panel->GetLayout();
    const int line = panel->GetLineHeight();
    const wxRect column = l.valueColumn;
    // Channel 2 keeps the second row at the top and the last at the bottom; channel 1 draws nothing.
    EXPECT_GT(CountColour(image, wxRect(column.x, column.y + line - 3, column.width, line), Colour(1)), 0);
    EXPECT_GT(
        CountColour(image, wxRect(column.x, column.GetBottom() - line + 2, column.width, line), Colour(1)),
        0);
    // Searches the whole image, so a leftover trace, zero marker, value or legend of the hidden
    // channel would all be caught.
    EXPECT_EQ(CountColour(image, wxRect(0, 0, image.GetWidth(), image.GetHeight()), Colour(0)), 0);
    // The first row at the top and the first legend cell stay empty instead of being taken over by
    // channel 2.
    EXPECT_EQ(CountColour(image, wxRect(column.x, column.y - 3, column.width, line), Colour(1)), 0);
    EXPECT_EQ(CountColour(image, l.legendCells[0], Colour(1)), 0);
    EXPECT_GT(CountColour(image, l.legendCells[1], Colour(1)), 0);
}

TEST_F(OscilloscopeDiagramPanelTest, BelowTwoHundredPixelsOnlyTheBackground)
{
    scopetest::SetUpChannels(display, raw, 1);
    scopetest::AddSamples(raw, 50, 0.02, 1, [](int n, int) { return std::sin(n * 0.2); });
    // Each size falls short of 200 in one direction only, so either one alone must suppress the
    // diagram.
    for (const wxSize& size : {wxSize(199, 300), wxSize(300, 199)})
    {
        OscilloscopeDiagramPanel* panel = MakePanel(size.x, size.y);
        const wxImage image = Drawn(panel);
        // Leaves out the one-pixel frame; every remaining pixel must be white, which for 199 x 300
        // is 197 * 298 = 58706.
        const wxRect inside(1, 1, size.x - 2, size.y - 2);
        EXPECT_EQ(CountColour(image, inside, *wxWHITE), inside.width * inside.height);
        EXPECT_LT(image.GetRed(0, 0), 128) << "the frame";
        panel->Destroy();
    }
}

TEST_F(OscilloscopeDiagramPanelTest, ReducedTracesLightTheRowsOfTheFullPolyLine)
{
    scopetest::SetUpChannels(display, raw, 1);
    display.SetTimePerDiv(40.0); // 20,000 samples of 20 ms over about half the plot
    display.SetPerDiv(0.5, 0);
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, give the same walk on every
    // run.
    uint32_t state = 43;
    double walk = 0.0;
    scopetest::AddSamples(raw, 20000, 0.02, 1,
                          [&](int n, int)
                          {
                              state = state * 1103515245u + 12345u;
                              // Each step lies between -100 and 100 times 0.0004, so at most 0.04
                              // up or down.
                              walk += (int((state >> 16) % 201) - 100) * 0.0004;
                              // Every 3000th sample is a spike one sample wide, seven in all from
                              // n = 0 to 18000. A reduction that merely skipped samples would lose
                              // them. The walk itself goes on underneath.
                              return n % 3000 == 0 ? 3.0 : walk;
                          });
    OscilloscopeDiagramPanel* panel = MakePanel(640, 480);
    const wxImage reduced = Drawn(panel);
    const wxRect plot = panel->GetLayout().plot;

    // The whole poly-line of the same points, the same pen, clip and antialiasing, over the diagram
    // without traces.
    display.SetShown(false, 0);
    const wxSize size = panel->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner scope ends the DC before the bitmap is converted to an image.
        wxMemoryDC dc(bitmap);
        panel->Draw(dc);
        dc.SetClippingRegion(plot);
        if (wxGraphicsContext* context = dc.GetGraphicsContext())
            context->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.SetPen(wxPen(Colour(0), 1, wxPENSTYLE_SOLID));
        std::vector<wxPoint> points;
        const ScopePoint* row = display.GetPointRow(0);
        for (uint64_t i = 0; i < display.GetConvertedCount(); ++i)
            points.emplace_back(row[i].x, row[i].y);
        ASSERT_EQ(points.size(), 20000u);
        // The converted points are relative to the plot's top left corner, so its position is
        // passed as the offset.
        dc.DrawLines(int(points.size()), points.data(), plot.x, plot.y);
    }
    const wxImage full = bitmap.ConvertToImage();
    int lit = 0;
    for (int x = plot.x; x <= plot.GetRight(); ++x)
    {
        // Compared column by column as sets of rows; std::set keeps them sorted, as
        // std::set_difference requires.
        std::set<int> fullRows, reducedRows;
        for (int y = plot.y; y <= plot.GetBottom(); ++y)
        {
            if (IsColour(full, x, y, Colour(0)))
                fullRows.insert(y);
            if (IsColour(reduced, x, y, Colour(0)))
                reducedRows.insert(y);
        }
        lit += int(fullRows.size());
        std::vector<int> onlyFull, onlyReduced;
        std::set_difference(fullRows.begin(), fullRows.end(), reducedRows.begin(), reducedRows.end(),
                            std::back_inserter(onlyFull));
        std::set_difference(reducedRows.begin(), reducedRows.end(), fullRows.begin(), fullRows.end(),
                            std::back_inserter(onlyReduced));
        EXPECT_TRUE(onlyFull.empty() && onlyReduced.empty())
            << "column " << x << ": " << onlyFull.size() << " rows only in the full line (first "
            << (onlyFull.empty() ? -1 : onlyFull[0]) << "), " << onlyReduced.size()
            << " only in the reduced (" << (onlyReduced.empty() ? -1 : onlyReduced[0]) << ")";
    }
    // Two empty plots would agree in every column, so enough lit pixels are demanded as well.
    EXPECT_GT(lit, plot.width / 2);
    SaveShot(reduced, "OscilloscopeDiagramReduced.png");
    SaveShot(full, "OscilloscopeDiagramFull.png");
}

TEST_F(OscilloscopeDiagramPanelTest, CopyPutsABitmapOfTheClientSizeOnTheClipboard)
{
    scopetest::SetUpChannels(display, raw, 1);
    OscilloscopeDiagramPanel* panel = MakePanel(320, 240);
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    frame->ProcessWindowEvent(copy); // bound on the top-level window
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject data;
    const bool got = wxTheClipboard->GetData(data);
    // Closed before the assertion, which leaves the function when it fails and would otherwise
    // keep the clipboard open.
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    EXPECT_EQ(data.GetBitmap().GetSize(), panel->GetClientSize());
}

TEST_F(OscilloscopeDiagramPanelTest, RendersTheDiagramThatCopyDragAndExportHandOn)
{
    scopetest::SetUpChannels(display, raw, 3);
    display.SetXOffset(1.0);
    // The offsets move channel 1 up and channel 2 down, which spreads the traces so that each
    // colour can be found.
    display.SetYOffset(2.0, 0);
    display.SetYOffset(-2.0, 1);
    scopetest::AddSamples(raw, 40, 0.02, 3,
                          [](int n, int slot)
                          { return slot == 2 ? (n / 10) % 2 : std::sin(n * 0.15 + slot); });
    display.SetComment("Commissioning run");
    OscilloscopeDiagramPanel* panel = MakePanel(600, 420);
    auto tracesShown = [&](const wxImage& image)
    {
        // Reads the layout when called, that is after Render(), since no Drawn() comes before it
        // here.
        for (int slot = 0; slot < 3; ++slot)
            if (CountColour(image, panel->GetLayout().plot, Colour(slot)) == 0)
                return false;
        return true;
    };
    // The picture that copy, drag and export hand on.
    const wxImage shot = panel->Render().ConvertToImage();
    EXPECT_EQ(shot.GetSize(), wxSize(600, 420));
    ASSERT_TRUE(SaveShot(shot, "OscilloscopeDiagramPanel.png"));
    EXPECT_TRUE(tracesShown(shot));
}

TEST_F(OscilloscopeDiagramPanelTest, AResizedPanelDrawsWhatAFreshPanelOfItsSizeDraws)
{
    scopetest::SetUpChannels(display, raw, 2);
    scopetest::AddSamples(raw, 60, 0.02, 2, [](int n, int slot) { return std::sin(n * 0.1 + slot); });
    const auto same = [](const wxImage& a, const wxImage& b)
    {
        // The sizes are compared first, because std::equal reads as many bytes from b as a has:
        // three for each pixel.
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
    };
    OscilloscopeDiagramPanel* panel = MakePanel(420, 300);
    const wxImage first = Drawn(panel);
    EXPECT_TRUE(same(first, Drawn(panel)));
    panel->SetSize(560, 380);
    const wxImage resized = Drawn(panel);
    OscilloscopeDiagramPanel* fresh = MakePanel(560, 380);
    EXPECT_TRUE(same(resized, Drawn(fresh)));
    // The grid spans the new plot: its frame lines lie on the plot's edges.
    const wxRect plot = panel->GetLayout().plot;
    const wxColour grid = *wxLIGHT_GREY;
    // More than three quarters of the edge must be grid colour; the rest may be covered by
    // something else.
    EXPECT_GT(CountColour(resized, wxRect(plot.GetRight(), plot.y, 1, plot.height), grid),
              plot.height * 3 / 4);
    EXPECT_GT(CountColour(resized, wxRect(plot.x, plot.GetBottom(), plot.width, 1), grid),
              plot.width * 3 / 4);
    // Both panels draw from the one display, whose points are converted to plot pixels. Going back
    // to the first size must therefore convert them again, and leave nothing of the larger diagram
    // behind.
    panel->SetSize(420, 300);
    EXPECT_TRUE(same(first, Drawn(panel)));
}

TEST_F(OscilloscopeDiagramPanelTest, APaintWithoutRoomLeavesTheWindowsDrawingWhole)
{
    scopetest::SetUpChannels(display, raw, 2);
    OscilloscopeDiagramPanel* panel = MakePanel(420, 300);
    const ToolkitDrawing drawing(panel);
    // Waits for a first normal paint, so that the window has been drawn with room before it loses
    // it.
    ASSERT_TRUE(WaitFor([&drawing] { return drawing.Draws() > 0; }));
    // The main window at its smallest lays its centre out to no width and has it drawn at once,
    // before the toolkit has taken in the new size.
    panel->SetSize(0, 300);
    const int before = drawing.Draws();
    frame->Refresh();
    // Update() paints at once instead of leaving it to the event loop, so the count can be read on
    // the next line.
    frame->Update();
    EXPECT_GT(drawing.Draws(), before);
    EXPECT_EQ(drawing.Failure(), "");
}

TEST_F(OscilloscopeDiagramPanelTest, ATimerTickAsksForAPaintThatRecordsTheChangeItShows)
{
    scopetest::SetUpChannels(display, raw, 1);
    scopetest::AddSamples(raw, 50, 0.02, 1, [](int n, int) { return std::sin(n * 0.2); });
    OscilloscopeDiagramPanel* panel = MakePanel(400, 300);
    ShowOnScreen(frame);
    // Runs the event loop until the requested paint has been done, for at most ten seconds.
    auto painted = [&]
    {
        return testsupport::WaitUntil([&] { return !panel->GetRepaintRule().IsRepaintPending(); },
                                      std::chrono::seconds(10), [] { wxTheApp->Yield(true); });
    };
    panel->OnUpdateTick();
    ASSERT_TRUE(painted());
    const uint32_t shown = panel->GetRepaintRule().GetRecordedCount();
    // The paint must record the count the display reports now, or the next tick would see a change
    // where there is none. The check against zero rules out that both merely kept a starting
    // value.
    EXPECT_EQ(shown, display.Update());
    EXPECT_NE(shown, 0u);

    // Nothing changed and nothing recording: no repaint asked for.
    panel->OnUpdateTick();
    EXPECT_FALSE(panel->GetRepaintRule().IsRepaintPending());
    display.SetComment("changed");
    panel->OnUpdateTick();
    EXPECT_TRUE(panel->GetRepaintRule().IsRepaintPending());
    ASSERT_TRUE(painted());
    EXPECT_GT(panel->GetRepaintRule().GetRecordedCount(), shown);
}

TEST_F(OscilloscopeDiagramPanelTest, TheTooltipReadsOutTheSampleUnderTheMouse)
{
    scopetest::SetUpChannels(display, raw, 2);
    display.SetShown(false, 1);
    // Sample 10 of channel 1 is 10 * 0.01 = 0.10 V at 10 * 0.02 = 0.20 s. Channel 2 is hidden, yet
    // its value is still listed.
    scopetest::AddSamples(raw, 50, 0.02, 2, [](int n, int slot) { return slot ? -1.0 : n * 0.01; });
    OscilloscopeDiagramPanel* panel = MakePanel(400, 300);
    Drawn(panel);
    const wxRect plot = panel->GetLayout().plot;
    const ScopePoint* row = display.GetPointRow(0);
    // The sample's x is relative to the plot, so the plot's left edge is added to get a position
    // in the panel.
    panel->UpdateToolTip(wxPoint(plot.x + row[10].x, plot.y + 5));
    EXPECT_EQ(panel->GetToolTipText(), "Time = 0.20 s\nChannel 1 = 0.10 V\nChannel 2 = -1.00 V");
    // Outside the plot and off the samples: removed.
    panel->UpdateToolTip(wxPoint(plot.GetRight() + 3, plot.y + 5));
    EXPECT_EQ(panel->GetToolTip(), nullptr);
}
