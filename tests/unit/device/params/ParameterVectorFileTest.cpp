/*
 * Checks the reading of a parameter file from XML into a vector and the clean-up that follows:
 * renaming second data set values, turning operating times into texts, and deriving labels and
 * numbers. Small helpers build the XML text, so each test states only the ids and properties it
 * needs. The clean-up runs only after a complete read, and its results must not look like user
 * changes.
 */
#include "device/params/ParameterVectorFile.h"

#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/formats/XMLNode.h"
#include "device/params/DrevanParameterObjectVector.h"

#include "support/FakeDefinitionAccess.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
wxString Property(const char* key, const char* type, const char* value)
{
    return wxString::Format("<property key=\"%s\" type=\"%s\" value=\"%s\"/>", key, type, value);
}

wxString Parameter(const char* id, const wxString& properties)
{
    return wxString::Format("<parameter id=\"%s\"><property-map>%s</property-map></parameter>", id,
                            properties);
}

bool Read(DrevanParameterObjectVector& vector, const wxString& parameters)
{
    // The reader expects the parameter list one level below the root; without that element the
    // read fails.
    return ReadParameterVectorFile(
        vector, XMLNode::ParseString("<doc><parameterlist>" + parameters + "</parameterlist></doc>"));
}

class ParameterVectorFileTest : public ::testing::Test
{
protected:
    // Declared before the vector, so it is built first and destroyed last, and the definitions
    // exist for the vector's whole life.
    testsupport::FakeDefinitionAccess defs;
    DrevanParameterObjectVector vector;
};

TEST_F(ParameterVectorFileTest, SecondDataSetUnderValueDefBecomesValue2)
{
    ASSERT_TRUE(Read(vector, Parameter("#0002000c", Property("value_def", "double", "2.5")) +
                                 Parameter("#0002000d", Property("value_def", "double", "1") +
                                                            Property("value_2", "double", "3")) +
                                 Parameter("#00060001", Property("value_def", "double", "4"))));
    // With only the default value present, it moves to the second value and the old key
    // disappears. When both are present, neither is touched.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x2000C, "value_2", 0), 2.5);
    EXPECT_FALSE(vector.HasProperty(0x2000C, "value_def"));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x2000D, "value_2", 0), 3); // both kept
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x2000D, "value_def", 0), 1);
    EXPECT_FALSE(vector.HasProperty(0x60001, "value_2")); // parameters only
}

TEST_F(ParameterVectorFileTest, OperatingTimesBecomeTextsAndKeepTheirMarks)
{
    // Reading converts the first two times but leaves 0x40003 a number, so being of kind 4 is not
    // enough.
    ASSERT_TRUE(Read(vector, Parameter("#00040001", Property("value", "ulong", "3725")) +
                                 Parameter("#00040002", Property("value", "double", "90061")) +
                                 Parameter("#00040003", Property("value", "ulong", "3725"))));
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(vector.GetString(0x40001, "value", ""), "1:02:05");
    EXPECT_TRUE(vector.IsPropertyType(0x40001, "value", "string"));
    // Hours run past 24 instead of turning into days: 90061 = 25 * 3600 + 60 + 1.
    EXPECT_EQ(vector.GetString(0x40002, "value", ""), "25:01:01");
    EXPECT_TRUE(vector.IsPropertyType(0x40003, "value", "ulong"));
    // The conversion replaces the value but must not leave a modified mark, or a freshly read file
    // would seem edited.
    EXPECT_FALSE(vector.IsPropertyModified(0x40001, "value"));
    EXPECT_FALSE(vector.GetProperties(0x40001).IsConvertible("value"));

    // A marked property stays marked; a text is left as it is.
    vector.MarkPropertyModified(0x40003, "value");
    // Called directly, the conversion also works for an id that the reader leaves alone. The mark
    // is set beforehand to show that it is carried over.
    NormaliseTimeText(vector, 0x40003, "value");
    EXPECT_EQ(vector.GetString(0x40003, "value", ""), "1:02:05");
    EXPECT_TRUE(vector.IsPropertyModified(0x40003, "value"));
    vector.SetProperty(0x40001, "value", wxVariant(wxString("7:00:00")), SetMode::AssignOrAdd);
    NormaliseTimeText(vector, 0x40001, "value");
    EXPECT_EQ(vector.GetString(0x40001, "value", ""), "7:00:00");
}

TEST_F(ParameterVectorFileTest, ReaderCreatesFromDefinitionsAndDerivesTexts)
{
    defs.languageId = "de_DE";
    // The file has no precision for this object, so the 3 can only come from the definition.
    defs.Define(0x2000C, "prec", MakeLongVariant(3));
    defs.Define(0x2000C, "label", wxVariant(wxString("Geschwindigkeit")));
    ASSERT_TRUE(Read(vector, Parameter("#00020101", Property("def_name", "string", "DE")) +
                                 Parameter("#0002000c", Property("def_name", "string", "Drehzahl") +
                                                            Property("group", "ulong", "2") +
                                                            Property("ucsel", "ulong", "0") +
                                                            Property("group_index", "long", "4"))));
    // The vector takes its name text from the name stored in parameter 0x20101.
    EXPECT_EQ(vector.GetNameText(), "DE");
    EXPECT_EQ(vector.GetLong(0x2000C, "prec", -1), 3);
    // The name from the file wins over the label of the definition.
    EXPECT_EQ(vector.GetString(0x2000C, "label", ""), "Drehzahl");
    // Group 2 and group index 4 give the number: the group padded to two places with a space, the
    // index to three with zeros.
    EXPECT_EQ(vector.GetString(0x2000C, "drevan_id", ""), " 2.004");
    EXPECT_FALSE(vector.IsPropertyModified(0x2000C, "label"));
}

TEST_F(ParameterVectorFileTest, FailedReadNormalisesNothing)
{
    vector.SetNameText("FR");
    EXPECT_FALSE(ReadParameterVectorFile(vector, XMLNode::ParseString("<doc><other/></doc>")));
    // The second parameter makes the read fail. The first one stays in the vector, since nothing
    // is rolled back, but its time is still a number because the clean-up did not run.
    EXPECT_FALSE(Read(vector, Parameter("#00040001", Property("value", "ulong", "3725")) +
                                  "<parameter id=\"40002\"/>"));
    EXPECT_TRUE(vector.IsPropertyType(0x40001, "value", "ulong"));
    // The earlier name text survives both failed reads.
    EXPECT_EQ(vector.GetNameText(), "FR");
}
} // namespace
