#include "common.wx/base/widgets/ComboReconcile.h"

#include "support/ComboItemsModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ComboItemsModel;

namespace
{
struct ReconcileCase
{
    const char* name;
    std::vector<wxString> before;
    const char* table;
    const char* after;
    std::vector<std::string> edits;
};

class ComboReconcile : public testing::TestWithParam<ReconcileCase>
{
};

TEST_P(ComboReconcile, EditsTheItemsInPlace)
{
    const ReconcileCase& c = GetParam();
    ComboItemsModel items(c.before);
    qzx::ReconcileComboItems(items, c.table);
    EXPECT_EQ(items.Describe(), c.after);
    EXPECT_EQ(items.Edits(), c.edits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboReconcile,
    testing::Values(
        // B falls away because C is found after it; nothing is inserted.
        ReconcileCase{
            "FoundLaterDeletesBetween", {"A", "B", "C"}, "1:A,3:C", "A=1,C=3", {"set0", "del1", "set1"}},
        // The case-free search finds A where "a" belongs: "a" is inserted, A is surplus.
        ReconcileCase{"CaseOnlyAtSamePlaceInserts", {"A"}, "1:a", "a=1", {"ins0", "del1"}},
        // Found further down ignoring case: the item keeps its own spelling.
        ReconcileCase{"FoundLaterKeepsItsSpelling", {"x", "Beta"}, "2:BETA", "Beta=2", {"del0", "set0"}},
        // Items follow number order, not the order of the text.
        ReconcileCase{"NumberOrder", {}, "2:Two,1:One", "One=1,Two=2", {"ins0", "ins1"}},
        ReconcileCase{"EmptyTableEmptiesTheList", {"A", "B"}, "", "", {"del0", "del0"}},
        // Found before its place: inserted again rather than taken from there.
        ReconcileCase{"FoundEarlierInserts", {"A", "x"}, "1:A,2:a", "A=1,a=2", {"set0", "ins1", "del2"}},
        // A table that stops parsing keeps the entries read before the fault.
        ReconcileCase{"BrokenTableKeepsWhatParsed", {}, "1:A,x:B", "A=1", {"ins0"}}),
    [](const testing::TestParamInfo<ReconcileCase>& info) { return std::string(info.param.name); });

TEST(ComboReconcileRepeat, SecondRunOnlyRenumbers)
{
    ComboItemsModel items({"Off", "On", "Auto"});
    qzx::ReconcileComboItems(items, "0:Off,1:On,2:Auto");
    ComboItemsModel again = items;
    qzx::ReconcileComboItems(again, "10:Off,11:On,12:Auto");
    EXPECT_EQ(again.Describe(), "Off=10,On=11,Auto=12");
    EXPECT_EQ(again.Edits().size(), items.Edits().size() + 3);
}
} // namespace
