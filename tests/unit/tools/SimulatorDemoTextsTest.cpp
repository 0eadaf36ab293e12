/*
 * Checks the shipped parameter files, the simulator demo and two sets of factory settings, by
 * decoding them from the files folder beside the test executable. Tests that depend on a language
 * first load the parameter definitions for it, then install a DefinitionAccess that reports the
 * same language, and only then read a file. The parameterized test walks through the parameters
 * and compares the factory settings with the demo read before them. The other tests look up single
 * object ids for German names, umlauts, power scales and input or output states.
 */
#include "app/core/FileKind.h"
#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "device/definitions/DefinitionAccess.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/ParameterVectorFile.h"
#include "device/records/NativeID.h"

#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

#include <map>
#include <memory>

namespace
{
// The shipped definitions with the language the test names.
class ShippedDefinitionAccess final : public DefinitionAccess
{
public:
    // Install returns the access to put back later, so nested instances must be destroyed in the
    // reverse order of their creation.
    explicit ShippedDefinitionAccess(const wxString& languageId)
        : m_languageId(languageId), m_previous(DefinitionAccess::Install(this))
    {
    }
    // Without this the installed access would be a pointer to a destroyed object.
    ~ShippedDefinitionAccess() override { DefinitionAccess::Install(m_previous); }

    // Definitions and group names come from free functions, not from this object, so the language
    // given to the constructor must be the one passed to LoadParameterDefinitions.
    qzx::ParameterObjectVector& GetDefinitions() override { return GetParameterDefinitions(); }
    wxString GetGroupName(uint32_t group) override { return GetDefinitionGroupName(group); }
    wxString GetLanguageId() override { return m_languageId; }

private:
    // Stays declared before m_previous: members are initialized in this order, so the language is
    // set by the time Install receives this.
    wxString m_languageId;
    DefinitionAccess* m_previous;
};

// The record name fields of the drive hold 16 characters.
constexpr size_t kMaxRecordName = 16;

struct ShippedFile
{
    const char* name;
    bool simulator;
};

// The demo has to stay first, because the factory settings are compared with what was collected
// from it.
const ShippedFile kShippedFiles[] = {
    {"@SIMULATOR@.inv", true}, {"03.86.default", false}, {"03.88.default", false}};

// False when the file does not load or its root does not convert into objects; the root is looked
// at only after a successful load.
bool ReadShippedFile(const wxString& name, DrevanParameterObjectVector& vector)
{
    FileKind kind;
    InitParameterFileKind(kind);
    qzxEncodedXMLFile file(kind);
    return file.Load(GetExecutableDir() + "/files/" + name).code == kEncodedFileOk &&
           ReadParameterVectorFile(vector, file.root);
}

// What is remembered of a demo parameter, under its id, for the comparison with the factory
// settings.
struct DemoTexts
{
    wxString label;
    wxString number;
    wxString groupName;
};

class SimulatorDemoTextsTest : public testing::TestWithParam<const char*>
{
protected:
    void TearDown() override { SetLanguageFolder(wxString()); }

    testsupport::RecordingDeviceServices services;
};

TEST_P(SimulatorDemoTextsTest, EveryParameterHasANameANumberAndANamedGroup)
{
    const wxString language = GetParam();
    ASSERT_TRUE(LoadParameterDefinitions(language, nullptr));
    ShippedDefinitionAccess access(language);
    // Anchored at both ends: "70.001" matches, "7.001" and "70.0015" do not.
    const wxRegEx number("^([0-9]{2})\\.([0-9]{3})$");

    std::map<int32_t, DemoTexts> demo;
    for (const ShippedFile& shipped : kShippedFiles)
    {
        SCOPED_TRACE(shipped.name);
        DrevanParameterObjectVector vector;
        ASSERT_TRUE(ReadShippedFile(shipped.name, vector));
        size_t parameters = 0;
        for (size_t i = 0; i < vector.GetCount(); ++i)
        {
            const int32_t id = vector.GetIdAt(i);
            // The checks hold for objects of kind 2; others are skipped before they are counted.
            if (NativeIDKind(static_cast<NativeID>(id)) != 2)
                continue;
            ++parameters;
            const wxString label = vector.GetString(id, "label", "");
            const wxString drevanId = vector.GetString(id, "drevan_id", "");
            const uint32_t group = vector.GetULong(id, "filter_group", 0);
            // The group number itself serves as the id of the group's text, as 70 does for
            // "Motordaten" further down.
            const wxString groupName = vector.GetText(group);
            SCOPED_TRACE(wxString::Format("#%x %s %s", id, drevanId, label).utf8_string());

            EXPECT_NE(label, "???");
            EXPECT_FALSE(label.empty());
            // The drive's names, and the definitions' label in the user's language.
            EXPECT_LE(vector.GetString(id, "usr_name", "").length(), kMaxRecordName);
            EXPECT_LE(vector.GetString(id, "def_name", "").length(), kMaxRecordName);
            // The fallbacks differ on purpose of the comparison: a definition without a label
            // gives "-", which cannot equal an absent label.
            EXPECT_EQ(label, language == "en_US" ? vector.GetString(id, "usr_name", "")
                                                 : GetParameterDefinitions().GetString(id, "label", "-"));
            EXPECT_TRUE(number.Matches(drevanId));
            // A value with a value table shows one of its texts.
            const wxString valueTable = vector.GetString(id, "value_table", "");
            // Both values must be entries of the table, and an absent one is looked up as -1.
            // Parameters without a table pass.
            for (const char* key : {"value", "value_2"})
                EXPECT_TRUE(valueTable.empty() || ValueTable(valueTable).Has(vector.GetLong(id, key, -1)))
                    << key;
            // The fallback 0 makes a missing index fail too.
            EXPECT_GT(vector.GetLong(id, "group_index", 0), 0);
            // The acceptance the simulator answers for every parameter: setup.
            if (shipped.simulator)
            {
                // The fallback -1 makes a missing status fail like a wrong one.
                EXPECT_EQ(vector.GetLong(id, "status", -1), 0);
            }
            // Groups run from 64 to 95; a missing filter_group reads as 0 and fails.
            EXPECT_TRUE(group >= 64 && group < 96) << group;
            EXPECT_FALSE(groupName.empty());

            const DemoTexts texts{label, drevanId, groupName};
            if (shipped.simulator)
                demo[id] = texts;
            else if (demo.count(id) != 0)
            {
                // The factory settings number and name a parameter as the simulator does.
                EXPECT_EQ(demo[id].label, texts.label);
                // The id is known to be in the map here, so the subscript does not insert an empty
                // entry.
                EXPECT_EQ(demo[id].number, texts.number);
                EXPECT_EQ(demo[id].groupName, texts.groupName);
            }
            else
                ADD_FAILURE() << "not in the simulator demo";
        }
        // Guards against a file whose objects were all skipped, for which the loop would check
        // nothing and pass.
        EXPECT_GT(parameters, 50u);
    }
    // Covers the loading of the definitions and the reading of all three files.
    EXPECT_TRUE(services.reported.empty());
}

// The two languages take different branches of the label comparison: en_US against the file's
// usr_name, de_DE against the loaded definitions.
INSTANTIATE_TEST_SUITE_P(Languages, SimulatorDemoTextsTest, testing::Values("en_US", "de_DE"));

// The simulator demo read as the program reads it, with the shipped definitions in a language.
class SimulatorDemoTexts : public testing::Test
{
protected:
    void TearDown() override { SetLanguageFolder(wxString()); }

    // Call it within ASSERT_NO_FATAL_FAILURE: a failed ASSERT leaves only this helper, and the
    // test would go on with an empty vector.
    void Read(const wxString& language)
    {
        ASSERT_TRUE(LoadParameterDefinitions(language, nullptr));
        access = std::make_unique<ShippedDefinitionAccess>(language);
        ASSERT_TRUE(ReadShippedFile("@SIMULATOR@.inv", vector));
    }

    testsupport::RecordingDeviceServices services;
    // Created in Read, when the language is known, and kept as a member so that it is still
    // installed during the lookups that follow.
    std::unique_ptr<ShippedDefinitionAccess> access;
    DrevanParameterObjectVector vector;
};

TEST_F(SimulatorDemoTexts, GermanNamesFromTheDeviceTexts)
{
    ASSERT_NO_FATAL_FAILURE(Read("de_DE"));
    EXPECT_EQ(vector.GetString(0x20144, "label", ""), "Nennspannung");
    EXPECT_EQ(vector.GetString(0x20144, "drevan_id", ""), "70.001");
    EXPECT_EQ(vector.GetText(70), "Motordaten");
    EXPECT_EQ(vector.GetString(0x20000, "helptext", ""), "64.001 Min. Frequenz");
}

// The lists the shipped files are made from are UTF-8: their umlauts reach the drive's names as such.
TEST(ShippedFileNames, UmlautsSurviveTheBuild)
{
    testsupport::RecordingDeviceServices services;
    for (const ShippedFile& shipped : kShippedFiles)
    {
        SCOPED_TRACE(shipped.name);
        DrevanParameterObjectVector vector;
        ASSERT_TRUE(ReadShippedFile(shipped.name, vector));
        // The escapes keep the expected text independent of the encoding of this source.
        EXPECT_EQ(vector.GetString(0x20004, "def_name", ""), wxString(L"R\u00FCcklaufzeit"));
        EXPECT_EQ(vector.GetString(0x20101, "def_name", ""), wxString(L"Ger\u00E4tesprache"));
    }
}

// The simulator computes powers in the unit of the rated power and the document rescales the gauges
// from it on connecting: the demo's own scales must already be those, in watts.
TEST_F(SimulatorDemoTexts, PowersAndTorqueScaleMatchTheRatedPower)
{
    ASSERT_NO_FATAL_FAILURE(Read("en_US"));
    const float power = vector.GetFloat(0x20147, "value", 0);
    // Turns per minute become radians per second, so 1500 would give 157. A missing speed reads as
    // 0 and makes the quotient below infinite, which fails.
    const double speed = vector.GetFloat(0x20149, "value", 0) * 6.28 / 60;
    EXPECT_EQ(power, 3000.0f);
    for (int32_t id : {0x20147, 0x60061, 0x60064})
        EXPECT_EQ(vector.GetString(id, "unit", ""), "W") << std::hex << id;
    for (int32_t id : {0x60061, 0x60064})
    {
        // The gauges reach twice the rated power either way, -6000 to 6000 for 3000 W; these
        // floats are exact, so equality can be asked for.
        EXPECT_EQ(vector.GetFloat(id, "scale_hi", 0), 2 * power) << std::hex << id;
        EXPECT_EQ(vector.GetFloat(id, "scale_lo", 0), -2 * power) << std::hex << id;
    }
    // Power over angular speed is the rated torque, and the scale ends at 1.5 times that: at 157
    // rad/s, 1.5 * 3000 / 157 is about 28.7. The tolerance leaves room for a rounded scale.
    EXPECT_NEAR(vector.GetFloat(0x60065, "scale_hi", 0), 1.5 * power / speed, 0.1);
    for (const char* factory : {"03.86.default", "03.88.default"})
    {
        DrevanParameterObjectVector settings;
        ASSERT_TRUE(ReadShippedFile(factory, settings));
        EXPECT_EQ(settings.GetFloat(0x20147, "value", 0), power) << factory;
    }
}

// The status bits of the inputs and outputs are bools, as the drive's status words set them, so
// that they show as lamps with the drive's names of the inputs and outputs.
TEST_F(SimulatorDemoTexts, InputAndOutputStatesAreBools)
{
    ASSERT_NO_FATAL_FAILURE(Read("en_US"));
    const struct
    {
        int32_t id;
        const char* label;
    } states[] = {{0x30005, "Enable input"},    {0x30001, "Digital input 1"},  {0x30002, "Digital input 2"},
                  {0x30003, "Digital input 3"}, {0x30004, "Digital input 4"},  {0x80001, "Relay 1"},
                  {0x80002, "Relay 2"},         {0x80003, "Digital output 1"}, {0x80004, "Digital output 2"}};
    for (const auto& state : states)
    {
        SCOPED_TRACE(wxString::Format("#%x", state.id).utf8_string());
        // A missing value gives a null variant, whose type is not "bool", so it fails the next
        // check.
        const wxVariant value = vector.GetVariant(state.id, "value", wxVariant());
        EXPECT_EQ(wxString("bool"), value.GetType());
        // GetBool is reached only for a bool, so a wrong type is reported once, above. The demo
        // must have each state off.
        EXPECT_FALSE(value.GetType() == "bool" && value.GetBool());
        EXPECT_EQ(wxString(state.label), vector.GetString(state.id, "label", ""));
    }
}
} // namespace
