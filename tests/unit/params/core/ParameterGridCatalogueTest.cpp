/*
 * Pins the description of the parameter grid: which columns a mode shows and in which order, which
 * of them can be edited, and the properties, labels and texts that go with them. SelectColumns
 * turns a mode and a set of flags into a list of choices, GetInfo gives the fixed facts of a
 * column kind, and BuildProperties adds what depends on mode and access level. Column lists are
 * compared as text, so their order counts as much as their content.
 */
#include "params/core/ParameterGridCatalogue.h"

#include "common.wx/base/formats/ValueTable.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace Catalogue = ParameterGridCatalogue;
using K = GridColumnKind;

// "Label:e" per column, e = 1 editable, 0 not.
std::vector<wxString> Describe(int mode, const GridModeFlags& flags)
{
    std::vector<wxString> out;
    for (const GridColumnChoice& c : Catalogue::SelectColumns(mode, flags))
        out.push_back(wxString(Catalogue::GetInfo(c.kind).key) + (c.editable ? ":1" : ":0"));
    return out;
}

// The five bools go by position, so a swapped pair compiles without a warning. In the
// administration tests level 4 sets extended, level 5 also developer, and a level below the
// document's clears sufficient.
GridModeFlags Flags(bool developer, bool extended, bool sufficient, bool dataSets, bool compareValues)
{
    GridModeFlags flags;
    flags.developer = developer;
    flags.extended = extended;
    flags.sufficient = sufficient;
    flags.dataSets = dataSets;
    flags.compareValues = compareValues;
    return flags;
}

using Keys = std::vector<wxString>;

TEST(ParameterGridCatalogueTest, ValueModesByDataSetsAndCompareValues)
{
    // dataSets puts value_2 behind value. In ModeParValue, compareValues drops status and appends
    // one compare column per value column, two when both flags are set. ModeParSelect ignores
    // compareValues and keeps status, and ModeParValueList shows value_2 even without dataSets.
    const struct
    {
        int mode;
        bool dataSets, compare;
        Keys expected;
    } cases[] = {
        {ModeParValue, false, false, {"drevan_id:0", "label:0", "value:1", "status:0"}},
        {ModeParValue, true, false, {"drevan_id:0", "label:0", "value:1", "value_2:1", "status:0"}},
        {ModeParValue, false, true, {"drevan_id:0", "label:0", "value:1", "compare_value:0"}},
        {ModeParValue,
         true,
         true,
         {"drevan_id:0", "label:0", "value:1", "value_2:1", "compare_value:0", "compare_value_2:0"}},
        {ModeParSelect, false, true, {"drevan_id:0", "label:0", "value:1", "status:0"}},
        {ModeParSelect, true, true, {"drevan_id:0", "label:0", "value:1", "value_2:1", "status:0"}},
        {ModeParValueList, false, false, {"drevan_id:0", "label:0", "value:1", "value_2:1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.mode, Flags(false, false, true, c.dataSets, c.compare)), c.expected)
            << c.mode << " " << c.dataSets << c.compare;
}

TEST(ParameterGridCatalogueTest, AdministrationColumnsFollowAccessLevel)
{
    // Level 3 (document level 3), level 4, level 5; and level 3 below the document's own level.
    EXPECT_EQ(Describe(ModeParAdmin, Flags(false, false, true, false, false)),
              (Keys{"drevan_id:0", "label:0", "pwl_rd:1", "pwl_wr:1", "status:0", "limit_lo:0", "limit_hi:0",
                    "value:1", "value_2:1"}));
    // The same nine columns as above, but without sufficient none of them can be edited.
    EXPECT_EQ(Describe(ModeParAdmin, Flags(false, false, false, false, false)),
              (Keys{"drevan_id:0", "label:0", "pwl_rd:0", "pwl_wr:0", "status:0", "limit_lo:0", "limit_hi:0",
                    "value:0", "value_2:0"}));
    // extended adds seven columns to the nine, which makes 16, but the editable ones stay the same
    // four: both access levels and both values.
    EXPECT_EQ(Describe(ModeParAdmin, Flags(false, true, true, false, false)),
              (Keys{"index:0", "drevan_id:0", "label:0", "ucsel:0", "group:0", "group_index:0", "pwl_rd:1",
                    "pwl_wr:1", "status:0", "def_name:0", "usr_name:0", "unit:0", "limit_lo:0", "limit_hi:0",
                    "value:1", "value_2:1"}));
    // developer adds no column here. It opens 13 of the 16 for editing and leaves index, drevan_id
    // and label locked.
    EXPECT_EQ(Describe(ModeParAdmin, Flags(true, true, true, false, false)),
              (Keys{"index:0", "drevan_id:0", "label:0", "ucsel:1", "group:1", "group_index:1", "pwl_rd:1",
                    "pwl_wr:1", "status:1", "def_name:1", "usr_name:1", "unit:1", "limit_lo:1", "limit_hi:1",
                    "value:1", "value_2:1"}));
    EXPECT_EQ(Describe(ModeMMIAdmin, Flags(false, false, true, false, false)),
              (Keys{"index:0", "label:0", "group:0", "pwl_rd:1"}));
    // Limits and values are columns of their own here, with mmi_ keys, and appear with the higher
    // flags. The list before has four columns and lets just the read level be edited.
    EXPECT_EQ(Describe(ModeMMIAdmin, Flags(true, true, true, false, false)),
              (Keys{"index:0", "label:0", "ucsel:1", "group:1", "group_index:1", "pwl_rd:1", "pwl_wr:1",
                    "status:1", "def_name:1", "usr_name:1", "unit:1", "mmi_limit_lo:1", "mmi_limit_hi:1",
                    "mmi_value_def:1", "mmi_value:1"}));
}

TEST(ParameterGridCatalogueTest, AccessLevelTableOffersNoLevelAboveTheApplications)
{
    // Entries have the form number:name, separated by commas, and the list ends at the given
    // level, so 3 gives three entries.
    EXPECT_EQ(Catalogue::BuildAccessLevelTable(2), "1:MMI,2:User");
    EXPECT_EQ(Catalogue::BuildAccessLevelTable(3), "1:MMI,2:User,3:OEM");
    EXPECT_EQ(Catalogue::BuildAccessLevelTable(5), "1:MMI,2:User,3:OEM,4:Application,5:Developer");
    const PropertyMap read = Catalogue::BuildProperties(K::kReadLevel, ModeParAdmin, 4);
    EXPECT_EQ(read.GetAsString("value_table"), "1:MMI,2:User,3:OEM,4:Application");
    // In the template # stands for the number and $ for the name, so the first entry reads "1:
    // MMI".
    EXPECT_EQ(read.GetAsString("value_table_generate_template"), "#: $");
    EXPECT_EQ(read.GetAsString("helptext"), "Minimum access level to allow read access");
}

// Every named level shows its name, whatever the application's level; a level without a name, as a
// drive's record may hold, its number alone.
TEST(ParameterGridCatalogueTest, AccessLevelTexts)
{
    const struct
    {
        long level;
        const char* expected;
    } cases[] = {{0, "0"}, {1, "1: MMI"}, {3, "3: OEM"}, {5, "5: Developer"}, {6, "6"}, {-1, "-1"}};
    for (const auto& c : cases)
    {
        // The cell is built for level 2, so its own value_table ends at User. Level 3 must still
        // give "3: OEM", so the names cannot be looked up in the cell's table.
        PropertyMap cell = Catalogue::BuildProperties(K::kReadLevel, ModeMMIAdmin, 2);
        cell.SetLong("value", c.level);
        EXPECT_EQ(Catalogue::FormatAccessLevel(cell), c.expected) << c.level;
    }
    EXPECT_EQ(Catalogue::FormatAccessLevel(PropertyMap()), "");
    EXPECT_TRUE(Catalogue::IsAccessLevelKey("pwl_wr"));
    EXPECT_FALSE(Catalogue::IsAccessLevelKey("status"));
}

TEST(ParameterGridCatalogueTest, ColumnPropertiesAndLabels)
{
    // One column with two templates: the administration mode shows number and name, the value mode
    // the name alone.
    EXPECT_EQ(Catalogue::BuildProperties(K::kAcceptance, ModeParAdmin, 2)
                  .GetAsString("value_table_generate_template"),
              "#: $");
    EXPECT_EQ(Catalogue::BuildProperties(K::kAcceptance, ModeParValue, 2)
                  .GetAsString("value_table_generate_template"),
              "$");
    EXPECT_EQ(Catalogue::BuildProperties(K::kAcceptance, ModeParValue, 2).GetAsString("value_table"),
              "0:Setup,1:Ready,2:Always");
    EXPECT_EQ(Catalogue::BuildProperties(K::kController, ModeParAdmin, 2).GetAsString("value_table"),
              "0:App,1:Pwr");
    const PropertyMap group = Catalogue::BuildProperties(K::kGroupNumber, ModeMMIAdmin, 2);
    // The default of -1 makes a missing limit fail instead of passing for the valid lower limit 0.
    EXPECT_EQ(group.GetAsLong("limit_lo", -1), 0);
    EXPECT_EQ(group.GetAsLong("limit_hi", -1), 31);
    EXPECT_EQ(Catalogue::BuildProperties(K::kGroupIndex, ModeParAdmin, 2).GetAsLong("limit_hi", -1), 255);
    EXPECT_EQ(Catalogue::BuildProperties(K::kUnit, ModeParAdmin, 2).GetAsLong("limit_hi", -1), 8);
    EXPECT_EQ(Catalogue::BuildProperties(K::kGermanName, ModeParAdmin, 2).GetAsLong("limit_hi", -1), 16);
    EXPECT_FALSE(
        Catalogue::BuildProperties(K::kMMIValue, ModeMMIAdmin, 2).Has("value_table_generate_template"));

    EXPECT_EQ(Catalogue::GetLabel(K::kMMIValue), "Value 1");
    EXPECT_EQ(Catalogue::GetLabel(K::kMMIMinValue), "Min Value");
    EXPECT_EQ(Catalogue::GetLabel(K::kCompare2), "Compare 2");
    // The window name is not simply the mode's name: the list mode goes under ParValue.
    EXPECT_EQ(Catalogue::GetWindowName(ModeParValueList), "ParValue");
    EXPECT_EQ(Catalogue::GetWindowName(ModeMMIAdmin), "MMIAdmin");
    EXPECT_TRUE(Catalogue::GetInfo(K::kIndex).rightAligned);
    EXPECT_FALSE(Catalogue::GetInfo(K::kGroupChoice).rightAligned);
    EXPECT_TRUE(Catalogue::GetInfo(K::kGroupNumber).rightAligned);
}
} // namespace
