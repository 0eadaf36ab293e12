/*
 * Checks the LED by rendering it into a bitmap and reading pixels near the middle of the lamp and
 * around it, so the frame need not be shown. State 0 is off, 1 is lit and 2 blinks between the
 * two, while the colour number picks the lit colour. The blink test also handles events, because
 * the phase changes while they are processed.
 */
#include "common.wx/gui/instruments/awxLed.h"

#include "gui/common.wx/gui/instruments/InstrumentFixture.h"
#include "support/TestEnvironment.h"

#include <wx/image.h>

namespace
{
const wxColour kBackground(40, 60, 200);

class LedTest : public InstrumentFixture
{
protected:
    // Returns an LED at its final layout. The parent is coloured first, as that colour is expected
    // around the lamp, and ProcessEvent runs the size handler before it returns.
    awxLed* MakeLed(const wxSize& size)
    {
        Parent()->SetBackgroundColour(kBackground);
        auto* led = new awxLed(Parent(), wxPoint(10, 10), size);
        // The size event of a child arrives with the next layout; deliver it now.
        wxSizeEvent event(led->GetSize(), led->GetId());
        event.SetEventObject(led);
        led->GetEventHandler()->ProcessEvent(event);
        return led;
    }

    // Each call renders afresh, so the pixel reflects the state and blink phase at that moment.
    static wxColour Pixel(awxLed* led, int x, int y)
    {
        const wxImage image = led->DrawOnBitmap().ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};
} // namespace

TEST_F(LedTest, CentredLampInTheColourOfItsState)
{
    awxLed* led = MakeLed(wxSize(40, 30));
    EXPECT_EQ(led->GetState(), 0);
    EXPECT_EQ(led->GetName(), "panel");
    EXPECT_GE(led->GetMinSize().x, 16);
    // Icon offsets (40 - 16) / 2 = 12 and (30 - 16) / 2 = 7: its middle at (19.5, 14.5).
    EXPECT_EQ(Pixel(led, 19, 14), awxLed::GetOffColour());
    EXPECT_EQ(Pixel(led, 2, 2), kBackground);
    // The icon covers columns 12 to 27, so column 29 is already background.
    EXPECT_EQ(Pixel(led, 12 + 16 + 1, 14), kBackground);

    struct Case
    {
        int colour;
        wxColour lit;
    };
    // Colour 7 is outside the table and falls back to the lit colour of 1.
    for (const Case& c : {Case{1, awxLed::GetLitColour(1)},
                          {2, awxLed::GetLitColour(2)},
                          {3, awxLed::GetLitColour(3)},
                          {7, awxLed::GetLitColour(1)}})
    {
        led->SetColour(c.colour);
        led->SetState(1);
        EXPECT_EQ(Pixel(led, 19, 14), c.lit) << c.colour;
        EXPECT_EQ(Pixel(led, 20, 15), c.lit) << c.colour;
    }
    // If the lit colours were equal, the loop above could not tell them apart.
    EXPECT_NE(awxLed::GetLitColour(2), awxLed::GetLitColour(3));
    EXPECT_NE(awxLed::GetLitColour(1), awxLed::GetLitColour(3));

    // States beyond the table: odd ones lit, even ones off, none blinking.
    led->SetState(5);
    // The LED still has colour 7 from the last round of the loop.
    EXPECT_EQ(Pixel(led, 19, 14), awxLed::GetLitColour(7));
    EXPECT_FALSE(led->IsBlinking());
    led->SetState(4);
    EXPECT_EQ(Pixel(led, 19, 14), awxLed::GetOffColour());
}

TEST_F(LedTest, BlinksByTimerEventsUntilSwitchedOn)
{
    awxLed* led = MakeLed(wxSize(16, 16));
    led->SetColour(3);
    led->SetState(2);
    EXPECT_TRUE(led->IsBlinking());
    // The starting phase is read, not assumed, because blinking may begin with the lamp lit or
    // dark.
    const bool phase = led->GetBlinkPhase();
    auto lampColour = [&] { return Pixel(led, 8, 8); };
    const wxColour first = lampColour();
    EXPECT_EQ(first, phase ? awxLed::GetLitColour(3) : awxLed::GetOffColour());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return led->GetBlinkPhase() != phase; }, std::chrono::seconds(5),
                                       [] { wxTheApp->Yield(); }));
    EXPECT_NE(lampColour(), first);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return led->GetBlinkPhase() == phase; }, std::chrono::seconds(5),
                                       [] { wxTheApp->Yield(); }));
    EXPECT_EQ(lampColour(), first);

    led->SetState(1);
    EXPECT_FALSE(led->IsBlinking());
    EXPECT_EQ(lampColour(), awxLed::GetLitColour(3));
    // The phase is not reset when blinking starts again.
    led->ToggleBlinkPhase();
    const bool kept = led->GetBlinkPhase();
    led->SetState(2);
    EXPECT_EQ(led->GetBlinkPhase(), kept);
    led->SetState(0);
    EXPECT_FALSE(led->IsBlinking());
    EXPECT_EQ(lampColour(), awxLed::GetOffColour());
}
