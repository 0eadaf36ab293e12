/*
 * Runs ReadDeviceTextsFile on small CSV files in a temporary folder and checks where each kind of
 * row ends up. Labels and value tables go into the vector that is passed in, while error, state
 * and group texts go into the DeviceTextTables shared by the whole process. Faulty lines are
 * collected in a single recorded message and do not stop the reading. Full mode applies the lot;
 * labels-only mode touches nothing but labels.
 */
#include "device/definitions/DeviceTextsFile.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/definitions/DeviceTextTables.h"

#include "support/FileBytes.h"
#include "support/MessageTexts.h"
#include "support/RecordingDeviceServices.h"
#include "support/Utf16Fixture.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::MessageDetails;
using testsupport::MessageTexts;

namespace
{
// Zero-based columns of the header that Write puts in front: Type, Index and Value take 0 to 2.
constexpr uint32_t kEnglish = 3;
constexpr uint32_t kGerman = 4;

class DeviceTextsFileTest : public testing::Test
{
protected:
    // The tables outlive a test, so texts left by an earlier one would otherwise satisfy or break
    // the checks for "?" and for empty group names.
    void SetUp() override
    {
        DeviceTextTables::Get().ResetTexts();
        DeviceTextTables::Get().ClearGroupNames();
    }

    wxString Write(const std::string& rows)
    {
        const std::string path = folder.File("drive.devicetexts.csv");
        EXPECT_TRUE(testsupport::WriteUtf16Fixture(
            path, "Type,Index,Value,English (United States)|en_US,Deutsch (Deutschland)|de_DE\n" + rows));
        return wxString::FromUTF8(path);
    }

    wxString Label(int32_t id) const { return vector.GetString(id, "label", "<none>"); }
    wxString Table(int32_t id) const { return vector.GetString(id, "value_table", "<none>"); }

    testsupport::TempFolder folder;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    qzx::ParameterObjectVector vector;
};

TEST_F(DeviceTextsFileTest, FullModeAppliesEveryRowKindOfTheLanguageColumn)
{
    // The pvalue rows of one index are gathered into one table, and a row for another index begins
    // the next. The copypvalues row names the target first and the source second: 14 receives the
    // table of 12. It stands after the rows of 12, whose table is complete by then. "Input" checks
    // that the case of a row name does not matter.
    const wxString path = Write("parameter,12,,Speed,Drehzahl\n"
                                "pvalue,12,0,off,aus\n"
                                "pvalue,12,1,\"on, fast\",\"ein, schnell\"\n"
                                "pvalue,13,0,left,links\n"
                                "pvalue,13,1,right,rechts\n"
                                "copypvalues,14,12,,\n"
                                "actvalint_tab,88,3,Running,Betrieb\n"
                                "actvalint_tab,88,5,Fault,Störung\n"
                                "actvalue,73,,Output frequency,Ausgangsfrequenz\n"
                                "Input,1,,Digital input 1,Digitaleingang 1\n"
                                "mmi,4,,Contrast,Kontrast\n"
                                "group,6,,Motor data,Motordaten\n"
                                "group,6,,Motor,Motor\n"
                                "group,2,,Ramps,Rampen\n"
                                "apperror,1,,Overcurrent,Überstrom\n"
                                "apperror,31,,Test mode,Testmodus\n"
                                "pwrerror,1,,Short circuit,Kurzschluss\n"
                                "pwrerror,31,,Reset,Reset\n"
                                "actstate,0,,Init,Init\n"
                                "actstate,6,,Commissioning,Inbetriebnahme\n"
                                "pvalue,20,0,a,a\n");
    ASSERT_TRUE(ReadDeviceTextsFile(nullptr, path, kGerman, vector, DeviceTextsMode::kFull));
    EXPECT_TRUE(messages.Messages().empty());

    EXPECT_EQ(Label(0x2000C), "Drehzahl");
    // The comma of a value text becomes a semicolon; entries are separated by commas.
    EXPECT_EQ(Table(0x2000C), "0:aus,1:ein; schnell");
    EXPECT_EQ(Table(0x2000D), "0:links,1:rechts");
    EXPECT_EQ(Table(0x2000E), "0:aus,1:ein; schnell");
    EXPECT_EQ(Table(0x70058), wxString::FromUTF8("3:Betrieb,5:Störung"));
    EXPECT_EQ(Table(0x20014), "0:a"); // the last table is stored at the end of the file
    EXPECT_EQ(Label(0x60049), "Ausgangsfrequenz");
    EXPECT_EQ(Label(0x30001), "Digitaleingang 1");
    EXPECT_EQ(Label(0xE0004), "Kontrast");

    const DeviceTextTables& tables = DeviceTextTables::Get();
    // Both error row kinds share one table: apperror n is stored at n and pwrerror n at n + 31. So
    // pwrerror 1 is found at 32 and pwrerror 31 at 62, while 0 and 63 are reached by neither.
    EXPECT_EQ(tables.GetErrorText(0), "?");
    EXPECT_EQ(tables.GetErrorText(1), wxString::FromUTF8("Überstrom"));
    EXPECT_EQ(tables.GetErrorText(31), "Testmodus");
    EXPECT_EQ(tables.GetErrorText(32), "Kurzschluss");
    EXPECT_EQ(tables.GetErrorText(62), "Reset");
    EXPECT_EQ(tables.GetErrorText(63), "?");
    EXPECT_EQ(tables.GetStateText(0), "Init");
    EXPECT_EQ(tables.GetStateText(3), "?");
    EXPECT_EQ(tables.GetStateText(6), "Inbetriebnahme");
    // Three group rows give two names, since the second row for 6 replaces the text but keeps the
    // place of the first. Names stay in the order of the file, not sorted by number.
    ASSERT_EQ(tables.GetGroupNames().size(), 2u);
    EXPECT_EQ(tables.GetGroupNames()[0].first, 6u);
    EXPECT_EQ(tables.GetGroupName(6), "Motor");
    EXPECT_EQ(tables.GetGroupName(2), "Rampen");
    EXPECT_EQ(tables.GetGroupName(7), "");
}

TEST_F(DeviceTextsFileTest, LineErrorsAreCollectedAndShownOnceAfterTheValidLinesApplied)
{
    // The number behind each row is its line in the file, as the messages below give it.
    const wxString path = Write("parameter,1024,,Too far,Zu weit\n"                       // 2
                                "apperror,0,,Zero,Null\n"                                 // 3
                                "apperror,32,,Beyond,Jenseits\n"                          // 4
                                "pwrerror,0,,Zero,Null\n"                                 // 5
                                "actstate,7,,Eight,Acht\n"                                // 6
                                "parameter,3,,Acceleration ramp,Hochlauframpe\n"          // 7
                                "mmi,2,,Keypad language select,Bediensprache\n"           // 8
                                "nodatasets,5,,Longer than sixteen,Länger als sechzehn\n" // 9
                                "unknownrow,1,,x,y\n"                                     // 10
                                "parameter,x1,,Bad index,Falsch\n"                        // 11
                                "parameter,70000,,Bad index,Falsch\n"                     // 12
                                "\n"                                                      // 13
                                "parameter\n"                                             // 14
                                "parameter,4,,Only English\n"                             // 15
                                "copypvalues,4\n"                                         // 16
                                "copypvalues,4,zz\n"                                      // 17
                                "copypvalues,1024,3\n"                                    // 18
                                "parameter,2,,Min frequency,Min. Frequenz\n");            // 19
    // Faulty lines do not make the call fail; false is left for a file that cannot be read at all.
    ASSERT_TRUE(ReadDeviceTextsFile(nullptr, path, kEnglish, vector, DeviceTextsMode::kFull));

    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(MessageTexts(messages)[0], "Errors in file '" + path + "':\n");
    const std::vector<wxString> expected = {
        "E10109 Format error in line 2: unknown key 'parameter'!",
        "E10108 Format error in line 3: wrong index '0'!",
        "E10108 Format error in line 4: wrong index '32'!",
        "E10108 Format error in line 5: wrong index '0'!",
        "E10108 Format error in line 6: wrong index '7'!",
        "E10113 Line 7: text too long: key='parameter', index '3'!",
        "E10113 Line 8: text too long: key='mmi', index '2'!",
        "E10109 Format error in line 10: unknown key 'unknownrow'!",
        "E10106 Format error in line 11: invalid format!",
        "E10106 Format error in line 12: invalid format!",
        "E10103 Format error in line 14: too few fields!",
        "E10103 Format error in line 16: too few fields!",
        "E10106 Format error in line 17: invalid format!",
        "E10108 Format error in line 18: wrong index '1024'!",
    };
    EXPECT_EQ(MessageDetails(messages, 0), expected);

    // The text has 17 characters. It is reported as too long and still applied in its shortened
    // form.
    EXPECT_EQ(Label(0x20003), "Acceleration ram"); // cut to 16 characters
    EXPECT_EQ(Label(0xE0002), "Keypad language ");
    EXPECT_EQ(Label(0x20005), "Longer than sixteen"); // only parameter and mmi rows are cut
    // The row has no German text, which is no error as long as the English column is the one being
    // read.
    EXPECT_EQ(Label(0x20004), "Only English");
    EXPECT_EQ(Label(0x20002), "Min frequency");
    EXPECT_EQ(DeviceTextTables::Get().GetErrorText(0), "?");
}

TEST_F(DeviceTextsFileTest, AMissingLanguageColumnIsTooFewFields)
{
    // The same row is accepted when English is read. German needs a fifth field, so the line is
    // reported and no object is created.
    const wxString path = Write("parameter,4,,Only English\n");
    ASSERT_TRUE(ReadDeviceTextsFile(nullptr, path, kGerman, vector, DeviceTextsMode::kFull));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(MessageDetails(messages, 0),
              std::vector<wxString>{"E10103 Format error in line 2: too few fields!"});
    EXPECT_FALSE(vector.HasObject(0x20004));
}

TEST_F(DeviceTextsFileTest, LabelsOnlyModeAppliesLabelsAndLeavesEverythingElse)
{
    // A value set beforehand shows that the mode leaves the shared tables alone and does not even
    // reset them.
    DeviceTextTables::Get().SetErrorText(1, "kept");
    const wxString path = Write("parameter,12,,Speed,Drehzahl\n"
                                "pvalue,12,0,off,aus\n"
                                "copypvalues,14,12,,\n"
                                "group,6,,Motor data,Motordaten\n"
                                "apperror,1,,Overcurrent,Überstrom\n"
                                "actstate,2,,Ready,Bereit\n"
                                "unknownrow,1,,x,y\n"
                                "parameter,1024,,Too far,Zu weit\n"
                                "parameter,3,,Acceleration ramp,Hochlauframpe\n"
                                "parameter,x1,,Bad index,Falsch\n");
    ASSERT_TRUE(ReadDeviceTextsFile(nullptr, path, kEnglish, vector, DeviceTextsMode::kLabelsOnly));

    EXPECT_EQ(Label(0x2000C), "Speed");
    EXPECT_EQ(Table(0x2000C), "<none>");
    EXPECT_FALSE(vector.HasObject(0x2000E));
    // The two objects are parameters 12 and 3. The copypvalues row would have created a third one
    // in full mode.
    EXPECT_EQ(vector.GetCount(), 2u);
    EXPECT_EQ(DeviceTextTables::Get().GetErrorText(1), "kept");
    EXPECT_EQ(DeviceTextTables::Get().GetStateText(2), "?");
    EXPECT_TRUE(DeviceTextTables::Get().GetGroupNames().empty());
    // Only the field checks and the label rows report.
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The unknown row name and index 1024 are passed over without a report in this mode. The
    // length check and the check of the index format still apply.
    const std::vector<wxString> expected = {"E10113 Line 10: text too long: key='parameter', index '3'!",
                                            "E10106 Format error in line 11: invalid format!"};
    EXPECT_EQ(MessageDetails(messages, 0), expected);
}

TEST_F(DeviceTextsFileTest, MissingAndUnreadableFiles)
{
    const wxString missing = wxString::FromUTF8(folder.File("none.devicetexts.csv"));
    EXPECT_FALSE(ReadDeviceTextsFile(nullptr, missing, kEnglish, vector, DeviceTextsMode::kFull));
    EXPECT_EQ(MessageTexts(messages), std::vector<wxString>{"E10102 File '" + missing + "' not found!"});

    // File permissions do not stop root from reading, so the open below would succeed and the
    // expectation would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not keep the super-user out";
    const wxString locked = Write("parameter,1,,A,B\n");
    ASSERT_EQ(chmod(locked.utf8_str(), 0), 0);
    EXPECT_FALSE(ReadDeviceTextsFile(nullptr, locked, kEnglish, vector, DeviceTextsMode::kFull));
    // The recorder still holds the message about the missing file, hence only the last one is
    // compared.
    EXPECT_EQ(MessageTexts(messages).back(), "E1003 Can not open '" + locked + "'!");
    EXPECT_EQ(vector.GetCount(), 0u);
}
} // namespace
