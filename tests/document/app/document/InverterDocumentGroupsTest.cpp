// Group lists of the device document: membership, display order, group numbers, names and the
// group choice tables.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "support/FakeDefinitionAccess.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{
using Props = std::initializer_list<std::pair<const char*, wxVariant>>;

// Each test fills the object list of its own document through Add and AddParameter, then compares
// the id lists, group numbers and choice strings derived from it. The expected vectors are
// compared element by element, so the order counts as much as the membership.
class InverterDocumentGroupsTest : public testing::Test
{
protected:
    // Creates the object with the properties.
    void Add(uint32_t id, Props props)
    {
        // The selection test calls this several times for 0x20170, so a repeated id must end up
        // with the new values. AssignOrAdd lets the same call serve properties that already exist
        // and ones that don't.
        auto& objects = document.GetParameters();
        objects.CreateObject(static_cast<int32_t>(id));
        for (const auto& [name, value] : props)
            objects.SetProperty(static_cast<int32_t>(id), name, value, SetMode::AssignOrAdd);
    }
    // A parameter listed in a filter group at a position.
    void AddParameter(uint32_t id, long filterGroup, long groupIndex, long index = 0)
    {
        // The key by group reads filter_group and group_index, the key by index reads index.
        // Callers that leave index at 0 produce ties under the second key, so those entries keep
        // their vector order.
        Add(id, {{"filter_group", wxVariant(filterGroup)},
                 {"group_index", wxVariant(groupIndex)},
                 {"index", wxVariant(index)}});
    }

    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    qzx::MessageRecorder messages;
    InverterDocument document;
};
} // namespace

// The value of 0x20170 decides which group_index ranges stay visible. With selection 1 the
// positions 20 and 150 pass and 220 is dropped; with selection 2 the positions 20 and 220 pass and
// 150 is dropped.
TEST_F(InverterDocumentGroupsTest, OptionUnitSelectionLimitsItsGroups)
{
    AddParameter(0x20001, 33, 150);
    AddParameter(0x20002, 34, 220);
    AddParameter(0x20003, 33, 20);
    struct Case
    {
        long selection;
        bool showAll;
        NativeIDList expected;
    };
    const Case cases[] = {
        {1, false, {0x20003, 0x20001}},          // up to 99 and 100 to 199
        {2, false, {0x20003, 0x20002}},          // up to 99 and 200 to 255
        {0, false, {0x20003, 0x20001, 0x20002}}, // any other selection: all
        {1, true, {0x20003, 0x20001, 0x20002}},  // show all ignores the selection
    };
    for (const Case& c : cases)
    {
        // The selection itself is not listed at this level.
        Add(0x20170, {{"value", wxVariant(c.selection)}, {"pwl_rd", wxVariant(9L)}});
        // In the unrestricted rows the order is group 33 at 20, group 33 at 150, then group 34 at
        // 220, which is neither the creation order nor the id order.
        EXPECT_EQ(c.expected, document.CollectGroupParameterIds(InverterDocument::kGroupAll, c.showAll,
                                                                InverterDocument::kKeyByGroup))
            << c.selection << " " << c.showAll;
    }
    // Removes the selection object left by the last case, because its presence would decide what
    // the next call lists.
    document.GetParameters().Clear();
    // Without 0x20170 every member is listed.
    AddParameter(0x20002, 34, 220);
    EXPECT_EQ(NativeIDList{0x20002},
              document.CollectGroupParameterIds(34, false, InverterDocument::kKeyByGroup));
}

// The ids are chosen so that vector order, group key and index key give three different sequences.
// Ties appear under both keys, so replacing the stable sort by an unstable one could swap entries
// and break the comparison.
TEST_F(InverterDocumentGroupsTest, OrderIsStableByKey)
{
    AddParameter(0x20010, 2, 5, 9);
    AddParameter(0x20011, 1, 7, 3);
    AddParameter(0x20012, 2, 5, 1); // the same group key as 0x20010
    AddParameter(0x20013, 1, 7, 3); // the same index and group key as 0x20011
    AddParameter(0x20014, 2, -1, 2);
    // The filter group is compared first and the position second. The pairs sort as (1,7), (1,7),
    // (2,-1), (2,5), (2,5), so position 7 in group 1 comes before position -1 in group 2, and a
    // negative position precedes the others of its group.
    EXPECT_EQ(
        (NativeIDList{0x20011, 0x20013, 0x20014, 0x20010, 0x20012}),
        document.CollectGroupParameterIds(InverterDocument::kGroupAll, false, InverterDocument::kKeyByGroup));
    // By index the keys are 1, 2, 3, 3, 9. The groups mix freely here, and 0x20011 stays ahead of
    // 0x20013 because both have index 3.
    EXPECT_EQ(
        (NativeIDList{0x20012, 0x20014, 0x20011, 0x20013, 0x20010}),
        document.CollectGroupParameterIds(InverterDocument::kGroupAll, false, InverterDocument::kKeyByIndex));
    EXPECT_EQ((NativeIDList{0x20014, 0x20010, 0x20012}),
              document.CollectGroupParameterIds(2, false, InverterDocument::kKeyByGroup));
    // Both known modes must leave the recorder empty; otherwise the count of one after the unknown
    // mode would prove nothing.
    EXPECT_TRUE(messages.Messages().empty());

    // An unknown key mode is reported once and keeps the vector order.
    EXPECT_EQ((NativeIDList{0x20010, 0x20011, 0x20012, 0x20013, 0x20014}),
              document.CollectGroupParameterIds(InverterDocument::kGroupAll, false, 5));
    // One message for five objects shows that the mode is not reported again per object or per
    // comparison. The assertion is fatal because the next lines read element 0.
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(messages.Messages()[0].message.StartsWith("E99998")) << messages.Messages()[0].message;
    EXPECT_TRUE(messages.Messages()[0].message.Contains("value=5"));
    EXPECT_TRUE(messages.Messages()[0].message.Contains("'inverterDocument'"));
}

// Four conditions decide membership: the kind in the id's upper half, the filter group, the read
// level in pwl_rd, and group 31, which hides an object until showAll is set. For example 0x110005
// >> 16 is 17, while 0x20001 is of kind 2.
TEST_F(InverterDocumentGroupsTest, MembershipByKindReadabilityAndHiddenGroup)
{
    AddParameter(0x20001, 3, 1);
    Add(0x20002,
        {{"filter_group", wxVariant(3L)}, {"group_index", wxVariant(2L)}, {"group", wxVariant(31L)}});
    Add(0x20003,
        {{"filter_group", wxVariant(3L)}, {"group_index", wxVariant(3L)}, {"pwl_rd", wxVariant(3L)}});
    Add(0x110005, {{"filter_group", wxVariant(3L)}, {"group_index", wxVariant(0L)}}); // kind 17
    Add(0x60001, {{"filter_group", wxVariant(3L)}});                                  // not a parameter
    const auto collect = [&](int32_t group, bool showAll)
    { return document.CollectGroupParameterIds(group, showAll, InverterDocument::kKeyByGroup); };
    // Kind 17 is left out of the list for all groups but appears when its own group 3 is
    // requested, where its position 0 puts it ahead of 0x20001.
    EXPECT_EQ((NativeIDList{0x20001}), collect(InverterDocument::kGroupAll, false));
    EXPECT_EQ((NativeIDList{0x110005, 0x20001}), collect(3, false));
    // showAll lifts the hiding by group 31 but not the read level: 0x20003 needs level 3 and is
    // still missing.
    EXPECT_EQ((NativeIDList{0x110005, 0x20001, 0x20002}), collect(3, true));
    EXPECT_TRUE(collect(4, true).empty());
    // The level is changed after the document has already built lists, so it has to be looked up
    // per call and not kept from an earlier one. Even with showAll the kind 17 object stays out of
    // the list for all groups.
    services.accessLevel = 3;
    EXPECT_EQ((NativeIDList{0x20001, 0x20002, 0x20003}), collect(InverterDocument::kGroupAll, true));
}

// Two parameters share group 5, which must yield one number. The -1 of an object without a filter
// group goes to the end although it is numerically the smallest.
TEST_F(InverterDocumentGroupsTest, GroupNumbersAreDistinctWithMinusOneLast)
{
    AddParameter(0x20001, 5, 1);
    AddParameter(0x20002, 0, 1);
    AddParameter(0x20003, 5, 2);
    Add(0x20004, {{"index", wxVariant(4L)}}); // no filter group: -1
    Add(0x20005, {{"filter_group", wxVariant(9L)}, {"group", wxVariant(31L)}});
    Add(0x20006, {{"filter_group", wxVariant(12L)}, {"pwl_rd", wxVariant(5L)}});
    Add(0x110001, {{"filter_group", wxVariant(7L)}, {"pwl_rd", wxVariant(5L)}}); // not tested for reading
    // Group 9 is missing because its one object is hidden by group 31, and group 12 because its
    // object needs read level 5. Group 7 comes from the kind 17 object despite the same read
    // level.
    EXPECT_EQ((std::vector<int32_t>{0, 5, 7, -1}), document.CollectGroupNumbers(false));
    // showAll is not a plain superset: 9 comes in, but 7 drops out, since the kind 17 object
    // contributes its group only without showAll. Group 12 stays unreadable in both calls.
    EXPECT_EQ((std::vector<int32_t>{0, 5, 9, -1}), document.CollectGroupNumbers(true));
}

// A group name comes from fixed texts for the negative pseudo groups, from the names kept with the
// parameters or from the definitions. A number known to none of them gets the text "group" and the
// number.
TEST_F(InverterDocumentGroupsTest, GroupNamesAndValueTables)
{
    AddParameter(0x20001, 5, 1);
    AddParameter(0x20002, 12, 1);
    document.GetParameters().SetGroupName(5, "Motor");
    EXPECT_EQ("All Parameters", document.GetGroupName(-1));
    EXPECT_EQ("Values Different", document.GetGroupName(-2));
    EXPECT_EQ("Data Sets Different", document.GetGroupName(-3));
    EXPECT_EQ("Motor", document.GetGroupName(5));
    EXPECT_EQ("group 12", document.GetGroupName(12));
    // Group 70 has no parameter, so the name lookup doesn't depend on the group being in use. The
    // name is entered after other names were already asked for and must still be found.
    definitions.groupNames[70] = "Option unit";
    EXPECT_EQ("Option unit", document.GetGroupName(70));

    // The table is a comma-separated list of value and text joined by a colon. No compare values
    // and no second data set are in use, so the plain table starts at -1.
    EXPECT_EQ("-1:All Parameters,5:Motor,12:group 12", document.BuildGroupValueTable(false));
    // With showAll the text repeats the number, padded to two characters, before the name: group 5
    // becomes "5: 5 : Motor" and group 12 becomes "12:12 : group 12". The pseudo entry keeps its
    // plain form.
    EXPECT_EQ("-3:Data Sets Different,-1:All Parameters,5: 5 : Motor,12:12 : group 12",
              document.BuildGroupValueTable(true));
}

// MMI data use the property group where parameters use filter_group. Group 6 is withheld at access
// level 3 and listed at level 4, while 0xE0004 needs read level 5 and stays out at both. The
// parameter 0x20001 must not slip in by its kind.
TEST_F(InverterDocumentGroupsTest, MMIListsFollowTheAccessLevel)
{
    Add(0xE0000, {{"group", wxVariant(1L)}, {"group_index", wxVariant(4L)}, {"index", wxVariant(0L)}});
    Add(0xE0001, {{"group", wxVariant(0L)}, {"group_index", wxVariant(9L)}, {"index", wxVariant(1L)}});
    Add(0xE0002, {{"group", wxVariant(6L)}, {"group_index", wxVariant(0L)}, {"index", wxVariant(2L)}});
    Add(0xE0003, {{"group_index", wxVariant(1L)},
                  {"index", wxVariant(3L)}}); // group 0 for the ids, -1 for the numbers
    Add(0xE0004, {{"group", wxVariant(0L)}, {"pwl_rd", wxVariant(5L)}});
    AddParameter(0x20001, 1, 1);

    services.accessLevel = 3;
    // The keys are (0,1), (0,9) and (1,4). The first belongs to 0xE0003, whose missing group
    // counts as 0 here.
    EXPECT_EQ((NativeIDList{0xE0003, 0xE0001, 0xE0000}),
              document.CollectMMIIds(-1, InverterDocument::kKeyByGroup));
    EXPECT_EQ((NativeIDList{0xE0000, 0xE0001, 0xE0003}),
              document.CollectMMIIds(-1, InverterDocument::kKeyByIndex));
    EXPECT_TRUE(document.CollectMMIIds(6, InverterDocument::kKeyByGroup).empty());
    // 0xE0003 has no group property, yet -1 is absent at this level and shows up at level 4. The
    // id list contains the object at both levels.
    EXPECT_EQ((std::vector<int32_t>{0, 1}), document.CollectMMIGroupNumbers());
    EXPECT_EQ("-1:All Groups,0: 0 : group 0,1: 1 : group 1", document.BuildGroupNumberValueTable());

    // The higher level adds group 6 at the end of the id list, and adds both 6 and the trailing -1
    // to the numbers.
    services.accessLevel = 4;
    EXPECT_EQ((NativeIDList{0xE0003, 0xE0001, 0xE0000, 0xE0002}),
              document.CollectMMIIds(-1, InverterDocument::kKeyByGroup));
    EXPECT_EQ((NativeIDList{0xE0002}), document.CollectMMIIds(6, InverterDocument::kKeyByGroup));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 6, -1}), document.CollectMMIGroupNumbers());
    EXPECT_TRUE(messages.Messages().empty());
    // 2 is not a known key mode, so the ids come back in vector order. The members are still
    // filtered: 0xE0004 remains absent.
    EXPECT_EQ((NativeIDList{0xE0000, 0xE0001, 0xE0002, 0xE0003}), document.CollectMMIIds(-1, 2));
    EXPECT_EQ(1u, messages.Messages().size());
}

// Objects of kinds 6 and 7 are merged and sorted by group_index, not by id or kind: -1, 0, 1, 2.
// For kind 7 the position is also the condition for being an actual value at all, while kind 6 may
// lack it.
TEST_F(InverterDocumentGroupsTest, ActualValuesThenHeldScopeSignals)
{
    Add(0x60003, {{"group_index", wxVariant(2L)}});
    Add(0x60001, {{"group_index", wxVariant(1L)}});
    Add(0x70005, {{"group_index", wxVariant(0L)}});
    Add(0x70006, {});                          // kind 7 without a position: not an actual value
    Add(0x60002, {{"pwl_rd", wxVariant(9L)}}); // not readable
    Add(0x60004, {});                          // no position: -1 sorts first
    Add(0x80001, {});
    Add(0x30002, {});
    Add(0x90005, {});
    EXPECT_EQ((NativeIDList{0x60004, 0x70005, 0x60001, 0x60003}), document.GetActualValueIds());
    // The scope list starts with the actual values in unchanged order and then takes kinds 9, 3
    // and 8. That sequence is neither numeric nor the creation order 8, 3, 9, so it is fixed by
    // the document.
    EXPECT_EQ((NativeIDList{0x60004, 0x70005, 0x60001, 0x60003, 0x90005, 0x30002, 0x80001}),
              document.GetScopeSignals());
}

// The same objects go through three stages: no compare values, compare values with the second data
// set off, and compare values with it on. The stages build on each other, so their order matters.
TEST_F(InverterDocumentGroupsTest, PseudoGroupsListDifferingValues)
{
    // 0x20146 carries the document's compare mark; 0x2008A switches the second data set on.
    Add(0x20146, {{"filter_group", wxVariant(1L)}, {"value", wxVariant(1.0)}, {"value_2", wxVariant(1.0)}});
    Add(0x20010, {{"filter_group", wxVariant(1L)}, {"value", wxVariant(5.0)}, {"value_2", wxVariant(6.0)}});
    // Holds the same pair 5 and 6 as 0x20010, but no_data_set says the second value doesn't count,
    // so this object must stay out of the data-set list.
    Add(0x20011, {{"filter_group", wxVariant(1L)},
                  {"value", wxVariant(5.0)},
                  {"value_2", wxVariant(6.0)},
                  {"no_data_set", wxVariant(true)}});
    Add(0x20012, {{"filter_group", wxVariant(2L)}, {"value", wxVariant(3.0)}, {"value_2", wxVariant(3.0)}});
    Add(0x2008A, {{"filter_group", wxVariant(2L)}, {"value", wxVariant(0L)}, {"value_2", wxVariant(0L)}});
    const auto collect = [&](int32_t group, bool showAll)
    { return document.CollectGroupParameterIds(group, showAll, InverterDocument::kKeyByIndex); };

    // No compare values: nothing differs from them.
    EXPECT_TRUE(collect(InverterDocument::kGroupCompareDiff, false).empty());
    // The list of data-set differences can be collected although the switch 0x2008A is still 0.
    // The switch only decides whether the plain choice table offers the entry, as the next check
    // shows.
    EXPECT_EQ(NativeIDList{0x20010}, collect(InverterDocument::kGroupDataSetDiff, false));
    EXPECT_EQ("-1:All Parameters,1:group 1,2:group 2", document.BuildGroupValueTable(false));

    // Compare values: 0x20012 differs in data set 1, 0x20010 and 0x20011 in data set 2 only.
    qzx::ParameterObjectVector file;
    file.CreateAndSetProperty(0x20146, "value", wxVariant(1.0), SetMode::AssignOrAdd);
    file.SetProperty(0x20146, "value_2", wxVariant(1.0), SetMode::AssignOrAdd);
    for (int32_t id : {0x20010, 0x20011})
    {
        // The document holds 5 and 6 for these two ids. The first value agrees with the file and
        // the second does not.
        file.CreateAndSetProperty(id, "value", wxVariant(5.0), SetMode::AssignOrAdd);
        file.SetProperty(id, "value_2", wxVariant(5.0), SetMode::AssignOrAdd);
    }
    file.CreateAndSetProperty(0x20012, "value", wxVariant(4.0), SetMode::AssignOrAdd);
    file.SetProperty(0x20012, "value_2", wxVariant(3.0), SetMode::AssignOrAdd);
    file.CreateAndSetProperty(0x2008A, "value", wxVariant(0L), SetMode::AssignOrAdd);
    file.SetProperty(0x2008A, "value_2", wxVariant(0L), SetMode::AssignOrAdd);
    document.SetCompareValues(file);
    ASSERT_TRUE(document.HasCompareValues());
    // While 0x2008A is 0 only first values are compared: 3 against 4 makes 0x20012 differ, and the
    // differing second values of 0x20010 stay unnoticed.
    EXPECT_EQ(NativeIDList{0x20012}, collect(InverterDocument::kGroupCompareDiff, false));
    EXPECT_EQ("-2:Values Different,-1:All Parameters,1:group 1,2:group 2",
              document.BuildGroupValueTable(false));

    // With the second data set in use its differences count too, unless the parameter has none.
    document.GetParameters().SetProperty(0x2008A, "value", wxVariant(1L), SetMode::AssignOrAdd);
    ASSERT_TRUE(document.HasDataSets());
    // (The switch itself now differs from the file and from its data set 2.)
    EXPECT_EQ((NativeIDList{0x20010, 0x20012, 0x2008A}), collect(InverterDocument::kGroupCompareDiff, false));
    EXPECT_EQ((NativeIDList{0x20010, 0x2008A}), collect(InverterDocument::kGroupDataSetDiff, false));
    EXPECT_EQ("-3:Data Sets Different,-2:Values Different,-1:All Parameters,1:group 1,2:group 2",
              document.BuildGroupValueTable(false));
    // Show all: the data-set entry always, the compare entry never.
    EXPECT_EQ("-3:Data Sets Different,-1:All Parameters,1: 1 : group 1,2: 2 : group 2",
              document.BuildGroupValueTable(true));
}
