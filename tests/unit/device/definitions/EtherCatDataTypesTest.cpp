/*
 * Checks the reading of EtherCAT data types and their use on parameters. ReadEtherCatDataTypes
 * sorts the rows by direction into an in and an out table that map a number to a type name.
 * ApplyEtherCatDataTypes reads the file and stores both tables as text on two fixed ranges of
 * parameters.
 */
#include "device/definitions/EtherCatDataTypes.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/formats/ValueTable.h"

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
class EtherCatDataTypesTest : public testing::Test
{
protected:
    wxString Write(const std::string& rows)
    {
        EXPECT_TRUE(testsupport::WriteUtf16Fixture(folder.File("EtherCatDataTypes.csv"),
                                                   "Direction,Value,Data type\n" + rows));
        return wxString::FromUTF8(folder.File("EtherCatDataTypes.csv"));
    }

    testsupport::TempFolder folder;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};

TEST_F(EtherCatDataTypesTest, ARepeatedKeyReplacesItsText)
{
    // Directions are compared without regard to case, so the first two rows have the same key and
    // INT replaces UINT. The out rows arrive as 2 and 0 but are listed by rising number.
    const wxString path = Write("Prozessda In,1,UINT\n"
                                "prozessda in,1,INT\n"
                                "PROZESSDA OUT,2,DINT\n"
                                "Prozessda Out,0,UINT\n");
    ValueTable in, out;
    ASSERT_TRUE(ReadEtherCatDataTypes(nullptr, in, out, path));
    EXPECT_EQ(in.ToString(), "1:INT");
    EXPECT_EQ(out.ToString(), "0:UINT,2:DINT");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EtherCatDataTypesTest, LineErrors)
{
    const wxString path = Write("Prozessdaten In,1,UINT\n"
                                "Prozessda In,-1,INT\n"
                                "Prozessda In,one,INT\n"
                                "Prozessda In,2\n"
                                "Prozessda In,3,REAL\n");
    // The faulty lines are skipped one by one: the valid last row still arrives and the call
    // returns true. A negative number is refused just like a word.
    ValueTable in, out;
    ASSERT_TRUE(ReadEtherCatDataTypes(nullptr, in, out, path));
    EXPECT_EQ(in.ToString(), "3:REAL");
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::vector<wxString> expected = {"E10109 Format error in line 2: unknown key 'Prozessdaten In'!",
                                            "E10106 Format error in line 3: invalid format!",
                                            "E10106 Format error in line 4: invalid format!",
                                            "E10103 Format error in line 5: too few fields!"};
    EXPECT_EQ(MessageDetails(messages, 0), expected);
}

TEST_F(EtherCatDataTypesTest, AppliedToTheProcessDataParameters)
{
    const wxString path = Write("Prozessda In,1,UINT\nProzessda In,2,INT\n");
    qzx::ParameterObjectVector vector;
    ApplyEtherCatDataTypes(nullptr, vector, path);
    // Four parameters take the in table and the eight below take the out table, which makes the 12
    // objects counted at the end.
    for (int32_t id = 0x20086; id <= 0x20089; ++id)
        EXPECT_EQ(vector.GetString(id, "ethercat_data_types", "<none>"), "1:UINT,2:INT");
    // The empty out table is set too.
    for (int32_t id = 0x20070; id <= 0x20077; ++id)
        EXPECT_EQ(vector.GetString(id, "ethercat_data_types", "<none>"), "");
    EXPECT_EQ(vector.GetCount(), 12u);
}

TEST_F(EtherCatDataTypesTest, AMissingFileLeavesTheParametersAlone)
{
    qzx::ParameterObjectVector vector;
    // The folder is new and Write is not called, so the file does not exist.
    const wxString missing = wxString::FromUTF8(folder.File("EtherCatDataTypes.csv"));
    ApplyEtherCatDataTypes(nullptr, vector, missing);
    // When the file cannot be read the parameters are not even created, in contrast to an empty
    // table, which is stored.
    EXPECT_EQ(vector.GetCount(), 0u);
    EXPECT_EQ(MessageTexts(messages), std::vector<wxString>{"E10102 File '" + missing + "' not found!"});
}
} // namespace
