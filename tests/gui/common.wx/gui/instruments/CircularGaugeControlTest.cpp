/*
 * Paints circular gauges on a sentinel-coloured canvas and checks single pixels or summed darkness
 * against positions worked out from the dial's geometry. MakeGauge merges a test's own properties
 * over plain defaults, and Paint returns the finished canvas. Angles count from the top, negative
 * to the left, so on the default scale the value 50 points straight up. The last test compares a
 * gauge changed step by step with a newly built one, byte for byte.
 */
#include "common.wx/gui/instruments/CircularGaugeControl.h"

#include "common.wx/base/instruments/DialGeometry.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "gui/DrawingCanvas.h"
#include "gui/common.wx/gui/instruments/InstrumentFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using qzx::CircularGaugeControl;

namespace
{
// The pointer's blue appears nowhere else in a default gauge, and the sentinel marks pixels the
// gauge did not paint.
const wxColour kSentinel(255, 0, 255);
const wxColour kPointer(0, 0, 255);

class CircularGaugeTest : public InstrumentFixture
{
protected:
    // A gauge of the width, 0 ... 100 over -135 ... 135 degrees, black markers, no numbers.
    CircularGaugeControl* MakeGauge(int width, double value, PropertyMap extra = {})
    {
        PropertyMap properties;
        properties.SetDouble("start value", 0);
        properties.SetDouble("end value", 100);
        properties.SetDouble("marker increment", 1);
        properties.SetULong("scale text factor", 0);
        properties.SetDouble("value", value);
        properties.Set(SetMode::AssignOrAdd, "color marker thin", MakeColourVariant(*wxBLACK));
        properties.Set(SetMode::AssignOrAdd, "color pointer", MakeColourVariant(kPointer));
        properties.Set(SetMode::AssignOrAdd, "color value", MakeColourVariant(*wxWHITE));
        // Comes last so that a test's own entries replace the defaults above.
        properties.SetPropertiesFrom(extra, SetMode::AssignOrAdd);
        auto* gauge = new CircularGaugeControl;
        // The parent window owns the gauge and deletes it, so the tests never do.
        gauge->Create(properties, Parent(), wxID_ANY, wxPoint(0, 0), wxSize(width, width));
        return gauge;
    }

    static DrawingCanvas Paint(CircularGaugeControl* gauge)
    {
        const wxSize size = gauge->GetClientSize();
        DrawingCanvas canvas(size.x, size.y, kSentinel);
        canvas.Draw([&](wxDC& dc) { gauge->DrawOn(dc); });
        return canvas;
    }

    // The summed darkness of the row y between the columns, the width of a vertical line there.
    static double RowCoverage(const DrawingCanvas& canvas, int y, int from, int to)
    {
        // Smoothed edges are partly dark and count in part. A black line five pixels wide gives
        // about 5 even when its edges spread over more columns.
        double sum = 0;
        for (int x = from; x <= to; ++x)
            sum += DarkCoverage(canvas.At(x, y));
        return sum;
    }
    static double ColumnCoverage(const DrawingCanvas& canvas, int x, int from, int to)
    {
        double sum = 0;
        for (int y = from; y <= to; ++y)
            sum += DarkCoverage(canvas.At(x, y));
        return sum;
    }
};
} // namespace

TEST_F(CircularGaugeTest, CircularFaceLeavesTheCornersAndShowsItsBorder)
{
    PropertyMap extra;
    extra.Set(SetMode::AssignOrAdd, "color gauge border", MakeColourVariant(*wxRED));
    extra.SetLong("border width", 3);
    CircularGaugeControl* gauge = MakeGauge(200, 50, extra);
    const DrawingCanvas canvas = Paint(gauge);
    // The radius is 100. The point 20,20 lies 80 left of and 80 above the centre, a distance of
    // about 113, and so outside the circle.
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}, {20, 20}, {180, 180}})
        EXPECT_EQ(canvas.At(x, y), kSentinel) << x << "," << y;
    // The border's outer pixels may be blended with what lies next to them, hence the tolerance.
    EXPECT_TRUE(NearColour(canvas.At(100, 1), *wxRED, 60)) << canvas.At(100, 1).GetAsString();
    EXPECT_TRUE(NearColour(canvas.At(1, 100), *wxRED, 60));
    EXPECT_EQ(canvas.At(100, 100), *wxBLACK); // centre cap
    // The pointer stands upright at the value 50, so this point, 40 left of the centre, shows the
    // bare face.
    EXPECT_EQ(canvas.At(60, 100), *wxWHITE);  // face

    // The rectangular style paints the whole client area.
    extra.SetLong("gauge style", 1);
    const DrawingCanvas square = Paint(MakeGauge(200, 50, extra));
    EXPECT_TRUE(NearColour(square.At(1, 1), *wxRED, 60));
    EXPECT_EQ(square.At(20, 20), *wxWHITE);
}

TEST_F(CircularGaugeTest, PointerPixelsLieAlongItsAngle)
{
    // 25 of 0 ... 100: -67.5 degrees.
    const DrawingCanvas canvas = Paint(MakeGauge(400, 25));
    // The scale covers 270 degrees from -135 on: -135 + 25 / 100 * 270 = -67.5.
    const double theta = -67.5 * qzx::kDegreesToRadians;
    for (double d = 30; d <= 160; d += 10)
    {
        const qzx::DialPoint on = qzx::PolarToPoint(d, theta, 200, 200);
        EXPECT_TRUE(NearColour(canvas.At(on.x, on.y), kPointer, 60)) << d;
        // The same distance on the other side of the vertical axis must stay white, which catches
        // an angle with the wrong sign.
        const qzx::DialPoint mirrored = qzx::PolarToPoint(d, -theta, 200, 200);
        EXPECT_EQ(canvas.At(mirrored.x, mirrored.y), *wxWHITE) << d;
    }

    // A NaN value draws no pointer at all.
    const DrawingCanvas none = Paint(MakeGauge(400, std::numeric_limits<double>::quiet_NaN()));
    const wxImage& image = none.Image();
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_FALSE(image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) > 200)
                << x << "," << y;
}

TEST_F(CircularGaugeTest, MarkerAndPointerWidthsFollowTheRadius)
{
    struct Case
    {
        int width;
        double thick, medium, thin, pointer;
    };
    // The radii are 200 and 199, one on each side of a step in the line widths, so the smaller
    // gauge must get the thinner set.
    const Case cases[] = {{400, 5, 3, 2, 5}, {398, 3, 2, 1, 2}};
    for (const Case& c : cases)
    {
        const int r = c.width / 2;
        // The scale's middle position stands at the top: thick for 0 ... 100 (50), medium for
        // 0 ... 90 (45), thin for 0 ... 98 (49). Its marker runs from 0.9 R down by its length.
        const int markerRow = r - static_cast<int>(0.9 * r) + 2;
        for (auto [end, expected] : {std::pair{100.0, c.thick}, {90.0, c.medium}, {98.0, c.thin}})
        {
            PropertyMap extra;
            extra.SetDouble("end value", end);
            // The value is NaN because a pointer near the top could add its own darkness to the
            // marker's.
            const DrawingCanvas canvas =
                Paint(MakeGauge(c.width, std::numeric_limits<double>::quiet_NaN(), extra));
            // Eleven columns hold the widest marker with room to spare, but not its neighbours.
            // Those are at least 2.7 degrees away, about 8 pixels at this height.
            EXPECT_NEAR(RowCoverage(canvas, markerRow, r - 5, r + 5), expected, 0.6)
                << c.width << " end " << end;
        }
        // The pointer at 90 degrees is horizontal: its width is the darkness of a column.
        PropertyMap extra;
        // With this scale the end value 100 lies at 90 degrees. The pointer is made black because
        // the coverage measures darkness, which blue would not give in full.
        extra.SetDouble("start angle", -90);
        extra.SetDouble("end angle", 90);
        extra.Set(SetMode::AssignOrAdd, "color pointer", MakeColourVariant(*wxBLACK));
        const DrawingCanvas canvas = Paint(MakeGauge(c.width, 100, extra));
        // A horizontal line can fill whole pixel rows, so the tolerance is much tighter than for
        // the markers.
        EXPECT_NEAR(ColumnCoverage(canvas, r + 100, r - 10, r + 10), c.pointer, 0.05) << c.width;
        // The upper end of the measured column is white, so the strip reaches past the pointer on
        // that side.
        EXPECT_EQ(canvas.At(r + 100, r - 10), *wxWHITE);
    }
}

TEST_F(CircularGaugeTest, EmptyScaleShowsFaceAndLabelOnly)
{
    PropertyMap extra;
    // Start and end are both 0, so the value 50 has no angle and dividing by the scale's length
    // must be avoided.
    extra.SetDouble("end value", 0);
    extra.SetString("label", "Motor speed");
    extra.Set(SetMode::AssignOrAdd, "color label", MakeColourVariant(*wxBLACK));
    const DrawingCanvas canvas = Paint(MakeGauge(200, 50, extra));
    // No centre cap, no pointer; the label's two lines around the centre.
    EXPECT_EQ(canvas.At(100, 150), *wxWHITE);
    // The font decides which pixels the glyphs cover, so dark pixels are counted in a block around
    // the centre instead of being checked one by one.
    int dark = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 40; x < 160; ++x)
            dark += canvas.IsDark(x, y);
    EXPECT_GT(dark, 20);
    // A value of 50 would point straight up on the usual scale. This point, 60 above the centre
    // and clear of the block searched for the label, is where such a pointer would show.
    const qzx::DialPoint pointerTip = qzx::PolarToPoint(60, 0, 100, 100);
    EXPECT_EQ(canvas.At(pointerTip.x, pointerTip.y), *wxWHITE);
}

TEST_F(CircularGaugeTest, RepaintAfterEachChangeMatchesAFreshGauge)
{
    PropertyMap extra;
    extra.SetString("label", "Motor speed");
    extra.SetULong("scale text factor", 10);
    CircularGaugeControl* gauge = MakeGauge(200, 20, extra);
    // Paints once before the first change, so that anything the gauge keeps from a painting is
    // there to become outdated.
    Paint(gauge);
    // Reads the gauge's state at the time of the call, so the copy includes the changes made so
    // far. Font and size are handed over separately from the properties.
    const auto fresh = [&]
    {
        auto* other = new CircularGaugeControl;
        other->Create(gauge->GetProperties(), Parent(), wxID_ANY, wxPoint(0, 0), gauge->GetSize());
        other->SetFont(gauge->GetFont());
        return other;
    };
    // The changes add up in this order: the comparison after the scale change, for instance, still
    // has the new label and the yellow background.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"value", [&] { gauge->SetValue(70); }},
        {"display value", [&] { gauge->SetDisplayValue(65.5); }},
        {"label",
         [&]
         {
             PropertyMap properties = gauge->GetProperties();
             properties.SetString("label", "Torque");
             gauge->SetProperties(properties);
         }},
        {"colour",
         [&]
         {
             PropertyMap properties = gauge->GetProperties();
             properties.Set(SetMode::AssignOrAdd, "color gauge background", MakeColourVariant(*wxYELLOW));
             gauge->SetProperties(properties);
         }},
        {"scale",
         [&]
         {
             PropertyMap properties = gauge->GetProperties();
             properties.SetDouble("end value", 400);
             gauge->SetProperties(properties);
         }},
        {"size", [&] { gauge->SetSize(160, 160); }},
        {"font", [&] { gauge->SetFont(gauge->GetFont().Bold()); }},
    };
    for (const auto& [name, change] : changes)
    {
        change();
        // wxImage counts references to its pixel data, so this copy stays valid after the
        // temporary canvas is gone.
        const wxImage shown = Paint(gauge).Image();
        const wxImage expected = Paint(fresh()).Image();
        // Must hold before memcmp, which would otherwise read past the end of the smaller image.
        ASSERT_EQ(shown.GetSize(), expected.GetSize()) << name;
        // wxImage keeps three bytes per pixel, so a 200 by 200 image has 120000 bytes to compare.
        const size_t bytes =
            static_cast<size_t>(shown.GetWidth()) * static_cast<size_t>(shown.GetHeight()) * 3;
        EXPECT_EQ(std::memcmp(shown.GetData(), expected.GetData(), bytes), 0) << name;
    }
}
