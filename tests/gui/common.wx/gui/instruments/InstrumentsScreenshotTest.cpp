/*
 * Builds one panel with two meters, a bar graph, four LEDs and an XY graph, shows it on the screen
 * and grabs it as an image. The picture is saved for people to look at, and the pixels are then
 * counted, since exact drawing is left to the tests of the single instruments. The meters move
 * towards their values over time, so the grab has to come after the frame is visible and the
 * meters have had time to settle.
 */
#include "common.wx/gui/windows/ColourConvert.h"
#include "common.wx/gui/instruments/BarGraphControl.h"
#include "common.wx/gui/instruments/CircularMeter.h"
#include "common.wx/gui/instruments/XYGraphControl.h"
#include "common.wx/gui/instruments/awxLed.h"
#include "gui/DrawingCanvas.h"
#include "gui/WindowShot.h"
#include "gui/common.wx/gui/instruments/InstrumentFixture.h"
#include "support/TestEnvironment.h"

#include <wx/image.h>

#include <cmath>

namespace
{
// A pixel counts once however many of its channels differ, because the joined comparisons add 0 or
// 1. The match is exact, so even a faint antialiased edge counts as drawn.
int CountDifferent(const wxImage& image, const wxRect& area, const wxColour& background)
{
    int count = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            count += image.GetRed(x, y) != background.Red() || image.GetGreen(x, y) != background.Green() ||
                     image.GetBlue(x, y) != background.Blue();
    return count;
}
} // namespace

TEST_F(InstrumentFixture, InstrumentsOnScreen)
{
    const wxColour panelColour(230, 230, 220);
    Parent()->SetBackgroundColour(panelColour);

    PropertyMap meterProperties;
    meterProperties.SetDouble("limit_lo", -80);
    meterProperties.SetDouble("limit_hi", 120);
    meterProperties.SetString("unit", "rpm");
    meterProperties.SetString("label", "Motor speed");
    meterProperties.SetLong("prec", 1);
    meterProperties.Set(SetMode::AssignOrAdd, "color pointer", MakeColourVariant(wxColour(200, 0, 0)));
    meterProperties.Set(SetMode::AssignOrAdd, "color label", MakeColourVariant(*wxBLACK));
    meterProperties.Set(SetMode::AssignOrAdd, "color value", MakeColourVariant(wxColour(0, 0, 160)));
    auto* circular = new qzx::CircularMeter(meterProperties, Parent(), wxPoint(10, 10), wxSize(260, 260));
    circular->SetValue(75);
    // The same map serves the second meter, so precision and the three colours carry over and just
    // the keys set here change.
    meterProperties.SetLong("gauge style", 1);
    meterProperties.SetDouble("limit_lo", 0);
    meterProperties.SetDouble("limit_hi", 230);
    meterProperties.SetString("label", "DC link");
    meterProperties.SetString("unit", "V");
    meterProperties.SetBool("show extra unit", true);
    auto* rectangular = new qzx::CircularMeter(meterProperties, Parent(), wxPoint(290, 10), wxSize(200, 200));
    rectangular->SetValue(180);

    auto* bar = new qzx::BarGraphControl(Parent(), "62 %", wxPoint(510, 10), wxSize(80, 220));
    bar->SetBackgroundColour(*wxWHITE);
    bar->SetRange(10000, false);
    bar->SetValue(6200, false);

    const int colours[] = {1, 2, 3};
    // The lamps stand at y = 20, 50 and 80 and the unlit one below at 110, so the column ends at
    // 130. That is the area (610, 20, 20, 110) checked further down.
    for (int i = 0; i < 3; ++i)
    {
        auto* led = new awxLed(Parent(), wxPoint(610, 20 + 30 * i), wxSize(20, 20));
        led->SetColour(colours[i]);
        led->SetState(1);
    }
    auto* off = new awxLed(Parent(), wxPoint(610, 110), wxSize(20, 20));
    off->SetState(0);

    auto* graph = new qzx::XYGraphControl(Parent(), "xy", wxPoint(10, 290), wxSize(600, 300));
    graph->SetBackgroundColour(*wxWHITE);
    // This must precede AddPoint, because setting the buffer size empties the buffers. The 200
    // places hold exactly the 200 points of each curve.
    graph->SetBufferSize(200);
    const wxColour curveColours[] = {*wxRED, *wxBLUE, wxColour(0, 140, 0), wxColour(160, 0, 160)};
    for (unsigned c = 0; c < 4; ++c)
    {
        graph->SetCurveColour(c, curveColours[c]);
        graph->SetCurveWidth(c, c == 0 ? 2 : 1);
        // The amplitudes are 1.0, 0.8, 0.6 and 0.4, so the curves stay inside -1.2 ... 1.2, and x
        // runs over the full range 0 ... 199.
        graph->SetRange(c, 0, -1.2, 199, 1.2);
        for (int i = 0; i < 200; ++i)
            graph->AddPoint(c, i, std::sin(i / 20.0 + c) * (1.0 - 0.2 * c));
    }

    Frame()->Show();
    Frame()->Raise();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Frame()->IsShownOnScreen(); }, std::chrono::seconds(5),
                                       [] { wxTheApp->Yield(); }));
    // Let the meters settle on their values.
    testsupport::WaitUntil([&] { return !circular->IsMoving() && !rectangular->IsMoving(); },
                           std::chrono::seconds(10), [] { wxTheApp->Yield(); });
    // The wait for the meters is not asserted: if one still moves after ten seconds, the picture
    // is taken as it is.
    const wxImage shot = GrabWindow(Parent());
    EXPECT_TRUE(SaveShot(shot, "Instruments.png"));

    // Every instrument drew something of its own.
    for (const wxRect& area : {wxRect(10, 10, 260, 260), wxRect(290, 10, 200, 200), wxRect(510, 10, 80, 220),
                               wxRect(610, 20, 20, 110), wxRect(10, 290, 600, 300)})
        EXPECT_GT(CountDifferent(shot, area, panelColour), area.width * area.height / 50)
            << area.x << "," << area.y;
    // Outside the circular dial the panel shows through.
    EXPECT_EQ(wxColour(shot.GetRed(12, 12), shot.GetGreen(12, 12), shot.GetBlue(12, 12)), panelColour);
}
