#pragma once
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>

#include <cstdint>

// How a value is shown, read from the keys "prec", "unit" and the "display ..." keys of a
// PropertyMap. Only the double fields take part in FormatDouble; the integer and time fields are
// carried for the callers. Callers may change the fields after construction.
class DisplayFormat
{
public:
    // The defaults below, then the keys; a missing or unconvertible key keeps the default.
    explicit DisplayFormat(const PropertyMap& properties);

    // NaN: the NaN text (+ unit prefix + unit + unit suffix when there is a unit); else
    // FormatDouble with decimals, width, group separator and the unit texts.
    wxString FormatDouble(double value) const;

    int32_t intDigits = -1;             // "display int precision"
    wxString hexPrefix;                 // "display hex base prefix"
    wxString hexSuffix = wxS("H");      // "display hex base suffix"
    wxString nanText;                   // "display NAN text"
    int32_t decimals = -1;              // "prec"; negative: automatic (engineering form)
    int32_t width = -1;                 // "display double width"; -1: none
    wxString groupSeparator;            // "display group separator"
    bool intAsHex = false;              // "display int as hex"
    bool intWithUnit = false;           // "display int unit"
    wxString timeFormat = wxS("%x %X"); // "display time format"
    wxString unit;                      // "unit"
    wxString unitPrefix;                // "display unit prefix": between the number and the unit
    wxString unitSuffix;                // "display unit suffix": after the unit
};
