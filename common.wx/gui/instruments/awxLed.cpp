/*
 * Shows a small lamp by composing it in an off-screen bitmap that the paint handler merely copies.
 * The two icons, lit and unlit, are computed pixel by pixel; state and blink phase decide which
 * one DrawOnBitmap puts on the background colour. SetState and ToggleBlinkPhase go through Redraw,
 * which updates the bitmap before it forces a paint.
 */
#include "common.wx/gui/instruments/awxLed.h"

#include "common.wx/gui/instruments/BlinkTimer.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace
{
// A round lamp: the colour in the middle, a darker rim, a small highlight, transparent around.
wxBitmap MakeLampIcon(const wxColour& colour)
{
    const int size = awxLed::kIconSize;
    wxImage image(size, size);
    image.InitAlpha();
    const double centre = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // With 16 pixels the centre lies at 7.5. Beyond a distance of 5.8 the colour is halved
            // for the rim; the highlight covers the 3 x 3 pixels around (5, 5), where red 230, 0,
            // 0 becomes 242, 127, 127.
            const double d = std::hypot(x - centre, y - centre);
            const double highlight = std::hypot(x - 5.0, y - 5.0);
            unsigned char r = colour.Red(), g = colour.Green(), b = colour.Blue();
            if (d > 5.8)
            {
                r /= 2;
                g /= 2;
                b /= 2;
            }
            else if (highlight < 1.6)
            {
                r = static_cast<unsigned char>((r + 255) / 2);
                g = static_cast<unsigned char>((g + 255) / 2);
                b = static_cast<unsigned char>((b + 255) / 2);
            }
            image.SetRGB(x, y, r, g, b);
            // Opaque up to a distance of 6.8 and gone at 7.8, which smooths the edge: pixel (0, 7)
            // at about 7.52 gets alpha 72.
            const double alpha = std::clamp(7.8 - d, 0.0, 1.0);
            image.SetAlpha(x, y, static_cast<unsigned char>(std::lround(alpha * 255)));
        }
    return wxBitmap(image);
}
} // namespace

wxBEGIN_EVENT_TABLE(awxLed, wxWindow) EVT_PAINT(awxLed::OnPaint)
    EVT_ERASE_BACKGROUND(awxLed::OnEraseBackground) EVT_SIZE(awxLed::OnSize) wxEND_EVENT_TABLE()

        awxLed::awxLed(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : m_bitmap(kIconSize, kIconSize, 24)
{
    Create(parent, wxID_ANY, position, size, 0, wxS("panel"));
    SetMinSize(wxSize(kIconSize, kIconSize));
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    m_offIcon = MakeLampIcon(GetOffColour());
    SetColour(1);
    // SetState, IsBlinking and the destructor use the timer without a null test, so it must exist
    // from here on.
    m_blinkTimer = std::make_unique<BlinkTimer>(this);
    m_state = kOff;
}

awxLed::~awxLed()
{
    m_blinkTimer->Stop();
}

wxColour awxLed::GetLitColour(int colour)
{
    switch (colour)
    {
    case 2:
        return wxColour(255, 220, 0);
    case 3:
        return wxColour(0, 200, 0);
    default:
        return wxColour(230, 0, 0);
    }
}

wxColour awxLed::GetOffColour()
{
    return wxColour(150, 150, 150);
}

void awxLed::SetColour(int colour)
{
    // Only the icon changes; the colour reaches the window's bitmap with the next DrawOnBitmap.
    m_onIcon = MakeLampIcon(GetLitColour(colour));
}

void awxLed::SetState(int state)
{
    m_state = state;
    if (m_blinkTimer->IsRunning())
        m_blinkTimer->Stop();
    // The phase is not reset, so blinking resumes with the phase it last had; on a new lamp that
    // is the dark one.
    if (state == kBlinking)
        m_blinkTimer->Start(kBlinkMilliseconds, wxTIMER_CONTINUOUS);
    Redraw();
}

bool awxLed::IsBlinking() const
{
    return m_blinkTimer->IsRunning();
}

void awxLed::ToggleBlinkPhase()
{
    m_blinkPhase = !m_blinkPhase;
    Redraw();
}

const wxBitmap& awxLed::DrawOnBitmap()
{
    const wxSize client = GetClientSize();
    // An empty client area keeps the old bitmap, since a bitmap needs a positive size.
    if (client.x > 0 && client.y > 0 && m_bitmap.GetSize() != client)
        m_bitmap = wxBitmap(client, 24);
    wxMemoryDC dc(m_bitmap);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Odd states are lit steadily, while state 2 follows the phase.
    const bool lit = (m_state == kBlinking && m_blinkPhase) || (m_state % 2 != 0);
    dc.DrawBitmap(lit ? m_onIcon : m_offIcon, m_iconX, m_iconY, true);
    return m_bitmap;
}

void awxLed::Redraw()
{
    DrawOnBitmap();
    // Drawing through a client context has no effect on every display server: the paint shows it.
    Refresh(false);
    Update();
}

void awxLed::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0, false);
}

void awxLed::OnEraseBackground(wxEraseEvent&)
{
    // Renews the bitmap but leaves the window itself alone, so no cleared background flashes up
    // before the paint.
    DrawOnBitmap();
}

void awxLed::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    // Centres the icon: a width of 40 gives 12. A window narrower than the icon would give a
    // negative offset, so 0 keeps the left edge visible.
    m_iconX = std::max((size.x - kIconSize) >> 1, 0);
    m_iconY = std::max((size.y - kIconSize) >> 1, 0);
    DrawOnBitmap();
}
