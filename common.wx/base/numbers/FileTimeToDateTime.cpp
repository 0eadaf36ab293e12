/*
 * Joins the two halves of a file time and shifts it from the 1601 epoch to Unix milliseconds.
 */
#include "common.wx/base/numbers/FileTimeToDateTime.h"

#include "common/FileTime.h"

#include <limits>

wxDateTime FileTimeToDateTime(uint32_t low, uint32_t high)
{
    const uint64_t ticks = (static_cast<uint64_t>(high) << 32) | low;
    if (ticks > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return wxInvalidDateTime;
    // The subtraction is signed because times before 1970 give negative milliseconds.
    const int64_t unixMs =
        static_cast<int64_t>(ticks / 10000) - static_cast<int64_t>(kFileTimeUnixEpoch / 10000);
    return wxDateTime(wxLongLong(unixMs));
}
