/*
 * Checks a value against the parameter's value table if it has one, otherwise against its limits
 * with a small tolerance.
 */
#include "params/core/ParameterValueCheck.h"

#include "common.wx/base/formats/ValueTable.h"
#include "common/ApproxCompare.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace
{
constexpr double kRelative = 1.1920928955078125e-07; // 2^-23
constexpr double kAbsolute = 1.1754943508222875e-38; // 2^-126
} // namespace

bool IsParameterValueValid(double value, const PropertyMap& parameter)
{
    // Must come first: fmin and fmax ignore a NaN and would turn it into INT32_MAX.
    if (std::isnan(value))
        return false;
    if (parameter.Has(wxS("value_table")))
    {
        // The limits are not consulted here. The fraction is cut off, so 2.7 is looked up as key
        // 2.
        const ValueTable table(parameter.GetAsString(wxS("value_table")));
        // Clamped first: a huge value must not overflow the conversion.
        const double clamped = std::fmax(std::fmin(std::trunc(value), double(INT32_MAX)), double(INT32_MIN));
        return table.Has(static_cast<int32_t>(clamped));
    }
    // A missing limit becomes the widest finite double.
    const double high = parameter.GetAsDouble(wxS("limit_hi"), DBL_MAX);
    const double low = parameter.GetAsDouble(wxS("limit_lo"), -DBL_MAX);
    return !IsDefinitelyGreater(value, high, kRelative, kAbsolute) &&
           !IsDefinitelyGreater(low, value, kRelative, kAbsolute);
}
