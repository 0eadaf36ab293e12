#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>

class BlinkTimer;
class wxPaintEvent;
class wxEraseEvent;
class wxSizeEvent;

// A 16 x 16 lamp: off, on or blinking (500 ms per phase) in red, yellow or green, centred in its
// window on the window's background colour.
class awxLed : public wxWindow
{
public:
    static constexpr int kIconSize = 16;
    static constexpr int kBlinkMilliseconds = 500;
    enum State
    {
        kOff = 0,
        kOn = 1,
        kBlinking = 2,
    };

    awxLed(wxWindow* parent, const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~awxLed() override;

    // A display: never takes the keyboard focus.
    bool AcceptsFocus() const override { return false; }

    // 2 yellow, 3 green, any other value red; shown by the next SetState or paint.
    void SetColour(int colour);
    // Stops the blink timer, starts it again for state 2, and redraws at once.
    void SetState(int state);
    int GetState() const { return m_state; }

    // The colour in the middle of the lit lamp for a SetColour value, and of the unlit lamp.
    static wxColour GetLitColour(int colour);
    static wxColour GetOffColour();

    bool IsBlinking() const;
    bool GetBlinkPhase() const { return m_blinkPhase; }
    // The timer's work: the other phase, redrawn at once.
    void ToggleBlinkPhase();
    // The off-screen bitmap as the next paint shows it.
    const wxBitmap& DrawOnBitmap();
    // Draws the bitmap and has the window show it at once.
    void Redraw();

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    wxBitmap m_bitmap;
    wxBitmap m_offIcon;
    wxBitmap m_onIcon;
    int m_state = kOff;
    std::unique_ptr<BlinkTimer> m_blinkTimer;
    bool m_blinkPhase = false;
    int m_iconX = 0;
    int m_iconY = 0;

    wxDECLARE_EVENT_TABLE();
};
