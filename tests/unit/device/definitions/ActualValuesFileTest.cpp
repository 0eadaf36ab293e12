/*
 * Checks how rows of a CSV file become definitions of actual values in a ParameterObjectVector.
 * Each test sets the access level, optionally writes the file into a temporary folder, calls
 * ReadActualValuesFile and inspects the vector and the recorded messages. The index in a row is
 * added to 0x60000 to form the id, so 200 becomes 0x600C8.
 */
#include "device/definitions/ActualValuesFile.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/ULongVariantData.h"

#include "support/FileBytes.h"
#include "support/MessageTexts.h"
#include "support/RecordingDeviceServices.h"
#include "support/Utf16Fixture.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

using testsupport::MessageDetails;
using testsupport::MessageTexts;

namespace
{
class ActualValuesFileTest : public testing::Test
{
protected:
    // Points the reader to the temporary folder, so it finds only what the test has written.
    void SetUp() override { services.developerFolder = wxString::FromUTF8(folder.Path()); }

    void WriteFile(const std::string& rows)
    {
        ASSERT_TRUE(testsupport::WriteUtf16Fixture(folder.File("actualvalues.csv"),
                                                   "Index,Label,Unit,Precision\n" + rows));
    }

    testsupport::TempFolder folder;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    qzx::ParameterObjectVector vector;
};

TEST_F(ActualValuesFileTest, ReadOnlyFromAccessLevel4)
{
    WriteFile("200,Flux,Vs,3\n");
    // The same file is read twice, so the access level alone makes the difference.
    services.accessLevel = 3;
    ReadActualValuesFile(nullptr, vector);
    EXPECT_EQ(vector.GetCount(), 0u);

    services.accessLevel = 4;
    ReadActualValuesFile(nullptr, vector);
    EXPECT_EQ(vector.GetString(0x600C8, "label", ""), "Flux");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ActualValuesFileTest, AMissingFileIsNoError)
{
    // The level is high enough for reading, so the vector stays empty only because no file was
    // written.
    services.accessLevel = 5;
    ReadActualValuesFile(nullptr, vector);
    EXPECT_EQ(vector.GetCount(), 0u);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(services.reported.empty());
}

TEST_F(ActualValuesFileTest, LinesDefineDeveloperActualValues)
{
    vector.CreateObject(0x60062);
    vector.SetProperty(0x60062, "min_version_number", MakeULongVariant(0x30005), SetMode::AssignOrAdd);
    vector.SetProperty(0x60062, "max_version_number", MakeULongVariant(0x30045), SetMode::AssignOrAdd);
    vector.SetProperty(0x60062, "iptv default label", wxVariant("DC-link current"), SetMode::AssignOrAdd);
    WriteFile("200,Flux estimate,Vs,3 digits\n" // 2
              "98,DC-link current raw,A,x\n"    // 3
              "201,Short\n"                     // 4
              "abc,Bad,V,1\n"                   // 5
              "202,Reserve,%, -2\n");           // 6
    services.accessLevel = 4;
    ReadActualValuesFile(nullptr, vector);

    const PropertyMap& flux = vector.GetProperties(0x600C8);
    EXPECT_EQ(flux.GetString("label", ""), "Flux estimate");
    EXPECT_EQ(flux.GetString("unit", ""), "Vs");
    // Only the leading number of "3 digits" counts. Below, "x" gives 0 and " -2" gives -2 despite
    // the blank.
    EXPECT_EQ(flux.GetAsLong("prec", -1), 3);
    // The group index is 100 plus the row's position after the header. Rejected rows count too:
    // the fifth row gets 105 although two before it failed.
    EXPECT_EQ(flux.GetAsLong("group_index", -1), 101);
    EXPECT_EQ(flux.GetAsLong("pwl_rd", -1), 4);

    // An existing definition loses its firmware window and keeps the rest.
    const PropertyMap& current = vector.GetProperties(0x60062);
    EXPECT_FALSE(current.Has("min_version_number"));
    EXPECT_FALSE(current.Has("max_version_number"));
    EXPECT_EQ(current.GetString("iptv default label", ""), "DC-link current");
    EXPECT_EQ(current.GetAsLong("prec", -1), 0);
    EXPECT_EQ(current.GetAsLong("group_index", -1), 102);

    EXPECT_EQ(vector.GetLong(0x600CA, "prec", 0), -2);
    EXPECT_EQ(vector.GetLong(0x600CA, "group_index", 0), 105);

    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::vector<wxString> expected = {"E10103 Format error in line 4: too few fields!",
                                            "E10106 Format error in line 5: invalid format!"};
    EXPECT_EQ(MessageDetails(messages, 0), expected);
}
} // namespace
