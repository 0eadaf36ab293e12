/*
 * Prepares the property map of a grid cell for its edit popup. Each editor kind has a function
 * that reads the limits from the map, adds them to the help text where they apply, and converts
 * "value" to the type the popup works on. The text editors get their limits back as the result,
 * while unit, help text and value are changed in the map itself.
 */
#include "common.wx/base/controls/EditorMaps.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/base/texts/StandardTexts.h"

#include <cfloat>
#include <limits>

namespace qzx
{
namespace
{
constexpr int32_t kLongMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kLongMax = std::numeric_limits<int32_t>::max();

// "helptext" extended by the addition, written back when the result is not empty.
void ExtendHelpText(PropertyMap& properties, const wxString& addition)
{
    // Reads and rewrites the same key, so preparing one map twice would add the limit line twice.
    const wxString help = JoinHelpText(properties.GetAsString("helptext"), addition);
    if (!help.empty())
        properties.Set(SetMode::AssignOrAdd, "helptext", wxVariant(help));
}

// The display form of "unit", written back when not empty.
wxString PrepareUnit(PropertyMap& properties)
{
    wxString unit = properties.GetAsString("unit");
    // A map without a unit stays without one, and the limit texts then get an empty unit.
    if (!unit.empty())
    {
        unit = FormatUnitText(" ", unit, " ");
        properties.SetString("unit", unit);
    }
    return unit;
}
} // namespace

wxString JoinHelpText(const wxString& help, const wxString& addition)
{
    if (addition.empty())
        return help;
    return help.empty() ? addition : help + "\n" + addition;
}

wxString MakeUnitDisplayText(const wxString& unit)
{
    // Gives a blank where there is no unit, unlike PrepareUnit, which returns an empty text.
    return unit.empty() ? wxString(" ") : FormatUnitText(" ", unit, " ");
}

wxVariant PrepareEditStart(PropertyMap& properties)
{
    // Take the start before PrepareTextValue or PrepareChoiceValue runs: they convert "value" in
    // the map, and the start would then have the converted type instead of its own.
    wxVariant start = properties.GetVariant("value");
    properties.SetBool("selectall", true);
    return start;
}

void PrepareTextValue(PropertyMap& properties)
{
    properties.SetConvertible("value", true);
    properties.ConvertTo("value", "string");
}

void PrepareChoiceValue(PropertyMap& properties)
{
    properties.SetConvertible("value", true);
    properties.ConvertTo("value", "long");
}

uint32_t PrepareStringEditorMap(PropertyMap& properties)
{
    const int32_t maximum = properties.GetAsLong("limit_hi", kLongMax);
    // A negative limit counts as length 0; cast directly, -1 would become 4294967295.
    const uint32_t length = maximum < 0 ? 0u : static_cast<uint32_t>(maximum);
    // The largest int32_t stands for "no limit", which is also the default for a missing key, so
    // no help line is added for it.
    if (maximum < kLongMax)
        ExtendHelpText(properties, StandardTexts::EditMaxLen.Format1(wxString::Format("%d", maximum)));
    PrepareTextValue(properties);
    return length;
}

DoubleEditLimits PrepareDoubleEditorMap(PropertyMap& properties)
{
    // Missing limits leave the whole range of double open. The lower default is -DBL_MAX, since
    // DBL_MIN is the smallest positive normal number; as absolute tolerance that tiny number
    // leaves the relative one to decide, except very close to zero.
    DoubleEditLimits limits{
        properties.GetAsDouble("limit_lo", -DBL_MAX), properties.GetAsDouble("limit_hi", DBL_MAX),
        properties.GetAsDouble("epsilon_rel", DBL_EPSILON), properties.GetAsDouble("epsilon_abs", DBL_MIN)};
    // The unit comes first, because the limit text below shows it in its display form.
    const wxString unit = PrepareUnit(properties);
    ExtendHelpText(properties, FormatDoubleLimits(limits.minimum, limits.maximum,
                                                  properties.GetAsLong("prec", -1), unit));
    PrepareTextValue(properties);
    return limits;
}

LongEditLimits PrepareLongEditorMap(PropertyMap& properties)
{
    // A missing limit falls back to the end of the int32_t range on its side.
    LongEditLimits limits{properties.GetAsLong("limit_lo", kLongMin),
                          properties.GetAsLong("limit_hi", kLongMax)};
    const wxString unit = PrepareUnit(properties);
    ExtendHelpText(properties, FormatLongLimits(limits.minimum, limits.maximum, unit));
    PrepareTextValue(properties);
    return limits;
}

void PrepareChoiceEditorMap(PropertyMap& properties, bool dropDown)
{
    PrepareChoiceValue(properties);
    properties.SetBool("show_drop_down_list", dropDown);
}
} // namespace qzx
