/*
 * Tests the parameter definitions as a whole: the check for missing items and labels, the choice
 * of an error text by access level, the search for the device texts of a language, and the outcome
 * of loading the shipped files. Later sources build on earlier ones, so many expectations show
 * which source came last or was kept. The loaded definitions and DeviceTextTables are shared by
 * the process, so tests load them before relying on them. Problems arrive in two places, as
 * reports in services and as message boxes in the recorder.
 */
#include "device/definitions/ParameterDefinitions.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/definitions/DeviceTextTables.h"
#include "device/records/NativeIDList.h"

#include "support/FileBytes.h"
#include "support/MessageTexts.h"
#include "support/RecordingDeviceServices.h"
#include "support/Utf16Fixture.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <utility>

using testsupport::MessageDetails;
using testsupport::MessageTexts;

namespace
{
// Message boxes, also those of the language files, are recorded; so are error reports.
class DefinitionsTest : public testing::Test
{
protected:
    // Must be set before definitions are loaded, because the developer's actual values are read
    // from this folder at higher access levels.
    void SetUp() override { services.developerFolder = GetExecutableDir() + "/developer"; }
    // The language folder is a global setting. Tests for the shipped files would otherwise search
    // the temporary folder of an earlier test.
    void TearDown() override { SetLanguageFolder(wxString()); }

    // Looks at both places where a problem can turn up, so a test cannot miss one by checking only
    // the other.
    bool NoMessages() const { return services.reported.empty() && messages.Messages().empty(); }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};

// CheckDefinitions is not given this list, so it has to match the kinds that the check itself
// covers. A kind missing here would leave its required ids without labels and produce additional
// messages in the tests that expect none.
const std::vector<uint32_t> kCheckedKinds = {21, 3, 4, 5, 8, 9, 10, 12, 13};

TEST(FormatDefinitionKeyTest, RowNameAndIndex)
{
    // The index is followed by its four-digit hex form from 10 up, where the two notations begin
    // to differ: 9 stands alone, 10 adds 000AH. Kind 2 is shown as "nodatasets", and kind 22,
    // which has no row name, as "#22".
    EXPECT_EQ(FormatDefinitionKey(0x700B9), "E8005 Key ='actvalint' ID = 185 (00B9H)");
    EXPECT_EQ(FormatDefinitionKey(0x30009), "E8005 Key ='input' ID = 9");
    EXPECT_EQ(FormatDefinitionKey(0x3000A), "E8005 Key ='input' ID = 10 (000AH)");
    EXPECT_EQ(FormatDefinitionKey(0x203FF), "E8005 Key ='nodatasets' ID = 1023 (03FFH)");
    EXPECT_EQ(FormatDefinitionKey(0x16FFFF), "E8005 Key ='#22' ID = 65535 (FFFFH)");
}

TEST_F(DefinitionsTest, CheckDefinitionsReportsMissingItemsAndLabels)
{
    qzx::ParameterObjectVector vector;
    // Every required id gets a label except three, one each of the kinds 21, 3 and 13. These three
    // make up the "Item missing" lines expected below.
    NativeIDList required;
    AddIDsOfKinds(required, kCheckedKinds);
    for (NativeID id : required)
        if (id != 0x150012 && id != 0x3000F && id != 0xD005E)
            vector.CreateAndSetProperty(static_cast<int32_t>(id), "label", wxVariant("x"),
                                        SetMode::AssignOrAdd);
    // A label from the device texts wins over the default label, which goes.
    vector.SetProperty(0x30001, "iptv default label", wxVariant("Input"), SetMode::AssignOrAdd);
    // Without a label the default label becomes the label.
    vector.CreateAndSetProperty(0x600B9, "iptv default label", wxVariant("Speed"), SetMode::AssignOrAdd);
    // Has neither a label nor a default, so it stays without a label. It is reported in the same
    // way as 0x600B9, which does receive its default as label: taking over a default does not
    // silence the report.
    vector.CreateObject(0x1400B3);
    // Kinds 2 and 17 are outside the check. The default label is neither turned into a label nor
    // removed, and the object without texts is not reported.
    vector.CreateAndSetProperty(0x20005, "iptv default label", wxVariant("Param"), SetMode::AssignOrAdd);
    vector.CreateObject(0x110401);

    CheckDefinitions(vector, nullptr, "/x/drive.devicetexts.csv");

    ASSERT_EQ(MessageTexts(messages),
              std::vector<wxString>{"E8002 Errors in file '/x/drive.devicetexts.csv'."});
    // Missing items come before missing labels. The items follow the order of kinds with 21 first,
    // not the order of ids.
    const std::vector<wxString> expected = {
        "E8003 Item missing : E8005 Key ='sto' ID = 18 (0012H)",
        "E8003 Item missing : E8005 Key ='input' ID = 15 (000FH)",
        "E8003 Item missing : E8005 Key ='control' ID = 94 (005EH)",
        "E8004 Label missing: E8005 Key ='actvalue' ID = 185 (00B9H)",
        "E8004 Label missing: E8005 Key ='actvalint8' ID = 179 (00B3H)",
    };
    EXPECT_EQ(MessageDetails(messages, 0), expected);
    EXPECT_FALSE(vector.HasProperty(0x30001, "iptv default label"));
    EXPECT_EQ(vector.GetString(0x30001, "label", ""), "x");
    EXPECT_EQ(vector.GetString(0x600B9, "label", ""), "Speed");
    EXPECT_FALSE(vector.HasProperty(0x600B9, "iptv default label"));
    EXPECT_FALSE(vector.HasProperty(0x1400B3, "label"));
    // Parameters and other kinds are not checked.
    EXPECT_EQ(vector.GetString(0x20005, "iptv default label", ""), "Param");
}

TEST_F(DefinitionsTest, ErrorTextsAndTheirAccessLevels)
{
    // Loading comes first because it resets and fills the error texts; a load after the loop would
    // overwrite the texts set there.
    EnsureParameterDefinitionsLoaded();
    DeviceTextTables& tables = DeviceTextTables::Get();
    // Each number gets a text of its own, so the result tells which entry was really used.
    for (uint32_t n = 0; n < DeviceTextTables::kErrorCount; ++n)
        tables.SetErrorText(n, wxString::Format("error %u", n));

    // Error 5 stands in for an error that the level may not see. Errors 3 and 37 show their own
    // text from level 3 and 7 and 31 from level 4, so 7 at level 3 reads "error 5". Errors 1, 62
    // and 63 are shown even at the lowest levels tried. 0 and numbers from 64 up are unknown at
    // level 5 too; the largest 32-bit value makes sure that the number is not treated as negative.
    const struct
    {
        uint32_t number;
        int level;
        const char* text;
    } cases[] = {
        {5, 1, "error 5"},
        {3, 1, "error 5"},
        {3, 2, "error 5"},
        {3, 3, "error 3"},
        {37, 2, "error 5"},
        {37, 3, "error 37"},
        {12, 3, "error 12"},
        {7, 3, "error 5"},
        {7, 4, "error 7"},
        {31, 3, "error 5"},
        {31, 4, "error 31"},
        {20, 5, "error 20"},
        {1, 0, "error 1"},
        {62, 1, "error 62"},
        {63, 1, "error 63"},
        {0, 5, "E8001 Unknown error 0"},
        {64, 5, "E8001 Unknown error 64"},
        {4294967295u, 5, "E8001 Unknown error 4294967295"},
    };
    for (const auto& c : cases)
    {
        // Only the level changes between the cases. The choice is therefore made at each lookup
        // and not while loading.
        services.accessLevel = c.level;
        EXPECT_EQ(GetErrorText(c.number), c.text) << c.number << " at level " << c.level;
    }
}

// Replaces the shipped language files by files written in a temporary folder, so that each test
// decides which languages exist.
class DeviceTextsLanguagesTest : public DefinitionsTest
{
protected:
    // The order matters. The definitions are loaded while the shipped files are still in reach,
    // what that load recorded is dropped, and only then is the folder switched. If it were
    // switched first, the load would find no device texts and report that.
    void SetUp() override
    {
        DefinitionsTest::SetUp();
        EnsureParameterDefinitionsLoaded();
        services.reported.clear();
        messages.Take();
        SetLanguageFolder(wxString::FromUTF8(folder.Path()));
    }

    // The header is a parameter because the languages on offer are read from it, one column for
    // each "name|id" entry.
    wxString Write(const std::string& name, const std::string& header, const std::string& rows)
    {
        EXPECT_TRUE(
            testsupport::WriteUtf16Fixture(folder.File(name), "Type,Index,Value," + header + "\n" + rows));
        return wxString::FromUTF8(folder.File(name));
    }

    // Labels for every id the check needs, so that a file of them alone raises no message.
    static std::string RequiredLabels()
    {
        NativeIDList required;
        AddIDsOfKinds(required, kCheckedKinds);
        std::string rows;
        for (NativeID id : required)
        {
            const char* name = nullptr;
            // Turns a kind back into its row name. Kind 13 is handled by the default branch, so a
            // kind added to kCheckedKinds needs a case here or its rows would be written as
            // "control".
            switch (NativeIDKind(id))
            {
            case 21:
                name = "sto";
                break;
            case 3:
                name = "input";
                break;
            case 4:
                name = "opdata";
                break;
            case 5:
                name = "eoldata";
                break;
            case 8:
                name = "output";
                break;
            case 9:
                name = "infoanalog";
                break;
            case 10:
                name = "voltmeasure";
                break;
            case 12:
                name = "version";
                break;
            default:
                name = "control";
                break;
            }
            // The labels contain the id in hex and a letter for the column: input 1 becomes
            // "input,1,,L30001,D30001". A test can tell from the label which column was read.
            rows += wxString::Format("%s,%u,,L%x,D%x\n", name, NativeIDIndex(id), id, id).utf8_string();
        }
        return rows;
    }

    testsupport::TempFolder folder;
    qzx::ParameterObjectVector vector;
};

TEST_F(DeviceTextsLanguagesTest, NoFileForTheLanguage)
{
    Write("drive.devicetexts.csv", "Deutsch|de_DE", RequiredLabels());
    // Shows that a full load clears the old texts even when it finds no file for the language.
    DeviceTextTables::Get().SetErrorText(1, "old");
    EXPECT_FALSE(LoadDeviceTexts("fr_FR", vector, DeviceTextsMode::kFull, nullptr));
    EXPECT_EQ(
        services.reported,
        std::vector<wxString>{"E10100 No language file '*.devicetexts.csv' for language 'fr_FR' found!"});
    EXPECT_EQ(DeviceTextTables::Get().GetErrorText(1), "?");
    EXPECT_EQ(vector.GetCount(), 0u);

    // Without any English file the built-in English entry is found; it has no file.
    services.reported.clear();
    // The report names the entry that was found, not the id that was asked for.
    EXPECT_FALSE(LoadDeviceTexts("en_US", vector, DeviceTextsMode::kLabelsOnly, nullptr));
    EXPECT_EQ(services.reported, std::vector<wxString>{"E10100 No language file '*.devicetexts.csv' for "
                                                       "language 'english (united states)' found!"});
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DeviceTextsLanguagesTest, CustomDeviceTextsFollowTheCheckedFile)
{
    // The required labels keep the check silent, so any message would come from the loading
    // itself.
    const wxString path = Write("drive.devicetexts.csv", "English|en_US,Deutsch|de_DE",
                                RequiredLabels() + "parameter,1,,Max frequency,Max. Frequenz\n"
                                                   "apperror,1,,Overcurrent,Überstrom\n");
    // There is no column for de_AT; the German one is taken because the language part matches.
    EXPECT_TRUE(LoadDeviceTexts("de_AT", vector, DeviceTextsMode::kFull, nullptr));
    EXPECT_TRUE(NoMessages());
    EXPECT_EQ(vector.GetString(0x20001, "label", ""), wxString::FromUTF8("Max. Frequenz"));
    EXPECT_EQ(vector.GetString(0x30001, "label", ""), "D30001");
    EXPECT_EQ(DeviceTextTables::Get().GetErrorText(1), wxString::FromUTF8("Überstrom"));

    // The custom file adds and replaces without being checked.
    Write("site.customdevicetexts.csv", "Deutsch|de_DE",
          "parameter,1,,Höchstfrequenz\nactvalue,300,,Sonderwert\napperror,2,,Eigener Fehler\n");
    // Both files are read again, the custom one second. That is why its text for parameter 1 wins
    // and why it can add actvalue 300, which is 0x6012C.
    EXPECT_TRUE(LoadDeviceTexts("de_DE", vector, DeviceTextsMode::kFull, nullptr));
    EXPECT_TRUE(NoMessages());
    EXPECT_EQ(vector.GetString(0x20001, "label", ""), wxString::FromUTF8("Höchstfrequenz"));
    EXPECT_EQ(vector.GetString(0x6012C, "label", ""), "Sonderwert");
    EXPECT_EQ(DeviceTextTables::Get().GetErrorText(2), "Eigener Fehler");

    // Labels only: the other language's labels, no custom file, the text tables untouched.
    qzx::ParameterObjectVector english;
    // Takes a vector of its own, so that labels in a second language can be had without disturbing
    // the German ones loaded above.
    EXPECT_TRUE(LoadDeviceTextLabels(nullptr, "en_US", english));
    EXPECT_TRUE(NoMessages());
    EXPECT_EQ(english.GetString(0x20001, "label", ""), "Max frequency");
    EXPECT_FALSE(english.HasObject(0x6012C));
    // Still the German text, although English labels have just been read.
    EXPECT_EQ(DeviceTextTables::Get().GetErrorText(1), wxString::FromUTF8("Überstrom"));

    const wxArrayString languages = ListDeviceTextLanguages();
    // Two entries although German occurs in two files: the custom file adds no language to the
    // list.
    ASSERT_EQ(languages.size(), 2u);
    // An entry consists of name, language id, column and path. Column 3 is the first one after
    // Type, Index and Value.
    EXPECT_EQ(languages[0], "English|en_US|3|" + path);
}

TEST_F(DeviceTextsLanguagesTest, TheCheckFollowsTheDeviceTexts)
{
    // Only one of the required ids has a label, so the check has a long list to report.
    const wxString path = Write("drive.devicetexts.csv", "English|en_US", "input,1,,Digital input 1\n");
    // Creates input 2 before the load. It then counts as a present item without a label, which
    // puts it at the end of the list and not among the missing items.
    vector.CreateAndSetProperty(0x30002, "iptv default label", wxVariant("Input 2"), SetMode::AssignOrAdd);
    EXPECT_TRUE(LoadDeviceTexts("en_US", vector, DeviceTextsMode::kFull, nullptr));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(MessageTexts(messages)[0], "E8002 Errors in file '" + path + "'.");
    // Only the first and the last detail are compared, which shows the order without listing each
    // required id.
    EXPECT_EQ(MessageDetails(messages, 0)[0], "E8003 Item missing : E8005 Key ='sto' ID = 17 (0011H)");
    EXPECT_EQ(MessageDetails(messages, 0).back(), "E8004 Label missing: E8005 Key ='input' ID = 2");
    EXPECT_EQ(vector.GetString(0x30002, "label", ""), "Input 2");
}

// The files the program ships, loaded as the program loads them.
class ShippedDefinitionsTest : public DefinitionsTest, public testing::WithParamInterface<int>
{
};

TEST_P(ShippedDefinitionsTest, LoadWithoutAnyMessageInEnglishAndGerman)
{
    // Has to be set before loading, since the level decides whether the developer's actual values
    // are read.
    services.accessLevel = GetParam();
    for (const char* language : {"en_US", "de_DE"})
    {
        SCOPED_TRACE(language);
        LoadParameterDefinitions(language, nullptr);
        EXPECT_TRUE(NoMessages());
        // Prints the details of unexpected messages, because the failed NoMessages check says
        // nothing about their content.
        for (size_t i = 0; i < messages.Messages().size(); ++i)
            for (const wxString& line : MessageDetails(messages, i))
                ADD_FAILURE() << MessageTexts(messages)[i] << ' ' << line;

        const qzx::ParameterObjectVector& definitions = GetParameterDefinitions();
        NativeIDList required;
        AddIDsOfKinds(required, kCheckedKinds);
        for (NativeID id : required)
            EXPECT_FALSE(definitions.GetString(static_cast<int32_t>(id), "label", "").empty())
                << std::hex << id;
        // Every actual value has a label, also those that only the built-in definitions create.
        size_t actualValues = 0;
        for (size_t i = 0; i < definitions.GetCount(); ++i)
        {
            const int32_t id = definitions.GetIdAt(i);
            const uint32_t kind = NativeIDKind(static_cast<NativeID>(id));
            // Besides the actual values of kinds 6, 7 and 20 this takes in the control objects
            // (13) and the Profinet name (22), which the built-in definitions create.
            if (kind == 6 || kind == 7 || kind == 20 || kind == 13 || kind == 22)
            {
                ++actualValues;
                EXPECT_FALSE(definitions.GetString(id, "label", "").empty()) << std::hex << id;
                EXPECT_FALSE(definitions.HasProperty(id, "iptv default label")) << std::hex << id;
            }
        }
        // Keeps the loop from passing without having checked anything, for instance when nearly
        // nothing was loaded.
        EXPECT_GT(actualValues, 40u);
        EXPECT_EQ(definitions.HasObject(0x600C8), GetParam() >= 4); // developer/actualvalues.csv
    }
}

// One level on each side of the limit of 4 from which the developer's values are present.
INSTANTIATE_TEST_SUITE_P(AccessLevels, ShippedDefinitionsTest, testing::Values(2, 4));

TEST_F(DefinitionsTest, ShippedDefinitionsInGerman)
{
    LoadParameterDefinitions("de_DE", nullptr);
    ASSERT_TRUE(NoMessages());
    const qzx::ParameterObjectVector& d = GetParameterDefinitions();
    EXPECT_EQ(d.GetString(0x20144, "label", ""), "Nennspannung");
    // The two defaults differ, so the comparison fails if both parameters lack a table.
    EXPECT_EQ(d.GetString(0x20029, "value_table", ""), d.GetString(0x20035, "value_table", "-"));
    EXPECT_EQ(d.GetString(0x20029, "value_table", ""),
              "0:Nicht belegt,1:Digitaleingang 1,2:Digitaleingang 2,"
              "3:Digitaleingang 3,4:Digitaleingang 4,5:Digitaleingang 5");
    EXPECT_EQ(d.GetString(0x30001, "label", ""), "Digitaleingang 1");
    EXPECT_EQ(d.GetString(0x90001, "label", ""), "Analogeingang 1");
    EXPECT_EQ(d.GetString(0x60049, "unit", ""), "Hz");
    EXPECT_EQ(GetErrorText(1), wxString::FromUTF8("Überstrom"));
    EXPECT_EQ(GetActualStateText(3), "Betrieb");
    EXPECT_EQ(d.GetString(0xD005D, "label", ""), "Sollwert");
    // The built-in label would be "Manuelle Steuerung Aus". This other text shows that the label
    // from the device texts is kept.
    EXPECT_EQ(d.GetString(0xD005C, "label", ""), "Manuelle Steuerung beenden");
    // Group 6 of objects without ucsel is filter group 6 + 64 = 70. The plain number 6 belongs to
    // the drive and has no name here.
    EXPECT_EQ(GetDefinitionGroupName(70), "Motordaten");
    EXPECT_EQ(GetDefinitionGroupName(6), "");
}

TEST_F(DefinitionsTest, ShippedDefinitionsInEnglishAndTheLoadOrder)
{
    // Needed before the load for 0x600C8, which is checked below and is read only from level 4 up.
    services.accessLevel = 4;
    LoadParameterDefinitions("en_US", nullptr);
    ASSERT_TRUE(NoMessages());
    const qzx::ParameterObjectVector& d = GetParameterDefinitions();
    // valueinfo.csv, then the device texts.
    EXPECT_EQ(d.GetString(0x60049, "label", ""), "Output frequency");
    EXPECT_EQ(d.GetLong(0x60049, "prec", -1), 2);
    // The two limits adjoin: the maximum of 0x60067 is one below the minimum of 0x6006A, so no
    // version fits both.
    EXPECT_EQ(d.GetULong(0x6006A, "min_version_number", 0), 0x30046u);
    EXPECT_EQ(d.GetULong(0x60067, "max_version_number", 0), 0x30045u);
    EXPECT_EQ(
        d.GetString(0x20005, "value_table", ""),
        "0:Keypad,1:Analog input 1,2:Analog input 2,3:Fixed frequency,4:Fieldbus,5:Motor potentiometer");
    EXPECT_EQ(d.GetString(0x700C1, "value_table", ""),
              "0:None,1:CANopen,2:Modbus RTU,3:EtherCAT,4:Modbus TCP,21:PROFINET");
    EXPECT_TRUE(d.GetBool(0x20101, "no_data_set", false));
    // The developer's actual values.
    EXPECT_EQ(d.GetString(0x600C8, "label", ""), "Current controller d output");
    EXPECT_EQ(d.GetLong(0x600C8, "group_index", 0), 101);
    // The EtherCAT data types, then the built-in definitions, which keep the device texts' labels.
    EXPECT_EQ(d.GetString(0x20086, "ethercat_data_types", ""), "0:UINT,1:UINT,2:INT,3:INT");
    EXPECT_EQ(d.GetString(0x20077, "ethercat_data_types", ""),
              "0:UINT,1:UINT,2:INT,3:INT,4:INT,5:UINT,6:INT,7:DINT");
    EXPECT_EQ(d.GetString(0xD000B, "label", ""), "Set digital input 1");
    EXPECT_EQ(d.GetString(0xD005E, "label", ""), "Enable");
    // Every IO stimulation and manual control object is named in the program's language.
    const std::pair<int32_t, const char*> controls[] = {{0xD000E, "Set digital input 4"},
                                                        {0xD0001, "Set analog input 1"},
                                                        {0xD0015, "Set analog output 1"},
                                                        {0xD0020, "Set digital output 2"},
                                                        {0xD002A, "Set relay 2"},
                                                        {0xD005B, "Remote control"},
                                                        {0xD005D, "Setpoint"},
                                                        {0xD005C, "End manual control"}};
    for (const auto& [id, label] : controls)
        EXPECT_EQ(d.GetString(id, "label", ""), label) << std::hex << id;
    EXPECT_EQ(d.GetString(0xD0001, "unit", ""), "V");
    EXPECT_EQ(d.GetLong(0x50007, "pwl_rd", 0), 5);
    EXPECT_EQ(d.GetString(0x160001, "label", ""), "Profinet Name");

    EXPECT_EQ(GetErrorText(62), "Power board reset");
    EXPECT_EQ(GetActualStateText(6), "Self-commissioning");
    // 6 is the last state. A number beyond it gives an empty text, unlike a state without a text,
    // which gives "?".
    EXPECT_EQ(GetActualStateText(7), "");
    EXPECT_EQ(GetDefinitionGroupName(72), "Service");
}

// What the program and the simulator make of the shipped definitions.
TEST_F(DefinitionsTest, ShippedDefinitionsFitTheProgramsUse)
{
    LoadParameterDefinitions("en_US", nullptr);
    ASSERT_TRUE(NoMessages());
    const qzx::ParameterObjectVector& d = GetParameterDefinitions();
    // Parameters with a meaning of their own: minimum and maximum frequency, the input and start
    // functions, the analog input settings, data set 2, device language, the motor data.
    for (int32_t id :
         {0x20000, 0x20001, 0x20005, 0x20007, 0x20019, 0x2001A, 0x2001B, 0x20022, 0x20023, 0x20024,
          0x20029, 0x20035, 0x20067, 0x20068, 0x20069, 0x2006A, 0x2006B, 0x2006C, 0x2008A, 0x20101,
          0x20144, 0x20146, 0x20147, 0x20148, 0x20149, 0x2014A, 0x2016F, 0x20170, 0x20173})
        EXPECT_FALSE(d.GetString(id, "label", "").empty()) << std::hex << id;
    // The definitions name only the filter groups of objects without "ucsel" (64 and above); the
    // drive names the lower ones itself.
    for (const auto& group : DeviceTextTables::Get().GetGroupNames())
        EXPECT_TRUE(group.first >= 64 && group.first < 96) << group.first;
    // Powers are in the unit of the rated power, as the simulator computes them and the document
    // scales them: watts.
    EXPECT_EQ(d.GetString(0x60061, "unit", ""), "W");
    EXPECT_EQ(d.GetString(0x60064, "unit", ""), "W");
    // The error and highlight masks show as error lists: named as masks and, with the error page
    // of their own, not listed among the actual values (no group index).
    const std::pair<int32_t, const char*> masks[] = {{0x70075, "Error mask 1 (errors 1 to 31)"},
                                                     {0x70076, "Highlight mask 2 (errors 32 to 62)"},
                                                     {0x70077, "Error mask 2 (errors 32 to 62)"},
                                                     {0x7008D, "Highlight mask 1 (errors 1 to 31)"}};
    for (const auto& [id, label] : masks)
    {
        EXPECT_EQ(d.GetString(id, "label", ""), label) << std::hex << id;
        // The absent group index is the point of this check: giving a mask one would put it into
        // the list of actual values.
        EXPECT_FALSE(d.HasProperty(id, "group_index")) << std::hex << id;
    }
}

TEST_F(DefinitionsTest, ALanguageWithoutDeviceTextsKeepsTheOtherSources)
{
    LoadParameterDefinitions("fr_FR", nullptr);
    EXPECT_EQ(
        services.reported,
        std::vector<wxString>{"E10100 No language file '*.devicetexts.csv' for language 'fr_FR' found!"});
    EXPECT_TRUE(messages.Messages().empty()); // no check without device texts
    const qzx::ParameterObjectVector& d = GetParameterDefinitions();
    // The default stays a default because the check, which turns it into a label and removes it,
    // does not run without device texts.
    EXPECT_EQ(d.GetString(0x60049, "iptv default label", ""), "Output frequency");
    EXPECT_FALSE(d.HasProperty(0x60049, "label"));
    EXPECT_FALSE(d.HasProperty(0x20001, "label"));
    // Comes from the built-in definitions, whose labels are German whatever language was asked
    // for.
    EXPECT_EQ(d.GetString(0xD005D, "label", ""), "Sollwert");
    EXPECT_EQ(d.GetString(0x20070, "ethercat_data_types", ""),
              "0:UINT,1:UINT,2:INT,3:INT,4:INT,5:UINT,6:INT,7:DINT");
    // The error and state texts come only from the device texts, so they are left at their reset
    // value.
    EXPECT_EQ(GetErrorText(1), "?");
    EXPECT_EQ(GetActualStateText(0), "?");

    // The load is not retried by a later use; a reload is.
    services.reported.clear();
    EnsureParameterDefinitionsLoaded();
    EXPECT_TRUE(services.reported.empty());
    ReloadParameterDefinitions(nullptr);
    EXPECT_EQ(GetErrorText(1), "Overcurrent"); // the current language, en_US
    EXPECT_TRUE(NoMessages());
}
} // namespace
