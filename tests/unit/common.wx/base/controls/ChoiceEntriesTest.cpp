/*
 * Checks how a property map becomes the entries of a choice control, the text shown for its value,
 * and the value a chosen entry stands for. Maps with a value table number their entries, while
 * maps with a choice list use the position as the value. The tests build the entries from a map
 * first and then turn selections back into values, because a selection is an index and can differ
 * from the value.
 */
#include "common.wx/base/controls/ChoiceEntries.h"

#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/base/values/VariantConversion.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qzx;

namespace
{
PropertyMap TableMap(int32_t value, const wxString& table = "0:Off,1:On")
{
    PropertyMap map;
    map.SetString("value_table", table);
    map.Set(SetMode::AssignOrAdd, "value", MakeLongVariant(value));
    return map;
}

std::vector<wxString> Texts(const ChoiceEntries& entries)
{
    return std::vector<wxString>(entries.texts.begin(), entries.texts.end());
}
} // namespace

TEST(ChoiceEntries, TableShowsEntryAndAlwaysOffersTheCurrentValue)
{
    PropertyMap map = TableMap(1);
    EXPECT_EQ(FormatChoiceText(map), "1: On");
    map.SetString("value_table_generate_template", "$");
    EXPECT_EQ(FormatChoiceText(map), "On");

    // Value 5 is not in the table, so an entry is added at index 2 with nothing after its colon.
    // Selecting index 2 gives 5 back, not 2.
    const PropertyMap absent = TableMap(5);
    EXPECT_EQ(FormatChoiceText(absent), "5:");
    const ChoiceEntries entries = BuildChoiceEntries(absent);
    EXPECT_EQ(Texts(entries), (std::vector<wxString>{"0: Off", "1: On", "5:"}));
    EXPECT_EQ(entries.selection, 2);
    EXPECT_EQ(ChoiceValueForSelection(entries, 0), 0);
    EXPECT_EQ(ChoiceValueForSelection(entries, 2), 5);
}

TEST(ChoiceEntries, LimitsRemoveEntriesButNotTheCurrentValue)
{
    PropertyMap inside = TableMap(1);
    // Removing entry 0 moves value 1 to index 0, so index and value no longer agree.
    inside.SetLong("limit_lo", 1);
    ChoiceEntries entries = BuildChoiceEntries(inside);
    EXPECT_EQ(Texts(entries), (std::vector<wxString>{"1: On"}));
    EXPECT_EQ(entries.selection, 0);

    // The limit drops 0, but as the current value it returns as "0:" without its table text, ahead
    // of "1: On".
    PropertyMap outside = TableMap(0);
    outside.SetLong("limit_lo", 1);
    entries = BuildChoiceEntries(outside);
    EXPECT_EQ(Texts(entries), (std::vector<wxString>{"0:", "1: On"}));
    EXPECT_EQ(entries.selection, 0);
    EXPECT_EQ(ChoiceValueForSelection(entries, 1), 1);
    // The control itself still shows the full table's text.
    EXPECT_EQ(FormatChoiceText(outside), "0: Off");
}

TEST(ChoiceEntries, StartKeySelectsFirstEntryBeginningWithItCaseSensitively)
{
    PropertyMap map;
    map.SetString("choice_list", "Apple,Banana,Berry");
    // "B" fits both Banana and Berry, and the earlier one at index 1 wins. "b" fits none, which
    // leaves index 0.
    map.SetString("choice_start_key", "B");
    EXPECT_EQ(BuildChoiceEntries(map).selection, 1);
    map.SetString("choice_start_key", "b");
    EXPECT_EQ(BuildChoiceEntries(map).selection, 0);
    map.SetLong("value", 2);
    EXPECT_EQ(BuildChoiceEntries(map).selection, 2);
    EXPECT_EQ(FormatChoiceText(map), "Berry");
}

TEST(ChoiceEntries, ConfirmingWithoutSelectionKeepsTheStartValue)
{
    PropertyMap list;
    list.SetString("choice_list", "A,B");
    // A list of two has no position 7, so nothing is selected and the shown text is empty, yet
    // confirming must give 7 back unchanged.
    list.SetLong("value", 7);
    ChoiceEntries entries = BuildChoiceEntries(list);
    EXPECT_EQ(entries.selection, -1);
    EXPECT_EQ(ChoiceValueForSelection(entries, -1), 7);
    EXPECT_EQ(ChoiceValueForSelection(entries, 1), 1);
    EXPECT_EQ(FormatChoiceText(list), "");
    list.SetLong("value", -1);
    EXPECT_EQ(FormatChoiceText(list), "");

    // With neither table nor list, the value itself is the sole entry, but it is not preselected.
    PropertyMap single;
    single.SetLong("value", 3);
    entries = BuildChoiceEntries(single);
    EXPECT_EQ(Texts(entries), (std::vector<wxString>{"3"}));
    EXPECT_EQ(entries.selection, -1);
    EXPECT_EQ(ChoiceValueForSelection(entries, -1), 3);
    EXPECT_EQ(ChoiceValueForSelection(entries, 0), 3);

    const ChoiceEntries table = BuildChoiceEntries(TableMap(1));
    EXPECT_EQ(ChoiceValueForSelection(table, -1), 1);
    EXPECT_EQ(ChoiceValueForSelection(table, 9), 1);
}

TEST(ChoiceEntries, ChoiceListKeepsTextsWithCommas)
{
    // Joined with a bare comma, these texts would read back as three entries. Two entries with
    // "b,c" at index 1 show that the comma inside a text survives.
    const wxString list = AppendChoiceText(AppendChoiceText("", "a"), "b,c");
    PropertyMap map;
    map.SetString("choice_list", list);
    map.SetLong("value", 1);
    EXPECT_EQ(FormatChoiceText(map), "b,c");
    EXPECT_EQ(BuildChoiceEntries(map).texts.size(), 2u);
}
