/*
 * Turns seconds into whole milliseconds, clamping while the number is still a double.
 */
#include "common.wx/base/controls/TimerPeriod.h"

#include <cmath>
#include <limits>

namespace qzx
{
int TimerPeriodMilliseconds(double seconds)
{
    constexpr int kLongest = std::numeric_limits<int>::max();
    const double milliseconds = std::trunc(seconds * 1000.0);
    // Written as a negation because each comparison with NaN is false, which sends NaN here along
    // with zero and negative periods.
    if (!(milliseconds >= 1.0))
        return 1;
    // Must come before the cast, as converting a double beyond the range of int is undefined.
    if (milliseconds >= static_cast<double>(kLongest))
        return kLongest;
    return static_cast<int>(milliseconds);
}
} // namespace qzx
