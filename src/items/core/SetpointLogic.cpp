/*
 * Converts between a setpoint and a slider position, and confines setpoints to zero and two
 * ranges, lo to minNeg and minPos to hi. The slider mirrors the gap with a zone of d units on each
 * side of its centre that stands for zero. ValueForKey turns a key into a step or a fixed value,
 * and ValueToWrite passes an input through Constrain and drops it when it is already held. The
 * limits are not changed after construction, so the calls need no order.
 */
#include "items/core/SetpointLogic.h"

#include <wx/defs.h>

#include <cmath>

namespace
{
constexpr double kRelEpsilon = 1.1920928955078125e-07;
constexpr double kAbsEpsilon = 1.1754943508222875e-38;

// The comparisons of the mappings and steps, each with the tolerance of its reference.
bool LessOrApprox(double value, double reference)
{
    return value <= reference || SetpointLogic::Approx(value, reference);
}
bool GreaterOrApprox(double value, double reference)
{
    return value >= reference || SetpointLogic::Approx(value, reference);
}

int Truncate(double value)
{
    // NaN is the one value unequal to itself. This test and the clamps must precede the cast,
    // since converting a double outside the int range is undefined.
    if (!(value == value))
        return 0;
    if (value > SetpointLogic::kSliderMax)
        return SetpointLogic::kSliderMax;
    if (value < SetpointLogic::kSliderMin)
        return SetpointLogic::kSliderMin;
    return static_cast<int>(value);
}
} // namespace

bool SetpointLogic::IsValid() const
{
    const Limits& l = m_limits;
    // A NaN limit fails its comparison and so counts as invalid. The mappings rely on this order
    // for divisors that are not negative.
    return l.lo <= l.minNeg && l.minNeg <= 0 && 0 <= l.minPos && l.minPos <= l.hi;
}

bool SetpointLogic::Approx(double value, double reference)
{
    // The tolerance scales with the reference, so the argument order matters; against 0 just
    // kAbsEpsilon remains.
    return std::fabs(value - reference) <= std::fabs(reference) * kRelEpsilon + kAbsEpsilon;
}

int SetpointLogic::DeadZone(int clientWidth)
{
    if (clientWidth <= 0)
        return 0;
    // At width 200, twenty pixels are 20000 * 20 / 200 = 2000 units, which gives 1000 on each side
    // of the centre.
    return ((kSliderMax - kSliderMin) * 20 / clientWidth) / 2;
}

double SetpointLogic::Quantise(double value)
{
    // Halves go up, also below zero: 0.25 gives 0.3, but -0.25 gives -0.2.
    return std::floor(10 * value + 0.5) / 10;
}

int SetpointLogic::ValueToPosition(double x, int d) const
{
    if (!IsValid())
        return 0;
    const Limits& l = m_limits;
    if (GreaterOrApprox(x, 0))
    {
        // The second test avoids a division by zero when minPos and hi coincide.
        if (LessOrApprox(x, l.minPos) || Approx(l.hi, l.minPos))
            return 0;
        // With d 1000, minPos 10 and hi 100, x 55 gives 1000 + 45 * 9000 / 90 = 5500.
        return Truncate(d + (x - l.minPos) * (kSliderMax - d) / (l.hi - l.minPos));
    }
    if (GreaterOrApprox(x, l.minNeg) || Approx(l.minNeg, l.lo))
        return 0;
    return Truncate(kSliderMin + (x - l.lo) * (-d - kSliderMin) / (l.minNeg - l.lo));
}

double SetpointLogic::PositionToValue(int p, int d) const
{
    if (!IsValid() || (-d < p && p < d))
        return 0;
    const Limits& l = m_limits;
    if (p >= d && p >= 0)
    {
        if (kSliderMax == d)
            return 0;
        // Measured back from hi, so the slider's end gives hi exactly; 5500 in the same example
        // gives 100 - 4500 * 90 / 9000 = 55.
        return l.hi + static_cast<double>(p - kSliderMax) * (l.hi - l.minPos) / (kSliderMax - d);
    }
    if (-d == kSliderMin)
        return 0;
    return l.minNeg + static_cast<double>(p + d) * (l.minNeg - l.lo) / (-d - kSliderMin);
}

double SetpointLogic::Constrain(double input) const
{
    const Limits& l = m_limits;
    // Rounding comes first: 0.04 becomes 0 and stays 0, while 3 with minPos 10 is raised to 10.
    const double x = Quantise(input);
    if (std::fabs(x) <= kAbsEpsilon || !(x == x))
        return 0;
    if (x > 0)
    {
        if (x < l.minPos)
            return l.minPos;
        return x > l.hi ? l.hi : x;
    }
    if (x < l.lo)
        return l.lo;
    return x > l.minNeg ? l.minNeg : x;
}

std::optional<double> SetpointLogic::ValueToWrite(double input, double held) const
{
    const double x = Constrain(input);
    if (x == held || Approx(x, held))
        return std::nullopt;
    return x;
}

double SetpointLogic::StepUp(double v, double s) const
{
    const Limits& l = m_limits;
    if (l.minNeg != 0 && Approx(v, l.minNeg))
        return 0;
    double n = v + s;
    // A step stops at the band's edge instead of crossing it: with minNeg -10, -12 + 5 gives -10,
    // and the next step gives 0.
    if (l.minNeg != 0 && LessOrApprox(v, l.minNeg) && LessOrApprox(l.minNeg, n))
        return l.minNeg;
    // Zero is handled before the crossing test below, which would otherwise hold the value at 0
    // for good.
    if (Approx(v, 0))
    {
        if (l.minPos != 0)
            n = l.minPos;
    }
    else if (LessOrApprox(v, 0) && LessOrApprox(0, n))
        return 0;
    return GreaterOrApprox(n, l.hi) ? l.hi : n;
}

double SetpointLogic::StepDown(double v, double s) const
{
    const Limits& l = m_limits;
    if (l.minPos != 0 && Approx(v, l.minPos))
        return 0;
    double n = v - s;
    // The mirror of StepUp: with minPos 10, 12 - 5 stops at 10, then 0 follows, then minNeg.
    if (l.minPos != 0 && LessOrApprox(n, l.minPos) && LessOrApprox(l.minPos, v))
        return l.minPos;
    if (Approx(v, 0))
    {
        if (l.minNeg != 0)
            return l.minNeg;
    }
    else if (LessOrApprox(n, 0) && LessOrApprox(0, v))
        return 0;
    return LessOrApprox(n, l.lo) ? l.lo : n;
}

std::optional<double> SetpointLogic::ValueForKey(int keyCode, bool control, bool shift, double held) const
{
    // Both modifiers together give 25, not 5 * 10, so Right then steps by 2.5.
    const double f = control && shift ? 25 : control ? 5 : shift ? 10 : 1;
    switch (keyCode)
    {
    case WXK_LEFT:
        return StepDown(held, 0.1 * f);
    case WXK_RIGHT:
        return StepUp(held, 0.1 * f);
    case WXK_UP:
        return StepUp(held, 0.5 * f);
    case WXK_DOWN:
        return StepDown(held, 0.5 * f);
    case WXK_PAGEUP:
        return StepUp(held, f);
    case WXK_PAGEDOWN:
        return StepDown(held, f);
    case WXK_HOME:
        return m_limits.lo;
    case WXK_END:
        return m_limits.hi;
    case '0':
        return 0.0;
    case '5':
        return held >= 0 ? m_limits.hi / 2 : m_limits.lo / 2;
    default:
        return std::nullopt;
    }
}
