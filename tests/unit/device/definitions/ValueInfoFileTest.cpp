/*
 * Writes small comma-separated tables to a temporary folder as UTF-16, lets ReadValueInfoFile fill
 * a ParameterObjectVector from them, and checks the stored properties and the recorded messages. A
 * test calls Read first, because that writes the file and sets the path that the expected message
 * text contains. Bad rows or fields do not make the read fail: it still returns true and the
 * errors are recorded. Only the missing file gives false.
 */
#include "device/definitions/ValueInfoFile.h"

#include "common.wx/base/params/ParameterObjectVector.h"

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
class ValueInfoFileTest : public testing::Test
{
protected:
    bool Read(const std::string& rows)
    {
        path = wxString::FromUTF8(folder.File("valueinfo.csv"));
        EXPECT_TRUE(testsupport::WriteUtf16Fixture(
            folder.File("valueinfo.csv"),
            "Type,Index,Default label,Unit,Precision,Group index,Min major,Min minor,Max major,Max minor\n" +
                rows));
        return ReadValueInfoFile(nullptr, vector, path);
    }

    // The errors of one read are details of a single message, so index 0 reaches them together.
    std::vector<wxString> Errors() const { return MessageDetails(messages, 0); }

    testsupport::TempFolder folder;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    qzx::ParameterObjectVector vector;
    wxString path;
};

TEST_F(ValueInfoFileTest, ThreeFieldsGiveTheDefaultLabelAndReadLevelOnly)
{
    // The object id holds the row type above bit 16 and the index below it: parameter gives 2, and
    // index 12 is 0xC, hence 0x2000C.
    ASSERT_TRUE(Read("parameter,12,Speed\n"));
    EXPECT_TRUE(messages.Messages().empty());
    const PropertyMap& p = vector.GetProperties(0x2000C);
    EXPECT_EQ(p.GetString("iptv default label", ""), "Speed");
    EXPECT_EQ(p.GetTypeName("pwl_rd"), "long");
    // The row has no column for this level; the reader adds it by itself.
    EXPECT_EQ(p.GetAsLong("pwl_rd", 0), 2);
    EXPECT_EQ(p.GetCount(), 2u); // no unit, precision, group index or versions
}

TEST_F(ValueInfoFileTest, ColumnsAndVersionWindows)
{
    ASSERT_TRUE(Read("actvalue,73,Output frequency,Hz,2,7,3,5,3,69\n" // 2
                     "actvalue,74,Motor voltage,V,1,8,3\n"            // 3: minor of the lowest defaults to 0
                     "actvalue,75,Motor current,A,2,9,,,3\n"          // 4: highest without minor
                     "actvalue,76,Temperature,°C,-1,x,,4\n"           // 5: bad precision, group, lone minor
                     "actvalue,77,DC link,V,1,10,70000,0\n"           // 6: major beyond 16 bits
                     "nodatasets,257,Device language,unit,3\n"));     // 7
    const PropertyMap& full = vector.GetProperties(0x60049);
    EXPECT_EQ(full.GetString("unit", ""), "Hz");
    EXPECT_EQ(full.GetAsLong("prec", -1), 2);
    EXPECT_EQ(full.GetAsLong("group_index", -1), 7);
    // A version is packed as major << 16 | minor: 3 and 5 give 0x30005, and 3 and 69 give 0x30045,
    // as 69 is 0x45.
    EXPECT_EQ(full.GetTypeName("min_version_number"), "ulong");
    EXPECT_EQ(full.GetAsULong("min_version_number", 0), 0x30005u);
    EXPECT_EQ(full.GetAsULong("max_version_number", 0), 0x30045u);

    EXPECT_EQ(vector.GetULong(0x6004A, "min_version_number", 0), 0x30000u);
    // HasProperty tells an absent property from a stored one that happens to equal the default.
    EXPECT_FALSE(vector.HasProperty(0x6004A, "max_version_number"));
    EXPECT_FALSE(vector.HasProperty(0x6004B, "max_version_number"));

    // A bad field is an error of its own; the rest of the line still applies.
    EXPECT_FALSE(vector.HasProperty(0x6004C, "prec"));
    EXPECT_FALSE(vector.HasProperty(0x6004C, "group_index"));
    EXPECT_EQ(vector.GetString(0x6004C, "unit", ""), wxString::FromUTF8("°C"));
    // 70000 is above 65535, the largest value the major half of the packed number can hold, so no
    // version is stored, while the precision from the same row is.
    EXPECT_FALSE(vector.HasProperty(0x6004D, "min_version_number"));
    EXPECT_EQ(vector.GetLong(0x6004D, "prec", -1), 1);

    // A parameter with one data set gets nothing but its default label and the flag.
    const PropertyMap& single = vector.GetProperties(0x20101);
    // nodatasets shares the id range of parameter: index 257 is 0x101, which gives 0x20101. The
    // unit and precision in its row are dropped without an error.
    EXPECT_EQ(single.GetString("iptv default label", ""), "Device language");
    EXPECT_TRUE(single.GetAsBool("no_data_set", false));
    EXPECT_EQ(single.GetCount(), 2u);

    const std::vector<wxString> expected = {
        "E10106 Format error in line 4: invalid format!", "E10106 Format error in line 5: invalid format!",
        "E10106 Format error in line 5: invalid format!", "E10106 Format error in line 5: invalid format!",
        "E10106 Format error in line 6: invalid format!"};
    EXPECT_EQ(Errors(), expected);
    EXPECT_EQ(MessageTexts(messages), std::vector<wxString>{"Errors in file '" + path + "':\n"});
}

TEST_F(ValueInfoFileTest, RowNamesIndexesAndLabels)
{
    ASSERT_TRUE(Read("mmi,2000,Keypad\n"  // 2: a row name with an index it cannot have
                     "parameter,1024,X\n" // 3
                     "speed,1,Speed\n"    // 4: no row name
                     "actvalue,x,Bad\n"   // 5
                     "actvalue,3\n"       // 6
                     "actvalue,4,\n"      // 7
                     "actvalue\n"         // 8
                     "MMI,5,Keypad\n"));  // 9
    const std::vector<wxString> expected = {"E10108 Format error in line 2: wrong index '2000'!",
                                            "E10108 Format error in line 3: wrong index '1024'!",
                                            "E10109 Format error in line 4: unknown key 'speed'!",
                                            "E10106 Format error in line 5: invalid format!",
                                            "E10103 Format error in line 6: too few fields!",
                                            "E10103 Format error in line 7: too few fields!",
                                            "E10103 Format error in line 8: too few fields!"};
    EXPECT_EQ(Errors(), expected);
    // The rejected rows leave no object behind. This is an ASSERT because the next line needs an
    // object at position 0.
    ASSERT_EQ(vector.GetCount(), 1u);
    EXPECT_EQ(vector.GetIdAt(0), 0xE0005);
}

TEST_F(ValueInfoFileTest, MissingFile)
{
    // File only supplies the name here; nothing has been written to it. The error is a message
    // text of its own, not a detail below a heading.
    const wxString missing = wxString::FromUTF8(folder.File("valueinfo.csv"));
    EXPECT_FALSE(ReadValueInfoFile(nullptr, vector, missing));
    EXPECT_EQ(MessageTexts(messages), std::vector<wxString>{"E10102 File '" + missing + "' not found!"});
}
} // namespace
