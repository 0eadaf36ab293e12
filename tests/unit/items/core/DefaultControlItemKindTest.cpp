/*
 * Checks which default control kind an object id gets and how that choice is filled in. A test
 * puts objects into a fake document, asks ChooseDefaultControlItemKind for an id, and compares the
 * kind, the bound parameter, the displayed property and the optional read-only flag. The fake
 * answers from a plain map that the tests change between calls, so one query object can show the
 * same id before and after a single property flips.
 */
#include "items/core/DefaultControlItemKind.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace
{
// A document of objects with typed "value" and "value_2" properties and an access rule.
class FakeQuery : public ControlItemQuery
{
public:
    // Aggregate, so {"bool", true} sets the type and the value table while the remaining members
    // keep their defaults: no "no_data_set", readable and writable.
    struct Object
    {
        wxString valueType = "double";
        bool valueTable = false;
        bool noDataSet = false;
        bool readable = true;
        bool writable = true;
    };

    bool HasDataSets() const override { return dataSets; }
    bool HasObject(uint32_t id) const override { return objects.count(id) != 0; }
    // HasObject must come first: map::at throws for an id that is not stored, and the short
    // circuit turns that case into false.
    bool CanRead(uint32_t id) const override { return HasObject(id) && objects.at(id).readable; }
    bool CanWrite(uint32_t id) const override { return HasObject(id) && objects.at(id).writable; }
    bool HasProperty(uint32_t id, const wxString& name) const override
    {
        return HasObject(id) && name == "value_table" && objects.at(id).valueTable;
    }
    bool GetBool(uint32_t id, const wxString& name, bool defaultValue) const override
    {
        // An unknown id or any other name returns the caller's default, as for a property that is
        // absent.
        return HasObject(id) && name == "no_data_set" ? objects.at(id).noDataSet : defaultValue;
    }
    bool IsPropertyType(uint32_t id, const wxString& name, const wxString& typeName) const override
    {
        // "value" and "value_2" share one type here, so a second data set id is typed by the same
        // setting as the first.
        return HasObject(id) && (name == "value" || name == "value_2") &&
               objects.at(id).valueType == typeName;
    }

    bool dataSets = true;
    std::map<uint32_t, Object> objects;
};

wxString KindOf(const FakeQuery& query, uint32_t id)
{
    // The empty optional becomes "-", which lets a test compare "no kind" and a real kind with the
    // same string check.
    const auto choice = ChooseDefaultControlItemKind(query, id);
    return choice ? choice->kind : wxString("-");
}
} // namespace

TEST(DefaultControlItemKind, EveryRowOfTheRuleTable)
{
    FakeQuery query;
    const std::pair<uint32_t, const char*> special[] = {
        {0xD005B, "ItemSetpointController"}, {0xD005E, "ItemPCOnOff"},   {0xD005D, "CtrlItemPCSetpoint"},
        {0xD005C, "ControlItemPushButton"},  {0x70075, "ListCtrlError"}, {0x70076, "ListCtrlError"},
        {0x70077, "ListCtrlError"},          {0x7008D, "ListCtrlError"},
    };
    for (const auto& [id, kind] : special)
    {
        // A value table and a bool value do not matter for these ids.
        query.objects[id] = {"bool", true};
        EXPECT_EQ(wxString(kind), KindOf(query, id)) << std::hex << id;
        EXPECT_FALSE(ChooseDefaultControlItemKind(query, id)->readOnly.has_value());
    }
    // With both a bool value and a value table the choice list wins; the LED needs a bool without
    // a table, as the next object shows.
    query.objects[0x20001] = {"bool", true};
    EXPECT_EQ("ChoiceWithLabel", KindOf(query, 0x20001));
    query.objects[0x20002] = {"bool"};
    EXPECT_EQ("ItemWithLed", KindOf(query, 0x20002));
    for (const char* type : {"double", "long", "ulong", "string"})
    {
        query.objects[0x20003] = {type};
        EXPECT_EQ("EditwithLabel", KindOf(query, 0x20003)) << type;
    }
    // A type outside the four edit types, and without a value table, gives no kind at all rather
    // than a fallback.
    query.objects[0x20004] = {"list"};
    EXPECT_EQ("-", KindOf(query, 0x20004));
}

TEST(DefaultControlItemKind, BindingAndReadOnly)
{
    FakeQuery query;
    query.objects[0x30001] = {"double"};
    query.objects[0x30001].writable = false;
    const auto edit = ChooseDefaultControlItemKind(query, 0x30001);
    ASSERT_TRUE(edit);
    EXPECT_EQ(0x30001u, edit->paramId);
    EXPECT_EQ("value", edit->displayed);
    // The flag is the inverse of CanWrite. It is an optional because "not given" differs from
    // false: the writable choice list below yields false, the LED yields nothing.
    EXPECT_EQ(std::optional<bool>(true), edit->readOnly);

    query.objects[0x30002] = {"long", true};
    EXPECT_EQ(std::optional<bool>(false), ChooseDefaultControlItemKind(query, 0x30002)->readOnly);

    // A bool value gives the LED without "readonly", even when the value is not writable.
    query.objects[0x30003] = {"bool"};
    query.objects[0x30003].writable = false;
    EXPECT_FALSE(ChooseDefaultControlItemKind(query, 0x30003)->readOnly.has_value());
}

TEST(DefaultControlItemKind, MissingAndUnreadableIdsGiveNone)
{
    FakeQuery query;
    EXPECT_EQ("-", KindOf(query, 0x20005));
    query.objects[0x20005] = {"double"};
    query.objects[0x20005].readable = false;
    EXPECT_EQ("-", KindOf(query, 0x20005));
    // operator[] creates the object with its defaults, then read access is taken away. The fixed
    // ids therefore have to pass the read check too.
    query.objects[0xD005B].readable = false;
    EXPECT_EQ("-", KindOf(query, 0xD005B));
}

TEST(DefaultControlItemKind, SecondDataSetIdsBindToTheParameter)
{
    FakeQuery query;
    query.objects[0x20007] = {"double"};
    // Id 0x100007 is never stored. Its low part 7 leads to parameter 0x20007, whose "value_2" is
    // shown, so access and type come from the parameter's object.
    const auto second = ChooseDefaultControlItemKind(query, 0x100007);
    ASSERT_TRUE(second);
    EXPECT_EQ("EditwithLabel", second->kind);
    EXPECT_EQ(0x20007u, second->paramId);
    EXPECT_EQ("value_2", second->displayed);

    // Either condition alone removes the second data set: "no_data_set" on the parameter, or a
    // document without data sets. The first is reset before the second is tested.
    query.objects[0x20007].noDataSet = true;
    EXPECT_EQ("-", KindOf(query, 0x100007));
    query.objects[0x20007].noDataSet = false;
    query.dataSets = false;
    EXPECT_EQ("-", KindOf(query, 0x100007));
    // The first data set does not depend on the switch.
    EXPECT_EQ("EditwithLabel", KindOf(query, 0x20007));
    // A kind-16 id of a parameter the document lacks.
    query.dataSets = true;
    EXPECT_EQ("-", KindOf(query, 0x100009));
}
