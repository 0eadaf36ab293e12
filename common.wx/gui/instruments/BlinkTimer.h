#pragma once
#include <wx/timer.h>

class awxLed;

// Toggles its lamp's blink phase and redraws the lamp at once.
class BlinkTimer : public wxTimer
{
public:
    explicit BlinkTimer(awxLed* led) : m_led(led) {}
    void Notify() override;

private:
    awxLed* m_led;
};
