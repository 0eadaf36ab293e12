/*
 * Describes the parameter grid as data: which columns a mode shows, which record key and editor
 * each column has, and which label and editor properties go with it. SelectColumns picks the
 * column kinds and their editability from the mode and the flags; GetInfo, GetLabel and
 * BuildProperties then each take such a kind and can be called in any order. No function keeps
 * state between calls. The choices offered for a level column and the text shown in a level cell
 * both come from BuildAccessLevelTable.
 */
#include "params/core/ParameterGridCatalogue.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/formats/ValueTable.h"
#include "params/core/ParameterGridTexts.h"

#include <iterator>

namespace ParameterGridCatalogue
{
namespace
{
using K = GridColumnKind;
using E = GridEditorKind;

// GetInfo uses the enum value as the index, so the rows must stand in the order of GridColumnKind:
// kUnit is 12 and must be the row at index 12. A kind inserted into the enum needs its row at the
// same place. Keys may repeat: "group" serves both a choice column and a number column.
const GridColumnInfo kCatalogue[] = {
    {K::kIndex, "index", E::kNone, true, false},
    {K::kNumber, "drevan_id", E::kNone, false, false},
    {K::kGroupChoice, "group", E::kChoice, false, false},
    {K::kGroupNumber, "group", E::kLong, true, false},
    {K::kGroupIndex, "group_index", E::kLong, true, false},
    {K::kReadLevel, "pwl_rd", E::kChoice, false, false},
    {K::kWriteLevel, "pwl_wr", E::kChoice, false, false},
    {K::kController, "ucsel", E::kChoice, false, false},
    {K::kAcceptance, "status", E::kChoice, false, false},
    {K::kName, "label", E::kNone, false, true},
    {K::kGermanName, "def_name", E::kText, false, true},
    {K::kEnglishName, "usr_name", E::kText, false, true},
    {K::kUnit, "unit", E::kText, false, false},
    {K::kMinValue, "limit_lo", E::kDouble, false, false},
    {K::kMaxValue, "limit_hi", E::kDouble, false, false},
    {K::kValue1, "value", E::kDouble, false, false},
    {K::kValue2, "value_2", E::kDouble, false, false},
    {K::kCompare1, "compare_value", E::kDouble, false, false},
    {K::kCompare2, "compare_value_2", E::kDouble, false, false},
    {K::kMMIMinValue, "mmi_limit_lo", E::kLong, false, false},
    {K::kMMIMaxValue, "mmi_limit_hi", E::kLong, false, false},
    {K::kDefault, "mmi_value_def", E::kLong, false, false},
    {K::kMMIValue, "mmi_value", E::kLong, false, false},
};

// The # stands for the table key and the $ for its text, so key 2 with the text User gives "2:
// User".
const wxString kTemplate = wxS("#: $");

// Turns pairs of key and text into the string form that the "value_table" property carries, such
// as "1:MMI,2:User".
wxString MakeTable(std::initializer_list<std::pair<int, wxString>> entries)
{
    ValueTable table;
    for (const auto& [key, text] : entries)
        table.SetText(key, text);
    return table.ToString();
}

// Sets the bounds in a column's property map. The same two names are also the record keys of the
// minimum and maximum columns, which is a separate use.
void SetLimits(PropertyMap& properties, int32_t low, int32_t high)
{
    properties.SetLong("limit_hi", high);
    properties.SetLong("limit_lo", low);
}
} // namespace

const GridColumnInfo& GetInfo(GridColumnKind kind)
{
    const auto index = static_cast<size_t>(kind);
    // An out-of-range kind falls back to the kIndex row instead of reading past the array; a
    // negative value becomes a huge size_t and takes the same path.
    return index < std::size(kCatalogue) ? kCatalogue[index] : kCatalogue[0];
}

wxString GetLabel(GridColumnKind kind)
{
    using namespace ParameterGridTexts;
    // There is no default branch, so a compiler can warn about a new enumerator without a label. A
    // value outside the enum leaves the switch and gives an empty string.
    switch (kind)
    {
    case K::kIndex:
        return LabelIndex.GetText();
    case K::kNumber:
        return LabelNumber.GetText();
    case K::kGroupChoice:
    case K::kGroupNumber:
        return LabelGroup.GetText();
    case K::kGroupIndex:
        return LabelGroupIndex.GetText();
    case K::kReadLevel:
        return LabelReadLevel.GetText();
    case K::kWriteLevel:
        return LabelWriteLevel.GetText();
    case K::kController:
        return LabelController.GetText();
    case K::kAcceptance:
        return LabelAcceptance.GetText();
    case K::kName:
        return LabelName.GetText();
    case K::kGermanName:
        return LabelNameGerman.GetText();
    case K::kEnglishName:
        return LabelNameEnglish.GetText();
    case K::kUnit:
        return LabelUnit.GetText();
    // The MMI limits and the MMI value share the labels of their plain counterparts.
    case K::kMinValue:
    case K::kMMIMinValue:
        return LabelMinValue.GetText();
    case K::kMaxValue:
    case K::kMMIMaxValue:
        return LabelMaxValue.GetText();
    case K::kValue1:
    case K::kMMIValue:
        return LabelValue.GetText();
    case K::kValue2:
        return LabelValue2.GetText();
    case K::kCompare1:
        return LabelCompValue.GetText();
    case K::kCompare2:
        return LabelCompValue2.GetText();
    case K::kDefault:
        return LabelDefault.GetText();
    }
    return wxString();
}

// Levels 1 and 2 are offered whatever the argument; each higher level needs an application level
// that reaches it. With 3 the table holds MMI, User and Oem, with 0 it still holds MMI and User.
wxString BuildAccessLevelTable(int applicationLevel)
{
    ValueTable table;
    table.SetText(1, CatalogueTexts::AccessLevelMMI.GetText());
    table.SetText(2, CatalogueTexts::AccessLevelUser.GetText());
    if (applicationLevel > 2)
        table.SetText(3, CatalogueTexts::AccessLevelOem.GetText());
    if (applicationLevel > 3)
        table.SetText(4, CatalogueTexts::AccessLevelApplication.GetText());
    if (applicationLevel > 4)
        table.SetText(5, CatalogueTexts::AccessLevelDeveloper.GetText());
    return table.ToString();
}

wxString FormatAccessLevel(const PropertyMap& cell)
{
    // The table is built for level 5 and not for the running application's level, so a cell with a
    // level above the user's own still shows its name.
    constexpr int kHighestLevel = 5;
    if (!cell.Has("value"))
        return wxString();
    const int32_t level = static_cast<int32_t>(cell.GetAsLong("value", 0));
    const ValueTable names(BuildAccessLevelTable(kHighestLevel));
    return names.Has(level) ? names.FormatEntry(level, kTemplate)
                            : wxString::Format("%d", static_cast<int>(level));
}

// Builds a fresh map for one column; mode matters only for the acceptance column and
// applicationLevel only for the two level columns. Kinds that reach the default branch, such as
// kIndex, kName and the MMI limits, get an empty map.
PropertyMap BuildProperties(GridColumnKind kind, int mode, int applicationLevel)
{
    using namespace ParameterGridTexts;
    PropertyMap properties;
    switch (kind)
    {
    // Only the help text is set here; the choices for this column are not part of the returned
    // map.
    case K::kGroupChoice:
        properties.SetString("helptext", HelpGroup.GetText());
        break;
    case K::kGroupNumber:
        properties.SetString("helptext", HelpGroup.GetText());
        SetLimits(properties, 0, 31);
        break;
    case K::kGroupIndex:
        properties.SetString("helptext", HelpGroupIndex.GetText());
        SetLimits(properties, 0, 255);
        break;
    case K::kReadLevel:
    case K::kWriteLevel:
        properties.SetString("value_table", BuildAccessLevelTable(applicationLevel));
        properties.SetString("value_table_generate_template", kTemplate);
        properties.SetString("helptext",
                             kind == K::kReadLevel ? HelpReadLevel.GetText() : HelpWriteLevel.GetText());
        break;
    case K::kController:
        properties.SetString("value_table",
                             MakeTable({{0, Controller0.GetText()}, {1, Controller1.GetText()}}));
        properties.SetString("value_table_generate_template", kTemplate);
        properties.SetString("helptext", HelpController.GetText());
        break;
    case K::kAcceptance:
        properties.SetString(
            "value_table",
            MakeTable({{0, Acceptance0.GetText()}, {1, Acceptance1.GetText()}, {2, Acceptance2.GetText()}}));
        // The administration modes show the number with the state, as in "1: Ready"; the other
        // modes show the state alone.
        properties.SetString("value_table_generate_template",
                             mode == ModeParAdmin || mode == ModeMMIAdmin ? kTemplate : wxString("$"));
        properties.SetString("helptext", HelpAcceptance.GetText());
        break;
    case K::kGermanName:
        properties.SetString("helptext", HelpNameGerman.GetText());
        // The text columns get an upper limit only; "limit_lo" stays absent from their maps.
        properties.SetLong("limit_hi", 16);
        break;
    case K::kEnglishName:
        properties.SetString("helptext", HelpNameEnglish.GetText());
        properties.SetLong("limit_hi", 16);
        break;
    case K::kUnit:
        properties.SetString("helptext", HelpUnit.GetText());
        properties.SetLong("limit_hi", 8);
        break;
    case K::kMinValue:
        properties.SetString("helptext", HelpMinValue.GetText());
        break;
    case K::kMaxValue:
        properties.SetString("helptext", HelpMaxValue.GetText());
        break;
    case K::kValue1:
    case K::kValue2:
    case K::kCompare1:
    case K::kCompare2:
        // The template is all that is set: neither a value table nor limits for these columns come
        // from this function.
        properties.SetString("value_table_generate_template", kTemplate);
        break;
    default:
        break;
    }
    return properties;
}

// The order of the add calls is the order of the result. Columns whose catalogue editor is kNone
// (index, number and name) are added as read-only in every mode. An unknown mode gives an empty
// list.
std::vector<GridColumnChoice> SelectColumns(int mode, const GridModeFlags& flags)
{
    std::vector<GridColumnChoice> columns;
    const auto add = [&columns](GridColumnKind kind, bool editable) { columns.push_back({kind, editable}); };
    const bool dev = flags.developer;
    switch (mode)
    {
    case ModeParValue:
        add(K::kNumber, false);
        add(K::kName, false);
        add(K::kValue1, true);
        if (flags.dataSets)
            add(K::kValue2, true);
        // Compare values take the place of the acceptance column. With dataSets and compareValues
        // both set, the result is number, name, value 1, value 2, compare 1, compare 2; with
        // neither, it is number, name, value 1, acceptance.
        if (flags.compareValues)
        {
            add(K::kCompare1, false);
            if (flags.dataSets)
                add(K::kCompare2, false);
        }
        else
            add(K::kAcceptance, false);
        break;
    case ModeParSelect:
        add(K::kNumber, false);
        add(K::kName, false);
        add(K::kValue1, true);
        if (flags.dataSets)
            add(K::kValue2, true);
        // This mode does not consult compareValues, so acceptance is always its last column.
        add(K::kAcceptance, false);
        break;
    case ModeParValueList:
        // No flag is read in this mode: both values are listed even when dataSets is false.
        add(K::kNumber, false);
        add(K::kName, false);
        add(K::kValue1, true);
        add(K::kValue2, true);
        break;
    case ModeParAdmin:
        // Gives 9 columns, or 16 when extended. Levels and values are editable with the sufficient
        // flag; the other editable columns need the developer flag.
        if (flags.extended)
            add(K::kIndex, false);
        add(K::kNumber, false);
        add(K::kName, false);
        if (flags.extended)
        {
            add(K::kController, dev);
            add(K::kGroupChoice, dev);
            add(K::kGroupIndex, dev);
        }
        add(K::kReadLevel, flags.sufficient);
        add(K::kWriteLevel, flags.sufficient);
        add(K::kAcceptance, dev);
        if (flags.extended)
        {
            add(K::kGermanName, dev);
            add(K::kEnglishName, dev);
            add(K::kUnit, dev);
        }
        add(K::kMinValue, dev);
        add(K::kMaxValue, dev);
        add(K::kValue1, flags.sufficient);
        add(K::kValue2, flags.sufficient);
        break;
    case ModeMMIAdmin:
        // Gives 4 columns, or 15 when extended. Only the read level follows the sufficient flag
        // here; the write level, unlike in ModeParAdmin, needs the developer flag.
        add(K::kIndex, false);
        add(K::kName, false);
        if (flags.extended)
            add(K::kController, dev);
        add(K::kGroupNumber, dev);
        if (flags.extended)
            add(K::kGroupIndex, dev);
        add(K::kReadLevel, flags.sufficient);
        if (flags.extended)
            for (GridColumnKind kind :
                 {K::kWriteLevel, K::kAcceptance, K::kGermanName, K::kEnglishName, K::kUnit, K::kMMIMinValue,
                  K::kMMIMaxValue, K::kDefault, K::kMMIValue})
                add(kind, dev);
        break;
    default:
        break;
    }
    return columns;
}

wxString GetWindowName(int mode)
{
    switch (mode)
    {
    case ModeParSelect:
        return "ParSelect";
    case ModeParAdmin:
        return "ParAdmin";
    case ModeMMIAdmin:
        return "MMIAdmin";
    // ModeParValueList and unknown modes share the name of ModeParValue, so the name does not tell
    // them apart.
    default:
        return "ParValue";
    }
}

// These key tests compare exactly and with case, so a key renamed in kCatalogue must be renamed
// here too.
bool IsValueKey(const wxString& key)
{
    return key == wxS("value") || key == wxS("value_2");
}

bool IsCompareKey(const wxString& key)
{
    return key == wxS("compare_value") || key == wxS("compare_value_2");
}

// Cuts across the two tests above: "compare_value_2" is both a compare key and a second-set key.
bool IsSecondSetKey(const wxString& key)
{
    return key == wxS("value_2") || key == wxS("compare_value_2");
}

bool IsAccessLevelKey(const wxString& key)
{
    return key == wxS("pwl_rd") || key == wxS("pwl_wr");
}

// The MMI keys such as "mmi_limit_lo" do not match, so those columns count as carrying no unit.
bool IsUnitKey(const wxString& key)
{
    return IsValueKey(key) || IsCompareKey(key) || key == wxS("limit_lo") || key == wxS("limit_hi");
}
} // namespace ParameterGridCatalogue
