/*
 * Reads scale limits from text and computes the scale that fits a picture into a window.
 */
#include "items/core/SchematicScale.h"

#include "common/CLocaleGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double SchematicScale::ReadLimit(const wxString& text, double current)
{
    if (text.empty())
        return current;
    // strtod takes its decimal point from LC_NUMERIC; under a locale with a decimal comma, "0.5"
    // would stop at the dot and be rejected.
    CLocaleGuard guard(LC_NUMERIC);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    char* end = nullptr;
    const double value = std::strtod(utf8.data(), &end);
    if (end == utf8.data() || *end != '\0' || !IsValidFactor(value))
        return current;
    return value;
}

bool SchematicScale::IsValidFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0 && factor <= 10.0;
}

std::optional<double> SchematicScale::Compute(int windowWidth, int windowHeight, int pictureWidth,
                                              int pictureHeight, double minimum, double maximum, bool fixed)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return std::nullopt;
    const double sy = static_cast<double>(windowHeight - kMargin) / pictureHeight;
    const double sx = static_cast<double>(windowWidth - kMargin) / pictureWidth;
    if (!(sx > 0.0) || !(sy > 0.0))
        return std::nullopt;
    // Cutting to tenths rounds towards the smaller picture: 0.79 becomes 0.7, and 0.05 becomes 0,
    // which the lower limit then raises.
    double scale = std::trunc(std::min(sx, sy) * 10.0) / 10.0;
    // A minimum above the maximum counts as the maximum.
    scale = std::max(scale, std::min(minimum, maximum));
    scale = std::min(scale, maximum);
    if (fixed)
        scale = 1.0;
    return scale;
}
