/*
 * Loads display settings from a property map and formats doubles with them, handling NaN itself
 * and leaving other values to the free FormatDouble.
 */
#include "common.wx/base/numbers/DisplayFormat.h"

#include "common.wx/base/numbers/NumberText.h"

#include <cmath>

DisplayFormat::DisplayFormat(const PropertyMap& p)
{
    // Each field passes its current value as the default, so the initialisers in the class decide
    // what a missing key gives.
    intAsHex = p.GetAsBool(wxS("display int as hex"), intAsHex);
    intWithUnit = p.GetAsBool(wxS("display int unit"), intWithUnit);
    decimals = p.GetAsInt(wxS("prec"), decimals);
    width = p.GetAsInt(wxS("display double width"), width);
    intDigits = p.GetAsInt(wxS("display int precision"), intDigits);
    unit = p.GetAsString(wxS("unit"), unit);
    hexPrefix = p.GetAsString(wxS("display hex base prefix"), hexPrefix);
    hexSuffix = p.GetAsString(wxS("display hex base suffix"), hexSuffix);
    nanText = p.GetAsString(wxS("display NAN text"), nanText);
    timeFormat = p.GetAsString(wxS("display time format"), timeFormat);
    unitPrefix = p.GetAsString(wxS("display unit prefix"), unitPrefix);
    unitSuffix = p.GetAsString(wxS("display unit suffix"), unitSuffix);
    groupSeparator = p.GetAsString(wxS("display group separator"), groupSeparator);
}

wxString DisplayFormat::FormatDouble(double value) const
{
    if (std::isnan(value))
        return unit.empty() ? nanText : nanText + unitPrefix + unit + unitSuffix;
    // The "::" is needed because the member of the same name hides the free function.
    return ::FormatDouble(value, decimals, width, groupSeparator, unit, unitPrefix, unitSuffix);
}
