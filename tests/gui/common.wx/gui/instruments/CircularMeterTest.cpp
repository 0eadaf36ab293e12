/*
 * Checks how a meter derives its scale from its limits and how its pointer moves towards a new
 * value. SetValue updates the shown number at once, while the pointer follows in steps driven by a
 * timer. Most tests deliver the timer's ticks by hand through Tick, which makes the steps exact,
 * and the last one lets the real timer run.
 */
#include "common.wx/gui/instruments/CircularMeter.h"

#include "gui/common.wx/gui/instruments/InstrumentFixture.h"

#include "support/TestEnvironment.h"

#include <wx/timer.h>

#include <cmath>
#include <limits>

using qzx::CircularMeter;

namespace
{
class CircularMeterTest : public InstrumentFixture
{
protected:
    // The meter belongs to the parent window, which deletes it.
    CircularMeter* MakeMeter(double lo, double hi, const wxSize& size = wxSize(200, 200))
    {
        PropertyMap properties;
        properties.SetDouble("limit_lo", lo);
        properties.SetDouble("limit_hi", hi);
        properties.SetString("unit", "rpm");
        return new CircularMeter(properties, Parent(), wxPoint(0, 0), size);
    }

    // One tick of the smoothing timer, delivered as the timer would.
    static void Tick(CircularMeter* meter)
    {
        wxTimer timer(meter, CircularMeter::kTimerId); // never started: only the event's source
        wxTimerEvent event(timer);
        // The event is handled before ProcessEvent returns, so the new pointer position can be
        // read right after a tick.
        meter->GetEventHandler()->ProcessEvent(event);
    }
};
} // namespace

TEST_F(CircularMeterTest, ScalesItselfFromTheLimits)
{
    CircularMeter* meter = MakeMeter(-80, 120);
    const PropertyMap& p = meter->GetProperties();
    // The limits lie on both sides of zero and the scale becomes symmetrical: the larger distance,
    // 120, is used for both ends.
    EXPECT_DOUBLE_EQ(p.GetAsDouble("start value", 0), -120);
    EXPECT_DOUBLE_EQ(p.GetAsDouble("end value", 0), 120);
    EXPECT_GT(p.GetAsDouble("marker increment", 0), 0);
    EXPECT_TRUE(p.Has("scale text factor"));
    EXPECT_TRUE(p.Has("scale text precision"));
    EXPECT_EQ(meter->GetName(), "CircularMeter");

    // New properties are scaled too and keep the shown value.
    meter->SetValue(12);
    PropertyMap next;
    next.SetDouble("limit_lo", 0);
    next.SetDouble("limit_hi", 230);
    next.SetDouble("marker increment", 99); // always replaced
    meter->SetProperties(next);
    // The upper limit 230 is rounded up to an end of 250.
    EXPECT_DOUBLE_EQ(meter->GetProperties().GetAsDouble("end value", 0), 250);
    EXPECT_NE(meter->GetProperties().GetAsDouble("marker increment", 0), 99);
    EXPECT_DOUBLE_EQ(meter->GetProperties().GetAsDouble("display value", 0), 12);
    EXPECT_TRUE(meter->GetProperties().Has("value"));

    // A size event scales again: a flatter meter gets coarser markers.
    const double before = meter->GetProperties().GetAsDouble("marker increment", 0);
    meter->SetSize(wxSize(200, 20));
    // Sent by hand so that the check does not depend on when the platform delivers its own size
    // event.
    wxSizeEvent event(meter->GetSize(), meter->GetId());
    event.SetEventObject(meter);
    meter->GetEventHandler()->ProcessEvent(event);
    EXPECT_GT(meter->GetProperties().GetAsDouble("marker increment", 0), before);
}

TEST_F(CircularMeterTest, PointerGlidesWhileTheNumberJumps)
{
    CircularMeter* meter = MakeMeter(0, 100);
    meter->SetValue(50);
    EXPECT_DOUBLE_EQ(meter->GetProperties().GetAsDouble("display value", 0), 50);
    // The numbers fit steps of 0.4 of the remaining way: 0.4 * 50 = 20, and after the next tick 20
    // + 0.4 * 30 = 32.
    EXPECT_DOUBLE_EQ(meter->GetPointerValue(), 20);
    EXPECT_DOUBLE_EQ(meter->GetProperties().GetAsDouble("value", 0), 20);
    EXPECT_TRUE(meter->IsMoving());
    Tick(meter);
    EXPECT_DOUBLE_EQ(meter->GetPointerValue(), 32);
    // A new value while moving only changes the target.
    meter->SetValue(50);
    EXPECT_DOUBLE_EQ(meter->GetPointerValue(), 32);
    int ticks = 0;
    // The limit of 100 ticks keeps a pointer that never settles from hanging the test.
    while (meter->IsMoving() && ticks < 100)
    {
        Tick(meter);
        ++ticks;
    }
    EXPECT_FALSE(meter->IsMoving());
    // Compared exactly: steps that just shorten the remaining way would stop short of 50, so the
    // last one has to land on the target itself.
    EXPECT_EQ(meter->GetPointerValue(), 50.0);
    EXPECT_EQ(meter->GetProperties().GetAsDouble("value", 0), 50.0);
    EXPECT_EQ(meter->GetPointerStep(), 0.0);
}

TEST_F(CircularMeterTest, NaNStopsTheTimerAndTheNextValueJumps)
{
    CircularMeter* meter = MakeMeter(0, 100);
    meter->SetValue(80);
    ASSERT_TRUE(meter->IsMoving());
    meter->SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(meter->IsMoving());
    EXPECT_TRUE(std::isnan(meter->GetProperties().GetAsDouble("value", 0)));
    meter->SetValue(30);
    // After NaN there is no position to glide from, so the pointer goes straight to 30 without a
    // first partial step.
    EXPECT_EQ(meter->GetPointerValue(), 30.0);
    // A tick arriving late must not set the pointer moving again.
    Tick(meter);
    EXPECT_FALSE(meter->IsMoving());
}

TEST_F(CircularMeterTest, TheRealTimerSettlesThePointer)
{
    CircularMeter* meter = MakeMeter(0, 100);
    meter->SetValue(10);
    // Yield lets the timer's events through while waiting. The wait is bounded, so a timer that
    // never fires fails the test and does not block it.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !meter->IsMoving(); }, std::chrono::seconds(10),
                                       [] { wxTheApp->Yield(); }));
    EXPECT_EQ(meter->GetPointerValue(), 10.0);
}
