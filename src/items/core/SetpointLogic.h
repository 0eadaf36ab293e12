#pragma once
// The arithmetic of the manual setpoint items: limits and dead band, the slider's dead zone, the
// mappings between value and slider position, the value a write sends, and the slider's keys.
#include <optional>

class SetpointLogic
{
public:
    static constexpr int kSliderMin = -10000;
    static constexpr int kSliderMax = 10000;

    // "limit_hi", "limit_lo", "min value pos", "min value neg" with their defaults.
    struct Limits
    {
        double hi = 100;
        double lo = -100;
        double minPos = 0;
        double minNeg = 0;
    };

    explicit SetpointLogic(const Limits& limits) : m_limits(limits) {}

    const Limits& GetLimits() const { return m_limits; }
    // lo <= minNeg <= 0 <= minPos <= hi.
    bool IsValid() const;

    // |value - reference| within |reference| x float epsilon + the smallest normal float.
    static bool Approx(double value, double reference);
    // Half the slider units of twenty pixels for the client width; 0 for width 0.
    static int DeadZone(int clientWidth);
    // floor(10 x + 0.5) / 10.
    static double Quantise(double value);

    int ValueToPosition(double value, int deadZone) const;
    double PositionToValue(int position, int deadZone) const;

    // The value a write of the input sends: quantised and held to the band and the limits.
    double Constrain(double input) const;
    // Constrain, or nothing when the result equals the value held.
    std::optional<double> ValueToWrite(double input, double held) const;

    double StepUp(double value, double step) const;
    double StepDown(double value, double step) const;
    // The new value for a key of the slider's table from the value held (before Constrain);
    // nothing for any other key.
    std::optional<double> ValueForKey(int keyCode, bool control, bool shift, double held) const;

private:
    Limits m_limits;
};
