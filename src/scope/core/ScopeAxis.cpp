/*
 * Turns times and scales into table steps, window positions, shown values and counts, without
 * keeping any state. The step searches walk two ascending tables and return an index, which
 * TimeScaleStep and DurationStep turn back into a row. When the time scale changes, KeepTimeWindow
 * proposes a position and ClampTimePosition must then limit it. Comparisons use small tolerances,
 * so a value that is a hair off a step counts as that step.
 */
#include "scope/core/ScopeAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Rows must stay in ascending order of seconds for the searches, and seconds must equal shown
// times the unit: 0.1 min is 6 s. A missing row would be filled with zeros and a null unit.
constexpr ScopeAxis::Step kTimeScale[ScopeAxis::kTimeScaleSteps] = {
    {0.1, 0.1, "s"},  {0.2, 0.2, "s"},   {0.5, 0.5, "s"},   {1, 1, "s"},      {2, 2, "s"},
    {6, 0.1, "min"},  {12, 0.2, "min"},  {30, 0.5, "min"},  {60, 1, "min"},   {120, 2, "min"},
    {180, 3, "min"},  {360, 0.1, "h"},   {720, 0.2, "h"},   {1800, 0.5, "h"}, {3600, 1, "h"},
    {8640, 0.1, "d"}, {17280, 0.2, "d"}, {43200, 0.5, "d"},
};
constexpr ScopeAxis::Step kDuration[ScopeAxis::kDurationSteps] = {
    {1, 1, "s"},       {2, 2, "s"},      {5, 5, "s"},      {10, 10, "s"},    {20, 20, "s"},
    {60, 1, "min"},    {120, 2, "min"},  {300, 5, "min"},  {600, 10, "min"}, {1200, 20, "min"},
    {1800, 30, "min"}, {3600, 1, "h"},   {7200, 2, "h"},   {18000, 5, "h"},  {36000, 10, "h"},
    {86400, 1, "d"},   {172800, 2, "d"}, {259200, 3, "d"}, {345600, 4, "d"},
};
// Rounding noise of decimal steps (0.1 x 60 ...) must not push a value to the next tenth.
constexpr double kRoundingNoise = 1e-9;
} // namespace

const ScopeAxis::Step& ScopeAxis::TimeScaleStep(int step)
{
    return kTimeScale[std::clamp(step, 0, kTimeScaleSteps - 1)];
}

const ScopeAxis::Step& ScopeAxis::DurationStep(int step)
{
    return kDuration[std::clamp(step, 0, kDurationSteps - 1)];
}

wxString ScopeAxis::TimeScaleUnit(int step, const wxString& divText)
{
    return wxString(TimeScaleStep(step).unit) + wxS("/") + divText;
}

// Expects the divText that TimeScaleUnit was given: with "div", 0.1 "min/div" gives 6, while with
// another text it would stay 0.1.
double ScopeAxis::ToSeconds(double value, const wxString& unit, const wxString& divText)
{
    const wxString perDiv = wxS("/") + divText;
    if (unit == wxS("min") || unit == wxS("min") + perDiv)
        return value * 60.0;
    if (unit == wxS("h") || unit == wxS("h") + perDiv)
        return value * 3600.0;
    if (unit == wxS("d") || unit == wxS("d") + perDiv)
        return value * 86400.0;
    return value;
}

double ScopeAxis::NextScaleStepUp(double x)
{
    if (!(x > 0))
        return 1.0;
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / p;
    for (double factor : {0.5, 1.0, 2.0, 5.0, 10.0})
        if (factor > m * (1 + kRoundingNoise))
            return factor * p;
    return 10.0 * p;
}

double ScopeAxis::NextScaleStepDown(double x)
{
    if (!(x > 0))
        return 1.0;
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / p;
    for (double factor : {10.0, 5.0, 2.0, 1.0})
        if (factor < m * (1 - kRoundingNoise))
            return factor * p;
    // Reached when the mantissa is 1: from 1 the next step down is 0.5.
    return 0.5 * p;
}

int ScopeAxis::FindTimeScaleStepAbove(double secondsPerDiv)
{
    if (secondsPerDiv > kMaxTimePerDiv)
        return kTimeScaleSteps - 1;
    // The 0.1 % margin skips the present step: 1 s gives step 4 (2 s), and so does 0.9995 s.
    for (int step = 0; step < kTimeScaleSteps; ++step)
        if (kTimeScale[step].seconds * 0.999 > secondsPerDiv)
            return step;
    return kTimeScaleSteps - 1;
}

int ScopeAxis::FindTimeScaleStepBelow(double secondsPerDiv, double sampleInterval)
{
    if (secondsPerDiv < kMinTimePerDiv)
        return 0;
    // Walks down to the first step below the present scale or below five sample intervals. With
    // samples 1 s apart, 6 s goes to step 4 (2 s), and 2 s stays there because 2.002 is under 5.
    for (int step = kTimeScaleSteps - 1; step >= 1; --step)
    {
        const double seconds = kTimeScale[step].seconds * 1.001;
        if (seconds < secondsPerDiv || seconds < 5.0 * sampleInterval)
            return step;
    }
    return 0;
}

int ScopeAxis::FindDurationStepAbove(double seconds)
{
    if (seconds < kMinDuration)
        return 0;
    for (int step = 0; step < kDurationSteps; ++step)
        if (kDuration[step].seconds * 0.999 > seconds)
            return step;
    return kDurationSteps - 1;
}

int ScopeAxis::FindDurationStepBelow(double seconds)
{
    if (seconds < kMinDuration)
        return 0;
    // Going down from 10 s gives step 2 (5 s). Step 0 needs no test, as it is the fallback.
    for (int step = kDurationSteps - 1; step >= 1; --step)
        if (kDuration[step].seconds * 1.001 < seconds)
            return step;
    return 0;
}

int ScopeAxis::FitTimeScaleStep(double durationSeconds)
{
    // 60 s gives step 5, as ten divisions of 6 s cover it and ten of 2 s do not. The last step is
    // returned even if it is too short.
    for (int step = 0; step < kTimeScaleSteps - 1; ++step)
        if (kDivisions * kTimeScale[step].seconds >= 0.999 * durationSeconds)
            return step;
    return kTimeScaleSteps - 1;
}

double ScopeAxis::ClampTimePosition(double position, double duration, double secondsPerDiv)
{
    if (!std::isfinite(position))
        position = 0.0;
    // Positions are zero or negative: 60 s at 1 s per division allows -50 to 0. The margin keeps
    // 60.04 s at -50 too, where it would otherwise open another division. A duration shorter than
    // the window leaves only 0.
    double low = 0.0;
    if (secondsPerDiv > 0)
        low = std::min(0.0, std::floor(kDivisions - (duration - kEdgeMargin) / secondsPerDiv));
    return std::min(0.0, std::max(low, position));
}

double ScopeAxis::KeepTimeWindow(double oldStart, double oldEnd, double duration, double secondsPerDiv)
{
    if (!(secondsPerDiv > 0))
        return 0.0;
    // A window at the end keeps its end: 50 to 60 s of 60 s, now at 2 s per division, gives 10 -
    // 30 = -20, which shows 40 to 60 s.
    if (oldStart > 0 && oldEnd >= duration)
        return kDivisions - std::floor(oldEnd / secondsPerDiv + 0.5);
    if (oldStart == 0 && oldEnd < duration)
        return 0.0;
    // Otherwise the centre stays, to the nearest division: 20 to 30 s at 0.5 s per division gives
    // 5 - 50 = -45, or 22.5 to 27.5 s. The result can be positive, hence the clamping.
    return kDivisions / 2 - std::floor((oldStart + oldEnd) / (2 * secondsPerDiv) + 0.5);
}

ScopeAxis::Shown ScopeAxis::ShownDuration(double seconds)
{
    // The rounded value only picks the unit; seconds are shown unrounded. 59.2 s becomes 1 min, 61
    // s becomes 1.1 min and 605 s becomes 11 min.
    const double whole = std::ceil(seconds - kRoundingNoise);
    if (whole < 60)
        return {seconds, wxS("s")};
    const double minutes = whole / 60.0;
    if (minutes <= 10)
        return {std::ceil(minutes * 10 - kRoundingNoise) / 10, wxS("min")};
    return {std::ceil(minutes - kRoundingNoise), wxS("min")};
}

int64_t ScopeAxis::CalcSampleCount(double durationSeconds, double intervalSeconds)
{
    if (!(intervalSeconds > 0) || !std::isfinite(durationSeconds))
        return 0;
    // The extra 1 is the sample at time 0: 10 s at 0.02 s gives 501. The noise term stops
    // truncation from losing a sample when the quotient falls just short of a whole number.
    const double count = durationSeconds / intervalSeconds + 1 + kRoundingNoise;
    if (!(count > 0))
        return 0;
    // The limit as a double rounds up to 2^63, so the comparison must include equality before the
    // cast.
    if (count >= double(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    return int64_t(count);
}

uint32_t ScopeAxis::ToMilliseconds(double seconds)
{
    const double ms = seconds * 1000.0 + kRoundingNoise;
    // Written so that NaN gives 0 too, like negative values; casting either would be undefined.
    if (!(ms > 0))
        return 0;
    if (ms >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(ms);
}

bool ScopeAxis::IsValidTimePerDiv(double seconds)
{
    return std::isfinite(seconds) && seconds >= kMinTimePerDiv * (1 - kRoundingNoise) &&
           seconds <= kMaxTimePerDiv * (1 + kRoundingNoise);
}

bool ScopeAxis::IsValidDuration(double seconds)
{
    return std::isfinite(seconds) && seconds >= kMinDuration && seconds <= kMaxDuration;
}

bool ScopeAxis::IsValidInterval(double seconds)
{
    return std::isfinite(seconds) && seconds >= kMinInterval * (1 - kRoundingNoise) &&
           seconds <= kMaxInterval;
}

bool ScopeAxis::IsValidScale(double value)
{
    return std::isfinite(value) && value > 0;
}

bool ScopeAxis::IsValidPosition(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxChannelPosition;
}
