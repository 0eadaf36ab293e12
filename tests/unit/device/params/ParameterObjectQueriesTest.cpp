/*
 * Checks the queries that search a parameter vector by kind, modification, write level and group
 * order, that turn values into table texts, and that write the names of selecting parameters into
 * status objects. The tests fill the fixture's vector through a helper that leaves properties
 * unmodified, then mark or change single properties where a query depends on it. The id lists
 * start with an entry of their own, which shows whether a query appends to a list or replaces it.
 */
#include "device/params/ParameterObjectQueries.h"

#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
class ParameterObjectQueriesTest : public ::testing::Test
{
protected:
    void Set(int32_t id, const wxString& name, const wxVariant& value)
    {
        // Tests call this several times for one id, which works because creating an existing
        // object keeps its properties.
        vector.CreateObject(id);
        vector.SetProperty(id, name, value, SetMode::AssignOrAdd);
        // Storing a value marks it as modified. Without clearing the mark, the set-up values would
        // look like user changes and the queries for modified objects would find them.
        vector.ClearPropertyModified(id, name);
    }

    qzx::ParameterObjectVector vector;
};

TEST_F(ParameterObjectQueriesTest, KindsAndModifiedObjects)
{
    vector.CreateObject(0xD0001);
    Set(0x20005, "value", wxVariant(1.0));
    vector.CreateObject(0xD000B);
    EXPECT_TRUE(HasObjectOfKind(vector, 2));
    EXPECT_TRUE(HasObjectOfKind(vector, 13));
    EXPECT_FALSE(HasObjectOfKind(vector, 6));
    EXPECT_FALSE(HasModifiedObjectOfKind(vector, 2));
    // The value stays 1.0: the mark alone decides, not a comparison of values.
    vector.MarkPropertyModified(0x20005, "value");
    EXPECT_TRUE(HasModifiedObjectOfKind(vector, 2));
    EXPECT_FALSE(HasModifiedObjectOfKind(vector, 13));

    // The id already present is not repeated, and the new one goes behind it although it comes
    // first in the vector.
    NativeIDList ids{0xD000B};
    CollectKind13NativeIDs(vector, ids);
    EXPECT_EQ(ids, (NativeIDList{0xD000B, 0xD0001}));
}

TEST_F(ParameterObjectQueriesTest, WritableIdsByLevelKindAndMode)
{
    // An object is writable when its level is not above the caller's: at level 3, 0x20001 with 3
    // passes and 0x20002 with 4 does not.
    Set(0x20001, "pwl_wr", MakeLongVariant(3));
    Set(0x20002, "pwl_wr", MakeLongVariant(4));
    Set(0x20003, "value", wxVariant(1.0)); // no "pwl_wr": 255
    Set(0x20004, "pwl_wr", MakeULongVariant(0));
    Set(0xE0001, "pwl_wr", MakeLongVariant(1));
    Set(0x20005, "pwl_wr", MakeLongVariant(2));
    Set(0x20006, "pwl_wr", MakeLongVariant(2));
    Set(0x20005, "label", wxVariant(wxString("Speed")));
    Set(0x20006, "value_2", wxVariant(1.0));
    // These two bypass the helper so that their modified marks stay: one on a label, one on a
    // value.
    vector.SetProperty(0x20005, "label", wxVariant(wxString("changed")), SetMode::AssignOrAdd);
    vector.SetProperty(0x20006, "value_2", wxVariant(2.0), SetMode::AssignOrAdd);

    const auto collect = [this](uint8_t level, uint32_t kind, int mode)
    {
        // Each call starts with 0x20004, which is writable itself, so a duplicate would show up.
        NativeIDList ids{0x20004};
        CollectWritableIDs(vector, ids, level, kind, mode);
        return ids;
    };
    EXPECT_EQ(collect(3, 2, WritableSelection::kAll), (NativeIDList{0x20004, 0x20001, 0x20005, 0x20006}));
    // The order is that of creation in the vector, not of the ids: 0xE0001 comes before 0x20005.
    EXPECT_EQ(collect(3, kAnyKind, WritableSelection::kAll),
              (NativeIDList{0x20004, 0x20001, 0xE0001, 0x20005, 0x20006}));
    EXPECT_EQ(collect(255, 14, WritableSelection::kAll), (NativeIDList{0x20004, 0xE0001}));
    EXPECT_EQ(collect(3, 2, WritableSelection::kAnyModified), (NativeIDList{0x20004, 0x20005, 0x20006}));
    // A changed label is not enough here, but a changed second value is.
    EXPECT_EQ(collect(3, 2, WritableSelection::kValueModified), (NativeIDList{0x20004, 0x20006}));
    // Level 255 also reaches 0x20003, whose missing level counts as 255.
    EXPECT_EQ(collect(255, 2, WritableSelection::kAll),
              (NativeIDList{0x20004, 0x20001, 0x20002, 0x20003, 0x20005, 0x20006}));
}

TEST_F(ParameterObjectQueriesTest, GroupOrder)
{
    const auto parameter = [this](int32_t id, int32_t filterGroup, int32_t groupIndex)
    {
        Set(id, "filter_group", MakeLongVariant(filterGroup));
        Set(id, "group_index", MakeLongVariant(groupIndex));
    };
    parameter(0x20001, 2, 5);
    parameter(0x20002, 1, 9);
    parameter(0x20003, 2, 1);
    Set(0x20004, "group_index", MakeLongVariant(3)); // no filter group: key 0
    parameter(0x20005, 0, 0);                        // key 0 as well
    // The key is the filter group times 1000 plus the group index: 2 * 1000 + 5 = 2005. Without a
    // filter group the index is ignored, so 0x20004 gives 0 and not 3, and a missing object gives
    // 0 too.
    EXPECT_EQ(GroupOrderKey(vector, 0x20001), 2005u);
    EXPECT_EQ(GroupOrderKey(vector, 0x20004), 0u);
    EXPECT_EQ(GroupOrderKey(vector, 0x20099), 0u);

    NativeIDList out{0x12345};
    MergeIDsByGroupOrder(vector, out, {0x20001, 0x20002, 0x20003, 0x20004, 0x20099, 0x20005});
    // The old content of the list is gone. Equal keys keep their input order, so the three ids
    // with key 0 stay as given, followed by keys 1009, 2001 and 2005.
    EXPECT_EQ(out, (NativeIDList{0x20004, 0x20099, 0x20005, 0x20002, 0x20003, 0x20001}));
    // An empty input empties the list as well.
    MergeIDsByGroupOrder(vector, out, {});
    EXPECT_TRUE(out.empty());
}

TEST_F(ParameterObjectQueriesTest, ValueTableTexts)
{
    Set(0x20001, "value_table", wxVariant(wxString("-1:minus,0:zero,2:two")));
    Set(0x20001, "ethercat_data_types", wxVariant(wxString("2:UINT")));
    const struct
    {
        wxVariant value;
        const char* text;
        const char* dataType;
    } cases[] = {
        {wxVariant(2.9), "two", "UINT"}, {wxVariant(-1.5), "minus", "?"},      {wxVariant(-0.5), "zero", "?"},
        {wxVariant(5.0), "?", "?"},      {MakeULongVariant(2), "two", "UINT"}, {wxVariant(1e30), "?", "?"},
    };
    for (const auto& c : cases)
    {
        vector.SetProperty(0x20001, "value", c.value, SetMode::RemoveOrAdd);
        // Whatever the first call did with the value of the previous case, this one makes sure
        // that the current value is stored.
        vector.SetProperty(0x20001, "value", c.value, SetMode::AssignOrAdd);
        EXPECT_EQ(FormatValueTableText(0x20001, vector, "?"), c.text) << c.value.MakeString();
        EXPECT_EQ(GetEtherCatDataType(0x20001, vector, "?"), c.dataType);
    }
    vector.RemoveProperty(0x20001, "value");
    EXPECT_EQ(FormatValueTableText(0x20001, vector, "?"), "zero"); // no value reads as 0
    Set(0x20002, "value", wxVariant(0.0));
    // An object without a table and a missing object both give the fallback.
    EXPECT_EQ(FormatValueTableText(0x20002, vector, "none"), "none");
    EXPECT_EQ(FormatValueTableText(0x20003, vector, "none"), "none");
}

TEST_F(ParameterObjectQueriesTest, StatusTextsNameTheSelectingParameters)
{
    const auto selector = [this](int32_t id, const char* name, double value)
    {
        Set(id, "def_name", wxVariant(wxString(name)));
        Set(id, "value_table", wxVariant(wxString("0:Digital input 1,1:Digital input 2,2:digital input 1")));
        Set(id, "value", wxVariant(value));
    };
    selector(0x20005, "Start", 0);
    selector(0x20007, "Stop", 1);
    selector(0x20029, "Reset", 0);
    selector(0x20035, "Jog", 2); // differs in case: not listed
    // Start and Reset have value 0, whose table text equals this label, so both names are listed.
    // Stop selects input 2, for which there is no status object.
    Set(0x30001, "label", wxVariant(wxString("Digital input 1")));
    Set(0x30002, "label", wxVariant(wxString("Digital input 3")));
    Set(0x30003, "label", wxVariant(wxString("")));
    Set(0x30002, "infotext", wxVariant(wxString("old")));

    qzx::ModifiedOrCreatedCollector collector;
    AnnotateStatusTexts(vector, &collector);
    EXPECT_EQ(vector.GetString(0x30001, "infotext", "?"), "Start, Reset");
    // A status object that nothing selects loses its old text, so no outdated name remains.
    EXPECT_EQ(vector.GetString(0x30002, "infotext", "?"), "");
    // An empty label is skipped and gets no info text at all.
    EXPECT_FALSE(vector.HasProperty(0x30003, "infotext"));
    EXPECT_FALSE(vector.HasObject(0x30004));
    EXPECT_EQ(collector.GetIds(), (std::vector<int32_t>{0x30001, 0x30002}));

    Set(0x20005, "def_name", wxVariant(wxString("")));
    // The collector is optional. A selecting parameter without a name is left out together with
    // its separator, so no leading comma appears.
    AnnotateStatusTexts(vector, nullptr);
    EXPECT_EQ(vector.GetString(0x30001, "infotext", "?"), "Reset");
}
} // namespace
