/*
 * Turns milliseconds into text, either as seconds or as a clock. Both forms work on the unsigned
 * magnitude, add half of the last shown unit before dividing, and put the sign in front
 * separately.
 */
#include "common.wx/base/numbers/TimeText.h"

#include "common.wx/base/numbers/NumberText.h"

#include <algorithm>
#include <cinttypes>

namespace
{
// Magnitudes are 64-bit so that the most negative 32-bit value and the rounding cannot overflow.
uint64_t Magnitude(int32_t ms)
{
    return ms < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(ms)) : static_cast<uint64_t>(ms);
}

wxString Fraction(uint64_t fraction, uint32_t decimals)
{
    // Zero padding keeps the place value: a fraction of 5 with two decimals gives "05" after the
    // decimal point, not "5".
    return GetDecimalPoint() + wxString::Format("%0*" PRIu64, static_cast<int>(decimals), fraction);
}
} // namespace

wxString FormatSeconds(int32_t ms, uint32_t decimals, bool leadingZero)
{
    decimals = std::min<uint32_t>(decimals, 3);
    wxString text = ms < 0 ? "-" : "";
    const uint64_t unit = PowerOfTenU(3 - decimals);
    // With two decimals the unit is 10 ms: 1235 becomes 1240, giving 1 second and a fraction of
    // 24.
    const uint64_t value = Magnitude(ms) + unit / 2;
    const uint64_t seconds = value / 1000;
    const uint64_t fraction = (value % 1000) / unit;
    if (seconds != 0)
        text += wxString::Format("%" PRIu64, seconds);
    else
    {
        // Drops the sign when nothing but zeros would follow: -4 ms with two decimals becomes 9,
        // and 9 / 10 is 0.
        if (decimals == 0 || fraction == 0)
            text.clear();
        // Without leadingZero, a value that rounds to zero with no decimals gives an empty text.
        if (leadingZero)
            text += "0";
    }
    if (decimals > 0)
        text += Fraction(fraction, decimals);
    return text;
}

wxString FormatTime(int32_t ms, const TimeDisplayFormat& format, int32_t* modeUsed)
{
    int32_t mode = format.mode;
    // Both limits are exclusive and compared with the unrounded time, so with the defaults exactly
    // 60000 ms is shown as a clock.
    if (mode == 0)
        mode = format.autoLowerMs < ms && ms < format.autoUpperMs ? 1 : 2;
    if (modeUsed)
        *modeUsed = mode;
    if (mode == 1)
        return FormatSeconds(ms, format.secondsDecimals, true) + format.secondsUnit;

    wxString text = ms < 0 ? "-" : "";
    const uint32_t decimals = std::min<uint32_t>(format.clockDecimals, 3);
    const uint64_t unit = PowerOfTenU(3 - decimals);
    // Rounding comes before the split so that it carries: 59999 ms without decimals becomes 60499
    // and shows "1:00".
    const uint64_t value = Magnitude(ms) + (decimals < 3 ? unit / 2 : 0);
    const uint64_t hours = value / 3600000;
    const uint64_t minutes = (value / 60000) % 60;
    const uint64_t seconds = (value / 1000) % 60;
    const uint64_t fraction = (value % 1000) / unit;
    // Minutes get two digits only after an hour: 3723000 ms gives "1:02:03", 62000 ms gives
    // "1:02".
    if (hours != 0)
        text += wxString::Format("%" PRIu64 "%s%02" PRIu64, hours, format.clockSeparator, minutes);
    else
        text += wxString::Format("%" PRIu64, minutes);
    text += wxString::Format("%s%02" PRIu64, format.clockSeparator, seconds);
    if (decimals > 0)
        text += Fraction(fraction, decimals);
    return text;
}
