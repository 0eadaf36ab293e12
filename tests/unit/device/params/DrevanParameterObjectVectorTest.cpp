/*
 * Checks how the vector builds parameter objects from definitions, derives texts for objects moved
 * into it, looks up group names and serves as storage for calculator variables. The fixture
 * supplies definitions through a fake access, with a single defined object, 0x2000C. The last test
 * does without the fake and compares with the program's own definitions.
 */
#include "device/params/DrevanParameterObjectVector.h"

#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/params/PropertyKeyNames.h"

#include "support/FakeDefinitionAccess.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
class DrevanParameterObjectVectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        defs.Define(0x2000C, "label", wxVariant(wxString("Speed")));
        defs.Define(0x2000C, "prec", MakeLongVariant(2));
        defs.Define(0x2000C, "value_table", wxVariant(wxString("0:off,1:on")));
        // Differs from the values the tests write, so a definition value that wrongly wins over
        // device data is noticed.
        defs.Define(0x2000C, "value", wxVariant(7.0));
    }

    // Declared before the vector, so the definitions exist before it is constructed and until
    // after it is destroyed.
    testsupport::FakeDefinitionAccess defs;
    DrevanParameterObjectVector vector;
};

TEST_F(DrevanParameterObjectVectorTest, NewObjectStartsFromItsDefinition)
{
    qzx::ModifiedOrCreatedCollector collector;
    EXPECT_TRUE(
        vector.CreateAndSetProperty(0x2000C, "value", wxVariant(3.5), SetMode::ConvertOrAdd, &collector));
    EXPECT_EQ(vector.GetLong(0x2000C, "prec", -1), 2);
    EXPECT_EQ(vector.GetString(0x2000C, "value_table", ""), "0:off,1:on");
    EXPECT_EQ(vector.GetString(0x2000C, "label", ""), "Speed");
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x2000C, "value", 0), 3.5); // device data go on top
    // Creating the object and setting its value in one call reports the id once, not twice.
    EXPECT_EQ(collector.GetIds(), std::vector<int32_t>{0x2000C});

    // An existing object is not created again and keeps what it holds.
    vector.SetProperty(0x2000C, "prec", MakeLongVariant(5), SetMode::AssignOrAdd);
    // False means that nothing was created. Had the definition been applied again, the precision
    // would be back at 2.
    EXPECT_FALSE(vector.CreateObject(0x2000C));
    EXPECT_EQ(vector.GetLong(0x2000C, "prec", -1), 5);

    // An id without definition starts empty; the definition template itself is not changed.
    EXPECT_TRUE(vector.CreateObject(0x2000D));
    EXPECT_EQ(vector.GetProperties(0x2000D).GetCount(), 0u);
    // Asking for the unknown id 0x2000D must not add an entry for it to the definitions.
    EXPECT_EQ(defs.definitions.GetCount(), 1u);
}

TEST_F(DrevanParameterObjectVectorTest, MoveFromDerivesTextsOfMovedObjects)
{
    // A plain vector knows no definitions and holds neither label nor drevan_id, so both must be
    // produced by the move.
    qzx::ParameterObjectVector source;
    source.CreateAndSetProperty(0x2000C, "usr_name", wxVariant(wxString("Motor")), SetMode::AssignOrAdd);
    source.SetProperty(0x2000C, "group", MakeULongVariant(4), SetMode::AssignOrAdd);
    source.SetProperty(0x2000C, "ucsel", MakeULongVariant(1), SetMode::AssignOrAdd);
    source.SetProperty(0x2000C, "group_index", MakeLongVariant(7), SetMode::AssignOrAdd);
    source.CreateObject(0x60001);
    source.CreateObject(0x2000E);
    vector.CreateObject(0x20001); // cleared by the move

    // 0x2000E is left out on purpose: it has to stay in the source and is what the second move
    // finds.
    const qzx::ParameterIdList ids{0x2000C, 0x60001};
    vector.MoveFrom(source, &ids);
    EXPECT_EQ(vector.GetCount(), 2u);
    EXPECT_FALSE(vector.HasObject(0x20001));
    EXPECT_EQ(source.GetCount(), 1u);
    // The user's name becomes the label and wins over Speed from the definition.
    EXPECT_EQ(vector.GetString(0x2000C, "label", ""), "Motor");
    // Built from group 4, ucsel 1 and group_index 7; the index follows the dot, padded to three
    // digits.
    EXPECT_EQ(vector.GetString(0x2000C, "drevan_id", ""), "36.007");
    // An empty object of this id range gets no label, whereas the equally empty 0x2000E below gets
    // the placeholder.
    EXPECT_FALSE(vector.HasProperty(0x60001, "label"));

    vector.MoveFrom(source); // null: every object of the source
    // This move clears the target too, so the two objects from the first move are gone and only
    // 0x2000E remains.
    EXPECT_EQ(vector.GetCount(), 1u);
    EXPECT_EQ(vector.GetString(0x2000E, "label", ""), "???");
    EXPECT_EQ(source.GetCount(), 0u);
}

TEST_F(DrevanParameterObjectVectorTest, GroupNamesBelow64AndDefinitionGroupsAbove)
{
    // The vector answers for groups 0 to 63 from the names set on it and asks the definition
    // access from 64 on. Group 7 is named in both places to show which one is used.
    defs.groupNames[69] = "Inputs";
    defs.groupNames[7] = "not asked below 64";
    vector.SetGroupName(7, "Ramps");
    vector.SetGroupName(64, "ignored");
    EXPECT_EQ(vector.GetText(7), "Ramps");
    EXPECT_EQ(vector.GetText(8), "");
    EXPECT_EQ(vector.GetText(63), "");
    // 64 is the first group looked up in the definitions. The name set on the vector was dropped
    // and the fake has none, so the text is empty.
    EXPECT_EQ(vector.GetText(64), "");
    EXPECT_EQ(vector.GetText(69), "Inputs");
}

TEST_F(DrevanParameterObjectVectorTest, CalcVarResolvesAgainstThisVector)
{
    vector.CreateAndSetProperty(0x2000C, "value", wxVariant(4.25), SetMode::ConvertOrAdd);
    qz::RPNCalcVar& calcVar = vector.GetCalcVar();
    // An id may be written in hexadecimal or decimal: 131084 is 2 * 65536 + 12, the same object
    // 0x2000C. Without a property name after a colon the variable means "value".
    const int value = calcVar.RegisterVariable("0x2000c");
    const int prec = calcVar.RegisterVariable("131084:prec");
    EXPECT_DOUBLE_EQ(calcVar.GetValue(value), 4.25);
    // The precision was never set in this test; it came from the definition when the object was
    // created.
    EXPECT_DOUBLE_EQ(calcVar.GetValue(prec), 2.0);
    // Writing goes through to the vector itself, not to a copy held by the calculator.
    EXPECT_TRUE(calcVar.SetValue(value, 1.5));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x2000C, "value", 0), 1.5);
}
} // namespace

namespace
{
// Without an installed access the vector uses the program's definition template.
TEST(DrevanParameterObjectVectorDefinitionsTest, ObjectsStartFromTheProgramsDefinitions)
{
    testsupport::RecordingDeviceServices services; // the shipped files may be absent beside the test
    DrevanParameterObjectVector vector;
    EXPECT_TRUE(vector.CreateObject(0xD000B));
    // The label of the program's language when its device texts are there, else the built-in one.
    const wxString label = GetParameterDefinitions().GetString(0xD000B, "label", "");
    EXPECT_TRUE(label == "Set digital input 1" || label == "Setze Digitaleingang 1") << label;
    EXPECT_EQ(vector.GetString(0xD000B, "label", ""), label);
    // The default of 0 differs from the expected 2, so the level must really come from the
    // definition.
    EXPECT_EQ(vector.GetLong(0xD000B, "pwl_wr", 0), 2);
}
} // namespace
