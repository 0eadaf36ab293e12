#pragma once
#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>

class PropertyMap;

namespace qzx
{
// Preparation of the property map a grid cell's gateway filled, before the popup opens.

// Limits and tolerances of a double editor's validator.
struct DoubleEditLimits
{
    double minimum;
    double maximum;
    double relTolerance;
    double absTolerance;
};

// Limits of a long editor's validator.
struct LongEditLimits
{
    int32_t minimum;
    int32_t maximum;
};

// The help text with the addition on a line of its own; the help alone when the addition is empty.
wxString JoinHelpText(const wxString& help, const wxString& addition);
// " " without a unit, else the unit between blanks (in brackets when it begins with a digit).
wxString MakeUnitDisplayText(const wxString& unit);

// Start of every edit: the start value ("value", null when absent); "selectall" = true.
wxVariant PrepareEditStart(PropertyMap& properties);
// "value" marked convertible and converted to "string" (text popups) or "long" (choice popup).
void PrepareTextValue(PropertyMap& properties);
void PrepareChoiceValue(PropertyMap& properties);

// Maximum length from "limit_hi"; the "helptext" gains the maximum-length line. Returns the length.
uint32_t PrepareStringEditorMap(PropertyMap& properties);
// Limits from "limit_lo"/"limit_hi", tolerances from "epsilon_rel"/"epsilon_abs"; "unit" rewritten
// for display; "helptext" gains the limit lines.
DoubleEditLimits PrepareDoubleEditorMap(PropertyMap& properties);
LongEditLimits PrepareLongEditorMap(PropertyMap& properties);
// "show_drop_down_list" = the flag; "value" as long.
void PrepareChoiceEditorMap(PropertyMap& properties, bool dropDown);
} // namespace qzx
