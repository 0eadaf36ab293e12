/*
 * Turns hue, saturation and value into RGB by picking one of six hue sectors and blending within
 * it; near-zero saturation skips this and gives grey.
 */
#include "common.wx/gui/windows/HSVToColour.h"

#include <cmath>

namespace
{
// The component times 255, truncated, as a byte (clamped, NaN gives 0).
unsigned char Channel(double component)
{
    const double scaled = component * 255.0;
    // Negated so that NaN, which fails every comparison, returns here and never reaches the cast.
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= 255.0)
        return 255;
    return static_cast<unsigned char>(scaled);
}
} // namespace

wxColour HSVToColour(double hue, double saturation, double value)
{
    double r = value;
    double g = value;
    double b = value;
    if (!(std::fabs(saturation) < 2e-6))
    {
        double x = hue / 360.0 * 6.0;
        // Negative and NaN hues become 0 too, which keeps i within the table's rows 0 to 5.
        if (!(x >= 0.0 && x < 6.0))
            x = 0.0;
        const int i = static_cast<int>(x);
        const double f = x - i;
        const double p = value * (1 - saturation);
        const double q = value * (1 - saturation * f);
        const double t = value * (1 - saturation * (1 - f));
        // Hue 90 with saturation and value 1 gives i = 1, f = 0.5, so row {0.5, 1, 0}, bytes 127,
        // 255, 0.
        const double rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                                  {p, q, value}, {t, p, value}, {value, p, q}};
        r = rgb[i][0];
        g = rgb[i][1];
        b = rgb[i][2];
    }
    return wxColour(Channel(r), Channel(g), Channel(b), wxALPHA_OPAQUE);
}
