/*
 * Turns device values and layout scales into bounded numbers for the instruments and fills a
 * meter's range. The functions keep no state; the conversions to int clamp first, because casting
 * a double outside the int range is undefined.
 */
#include "items/core/InstrumentScaling.h"

#include <climits>
#include <cmath>

// A value of 30 at a maximum of 40 gives 30 x 10000 / 40 = 7500.
int InstrumentScaling::BarPosition(double value, double maximum)
{
    if (!(maximum > 0.0))
        return 0;
    const double position = std::trunc(value * kBarRange / maximum);
    if (!std::isfinite(position) || position < 0.0)
        return 0;
    if (position >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(position);
}

int InstrumentScaling::ScaledFontSize(int baseSize, double scaledSize)
{
    const double floor = 0.7 * baseSize;
    double size = std::trunc(scaledSize + 0.5);
    // The negated comparison also catches NaN, which then takes the least size.
    if (!(size >= floor))
        size = std::trunc(floor);
    if (size > 1000.0)
        size = 1000.0;
    return static_cast<int>(size);
}

int InstrumentScaling::PeriodMilliseconds(double seconds)
{
    const double ms = std::trunc(seconds * 1000.0);
    if (!(ms >= 1.0))
        return 1;
    if (ms >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(ms);
}

void InstrumentScaling::ApplyMeterRange(PropertyMap& meter, double scaleLow, double scaleHigh,
                                        const PropertyMap& attributes)
{
    const struct
    {
        const char* key;
        double scale;
    } limits[] = {{"limit_lo", scaleLow}, {"limit_hi", scaleHigh}};
    for (const auto& limit : limits)
    {
        // The attribute wins, whatever its type; an old entry of another type goes first.
        meter.Remove(limit.key);
        meter.Set(SetMode::AssignOrAdd, limit.key,
                  attributes.Has(limit.key) ? attributes.GetVariant(limit.key) : wxVariant(limit.scale));
    }
    // Read back from the meter, so a limit_lo that came from the attributes counts too.
    if (meter.GetAsDouble("limit_lo", -1.0) == 0.0)
        meter.Set(SetMode::AssignOrAdd, "end angle", wxVariant(90.0));
}
