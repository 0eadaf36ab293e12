#pragma once
// The number rules of the instrument items: bar positions, font sizes under scaling, the dial
// range a gauge gives its meter, and timer periods.
#include "common.wx/base/values/PropertyMap.h"

class InstrumentScaling
{
public:
    // The bar control's fixed full scale.
    static constexpr int kBarRange = 10000;

    // value x 10000 / maximum, truncated and clamped to int; 0 for a maximum <= 0 and for a
    // quotient that is negative or not finite.
    static int BarPosition(double value, double maximum);
    // trunc(scaledSize + 0.5), but never below trunc(0.7 x base size).
    static int ScaledFontSize(int baseSize, double scaledSize);
    // Milliseconds of a period in seconds, truncated and clamped to 1 ... INT_MAX.
    static int PeriodMilliseconds(double seconds);
    // "limit_lo"/"limit_hi" of the meter: the object's scale, replaced by the item's attributes
    // when present; then "end angle" 90 when the lower limit is exactly 0 (missing counts -1).
    static void ApplyMeterRange(PropertyMap& meter, double scaleLow, double scaleHigh,
                                const PropertyMap& attributes);
};
