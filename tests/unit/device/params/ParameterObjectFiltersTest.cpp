/*
 * Checks the filters that choose parameter objects by id, kind, group, differing values or
 * firmware range, and the function that collects matching definitions. Objects are built in memory
 * by one helper, and a second helper asks each filter and its clone, so a clone that loses a
 * setting fails the same test. Two tests go further and run filters over a whole vector or a set
 * of definitions.
 */
#include "device/params/DifferentPropertyValuesFilter.h"
#include "device/params/DrevanActualValuesFilter.h"
#include "device/params/DrevanZRPNativeIDFilter.h"
#include "device/params/DrevanZRPParameterFilter.h"
#include "device/params/ParameterGroupNameFilter.h"

#include "common.wx/base/params/ParameterObjectFilterAND.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"

#include "support/FakeDefinitionAccess.h"

#include <gtest/gtest.h>

namespace
{
qzx::ParameterObject Object(int32_t id, std::initializer_list<std::pair<const char*, wxVariant>> properties)
{
    // The object stands alone, outside a vector, because a filter looks only at the object it is
    // given.
    qzx::ParameterObject object(id);
    for (const auto& [name, value] : properties)
        object.GetProperties().Set(SetMode::AssignOrAdd, name, value);
    return object;
}

// Accept, and the same answer from a clone.
bool Accepts(const qzx::ParameterObjectFilter& filter, const qzx::ParameterObject& object)
{
    const bool accepted = filter.Accept(object);
    EXPECT_EQ(filter.Clone()->Accept(object), accepted);
    return accepted;
}

TEST(ParameterObjectFiltersTest, NativeIdsKindAndGroupNames)
{
    // The repeated id is dropped and the order of first appearance is kept.
    const DrevanZRPNativeIDFilter ids({0x20001, 0x60002, 0x20001});
    EXPECT_EQ(ids.GetIds(), (NativeIDList{0x20001, 0x60002}));
    EXPECT_TRUE(Accepts(ids, Object(0x60002, {})));
    EXPECT_FALSE(Accepts(ids, Object(0x20002, {})));

    const DrevanZRPParameterFilter parameters;
    // The kind decides, not the number: 0x203FF is kind 2, while 0x100003 is kind 16 and 0xE0001
    // is kind 14.
    EXPECT_TRUE(Accepts(parameters, Object(0x203FF, {})));
    EXPECT_FALSE(Accepts(parameters, Object(0x100003, {})));
    EXPECT_FALSE(Accepts(parameters, Object(0xE0001, {})));

    const ParameterGroupNameFilter groupNames;
    // 31 and 63 have all of the low five bits set and pass, 32 has none of them and fails. A
    // number stored as text counts like a number, and a missing property fails.
    EXPECT_TRUE(Accepts(groupNames, Object(0x20001, {{"filter_group", MakeLongVariant(31)}})));
    EXPECT_TRUE(Accepts(groupNames, Object(0x20001, {{"filter_group", wxVariant(wxString("63"))}})));
    EXPECT_FALSE(Accepts(groupNames, Object(0x20001, {{"filter_group", MakeLongVariant(32)}})));
    EXPECT_FALSE(Accepts(groupNames, Object(0x20001, {})));
}

TEST(ParameterObjectFiltersTest, DifferentValuesWithTolerances)
{
    const DifferentPropertyValuesFilter different("value", "value_2", 0.01, 0.5);
    // Neither tolerance alone would cover a difference of 1.4. Together they allow about 1 % of
    // 100 plus 0.5 = 1.5, so 1.4 counts as equal and 1.6 as different.
    EXPECT_FALSE(Accepts(different, Object(1, {{"value", wxVariant(100.0)}, {"value_2", wxVariant(101.4)}})));
    EXPECT_TRUE(Accepts(different, Object(1, {{"value", wxVariant(100.0)}, {"value_2", wxVariant(101.6)}})));
    // A double 1.0 and a long 1 count as different although the numbers match, because the types
    // differ.
    EXPECT_TRUE(Accepts(different, Object(1, {{"value", wxVariant(1.0)}, {"value_2", MakeLongVariant(1)}})));
    EXPECT_FALSE(
        Accepts(different, Object(1, {{"value", MakeLongVariant(3)}, {"value_2", MakeLongVariant(3)}})));

    // The document's use: ids of a list whose value differs from data set 2.
    qzx::ParameterObjectVector vector;
    for (const int32_t id : {0x20001, 0x20002, 0x20003})
    {
        vector.CreateAndSetProperty(id, "value", wxVariant(1.0), SetMode::AssignOrAdd);
        // Only the first id has equal values. The others differ by 1.0, well over the roughly 0.5
        // allowed here.
        vector.SetProperty(id, "value_2", wxVariant(id == 0x20001 ? 1.0 : 2.0), SetMode::AssignOrAdd);
    }
    // The id filter is a temporary that is gone after this statement, so the combined filter
    // cannot rely on a reference to it. 0x20003 differs too but is not in the id list, which
    // leaves 0x20002.
    const qzx::ParameterObjectFilterAND both(DrevanZRPNativeIDFilter({0x20001, 0x20002}), different);
    qzx::ParameterIdList found;
    vector.GetIds(found, &both);
    EXPECT_EQ(found, qzx::ParameterIdList{0x20002});
}

TEST(ParameterObjectFiltersTest, ActualValuesByFirmwareWindow)
{
    // The version holds the major number in the upper half and the minor in the lower: 0x30046 is
    // 3 and 0x46 = 70, so 3.70.
    const DrevanActualValuesFilter v370(0x30046);
    const DrevanActualValuesFilter any(kInvalidVersion);
    const auto from = [](uint32_t v)
    { return std::pair<const char*, wxVariant>("min_version_number", MakeULongVariant(v)); };
    const auto upTo = [](uint32_t v)
    { return std::pair<const char*, wxVariant>("max_version_number", MakeULongVariant(v)); };

    EXPECT_TRUE(Accepts(v370, Object(0x60001, {})));
    EXPECT_TRUE(Accepts(v370, Object(0x60001, {from(0x30000)})));
    EXPECT_FALSE(Accepts(v370, Object(0x60001, {from(0x30050)})));
    // With the invalid version the firmware limits are not applied, so the object refused one line
    // above now passes.
    EXPECT_TRUE(Accepts(any, Object(0x60001, {from(0x30050)})));
    // The maximum is inclusive: 0x30046 still fits, 0x30045 no longer does.
    EXPECT_TRUE(Accepts(v370, Object(0x60001, {upTo(0x30046)})));
    EXPECT_FALSE(Accepts(v370, Object(0x60001, {from(0x30000), upTo(0x30045)})));
    // A missing maximum is 0xFFFFFFFE, so a version of 0xFFFFFFFE still fits but not one above it.
    EXPECT_TRUE(Accepts(DrevanActualValuesFilter(0xFFFFFFFE), Object(0x60001, {from(1)})));

    // Kind 7 needs a fitting group index such as 101 and must still pass the version limits. A
    // group index does not help kind 20.
    EXPECT_FALSE(Accepts(any, Object(0x70001, {})));
    EXPECT_TRUE(Accepts(v370, Object(0x70001, {{"group_index", MakeLongVariant(101)}})));
    EXPECT_FALSE(Accepts(v370, Object(0x70001, {{"group_index", MakeLongVariant(101)}, from(0x30047)})));
    EXPECT_FALSE(Accepts(any, Object(0x20001, {})));
    EXPECT_FALSE(Accepts(any, Object(0x140001, {{"group_index", MakeLongVariant(1)}})));
}

TEST(ParameterObjectFiltersTest, CollectActualValueDefinitionsAppendsUnique)
{
    testsupport::FakeDefinitionAccess defs;
    defs.Define(0x60001, "label", wxVariant(wxString("Speed")));
    defs.Define(0x60002, "min_version_number", MakeULongVariant(0x30050));
    defs.Define(0x70003, "group_index", MakeLongVariant(101));
    defs.Define(0x20004, "label", wxVariant(wxString("Parameter")));
    NativeIDList ids{0x70003, 0x12345};
    // The definitions are not passed in, so defs must be alive during this call. Ids already in
    // the list stay in front, even the undefined 0x12345, and 0x70003 is not added twice. 0x60002
    // starts at 3.80 and 0x20004 has the wrong kind, so only 0x60001 is appended.
    CollectActualValueDefinitions(ids, 0x30046);
    EXPECT_EQ(ids, (NativeIDList{0x70003, 0x12345, 0x60001}));
}
} // namespace
