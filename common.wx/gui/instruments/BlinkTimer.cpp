/*
 * Passes each tick to the lamp, which must outlive the running timer.
 */
#include "common.wx/gui/instruments/BlinkTimer.h"

#include "common.wx/gui/instruments/awxLed.h"

void BlinkTimer::Notify()
{
    m_led->ToggleBlinkPhase();
}
