/*
 * Exercises how an object's label, filter group, drevan_id and help text are derived from its own
 * texts, the user's language and the definitions. Tests set properties on a vector, call
 * ApplyDefinitionTexts for one id or ApplyDefinitionTextsToAll for the whole vector, and read the
 * results back. Parameters of group 31 have a second effect: their usr_name becomes the name of a
 * filter group, which is kept in the vector's text slots.
 */
#include "device/definitions/DefinitionTexts.h"

#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/params/DrevanParameterObjectVector.h"

#include "support/FakeDefinitionAccess.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
constexpr int32_t kParameter = 0x2000C;

// defs is declared before vector, so the fake definitions exist before the vector is constructed
// and outlive it.
class DefinitionTextsTest : public ::testing::Test
{
protected:
    // Tests call this several times for one id and rely on CreateObject leaving the earlier
    // properties of an existing object in place.
    void Set(int32_t id, const wxString& name, const wxVariant& value)
    {
        vector.CreateObject(id);
        vector.SetProperty(id, name, value, SetMode::AssignOrAdd);
    }
    // The marker separates a missing property from one that holds an empty text.
    wxString Text(int32_t id, const wxString& name) { return vector.GetString(id, name, "<absent>"); }

    testsupport::FakeDefinitionAccess defs;
    DrevanParameterObjectVector vector;
};

// One mix of languages and available texts. An empty optional leaves the property out, whereas ""
// stores an empty text; the two lead to different labels.
struct LabelCase
{
    const char* languageId;
    const char* deviceLanguage;
    std::optional<const char*> usrName;
    std::optional<const char*> defName;
    std::optional<const char*> definitionLabel;
    const char* label;
};

TEST_F(DefinitionTextsTest, LabelFollowsTheUsersLanguage)
{
    const LabelCase cases[] = {
        {"en_US", "DE", "Motor speed", "Drehzahl", "Vitesse", "Motor speed"},
        {"en_GB", "", "", "Drehzahl", "Vitesse", ""}, // an empty text stays empty
        {"en_US", "", std::nullopt, "Drehzahl", "Vitesse", "???"},
        {"de_DE", "DE", "Motor speed", "Drehzahl", "Vitesse", "Drehzahl"},
        {"de_AT", "de", "Motor speed", "Drehzahl", "Vitesse", "Drehzahl"},
        {"de_DE", "De", "Motor speed", std::nullopt, "Vitesse", "???"},
        {"fr_FR", "DE", "Motor speed", "Drehzahl", "Vitesse", "Vitesse"},
        {"fr_FR", "DE", "Motor speed", "Drehzahl", "", "Motor speed"},
        {"fr_FR", "DE", std::nullopt, "Drehzahl", std::nullopt, "???"},
        {"EN_US", "", "Motor speed", "Drehzahl", "Speed", "Speed"}, // "en" is compared case-sensitively
        {"de_DE", "fr", "Motor speed", "Drehzahl", "Geschwindigkeit", "Geschwindigkeit"},
    };
    for (const LabelCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.languageId) + " device " + c.deviceLanguage);
        defs.languageId = c.languageId;
        defs.definitions.Clear();
        if (c.definitionLabel)
            defs.Define(kParameter, "label", wxVariant(wxString(*c.definitionLabel)));
        // Parameters (kind 2) and mmi objects (kind 14) have to choose their label in the same
        // way.
        for (const int32_t id : {kParameter, 0xE000C})
        {
            vector.Clear();
            vector.SetNameText(c.deviceLanguage);
            vector.CreateObject(id);
            vector.RemoveProperty(id, "label"); // the definition's label comes only through the choice
            if (c.usrName)
                Set(id, "usr_name", wxVariant(wxString(*c.usrName)));
            if (c.defName)
                Set(id, "def_name", wxVariant(wxString(*c.defName)));
            // Defined after the object was created, so this label can reach it only through
            // ApplyDefinitionTexts.
            if (id == 0xE000C && c.definitionLabel)
                defs.Define(0xE000C, "label", wxVariant(wxString(*c.definitionLabel)));
            ApplyDefinitionTexts(vector, id);
            EXPECT_EQ(Text(id, "label"), c.label) << std::hex << id;
        }
    }
}

TEST_F(DefinitionTextsTest, MMIAndOtherKindsGetNoGroupTexts)
{
    // For a parameter this group would produce a filter_group; for kind 14 only the label is made.
    Set(0xE000C, "group", MakeULongVariant(4));
    ApplyDefinitionTexts(vector, 0xE000C);
    EXPECT_EQ(Text(0xE000C, "label"), "???");
    EXPECT_FALSE(vector.HasProperty(0xE000C, "filter_group"));

    // Even with a usr_name, an object of kind 6 is given no label by the call for a single id.
    Set(0x60004, "usr_name", wxVariant(wxString("x")));
    ApplyDefinitionTexts(vector, 0x60004);
    EXPECT_FALSE(vector.HasProperty(0x60004, "label"));
    ApplyDefinitionTexts(vector, 0x20033); // a missing object is not created
    EXPECT_FALSE(vector.HasObject(0x20033));
}

struct GroupCase
{
    std::optional<uint32_t> group;
    std::optional<uint32_t> ucsel;
    std::optional<int32_t> groupIndex;
    int32_t filterGroup;
    const char* drevanId;
};

TEST_F(DefinitionTextsTest, FilterGroupNumberAndHelpText)
{
    // The filter group is group + 32 * ucsel: 4 with ucsel 1 gives 36, and 5 without ucsel gives 5
    // + 64 = 69. Without a group it is -1, whatever ucsel says. The drevan_id pads the filter
    // group with blanks to two places and the index with zeros to three, so 3 and 12 give "
    // 3.012"; a missing index counts as -1 and prints as "-01".
    const GroupCase cases[] = {
        {4, 1, 7, 36, "36.007"},
        {3, 0, 12, 3, " 3.012"},
        {5, std::nullopt, 1, 69, "69.001"}, // no "ucsel" counts as 2
        {std::nullopt, 0, 2, -1, "-1.002"},
        {0, 0, std::nullopt, 0, " 0.-01"},
        {31, 1, 255, 63, "63.255"},
    };
    for (const GroupCase& c : cases)
    {
        SCOPED_TRACE(c.drevanId);
        vector.Clear();
        Set(kParameter, "usr_name", wxVariant(wxString("Ramp up")));
        if (c.group)
            Set(kParameter, "group", MakeULongVariant(*c.group));
        if (c.ucsel)
            Set(kParameter, "ucsel", MakeULongVariant(*c.ucsel));
        if (c.groupIndex)
            Set(kParameter, "group_index", MakeLongVariant(*c.groupIndex));
        ApplyDefinitionTexts(vector, kParameter);
        // The default cannot be -1 here, because -1 is a proper result for an object without a
        // group.
        EXPECT_EQ(vector.GetLong(kParameter, "filter_group", 12345), c.filterGroup);
        EXPECT_TRUE(vector.IsPropertyType(kParameter, "filter_group", "long"));
        EXPECT_EQ(Text(kParameter, "drevan_id"), c.drevanId);
        EXPECT_EQ(Text(kParameter, "helptext"), wxString(c.drevanId) + " Ramp up");
        // Derived properties must not look like changes made to the object.
        for (const char* name : {"filter_group", "drevan_id", "helptext"})
            EXPECT_FALSE(vector.IsPropertyModified(kParameter, name)) << name;
    }
}

struct GroupNameCase
{
    std::optional<uint32_t> ucsel;
    double value;
    int slot; // -1: no slot below 64 is named
};

TEST_F(DefinitionTextsTest, Group31ParametersNameTheFilterGroups)
{
    // The slot is the rounded value + 32 * ucsel: 6.6 gives 7, and 7 with ucsel 1 gives 39. 40
    // with ucsel 1 would be 72 and 63.5 rounds to 64, both past the last slot. At the lower end -1
    // and NaN land in slot 0, while -3 names nothing.
    const GroupNameCase cases[] =
        {
            {0, 6.6, 7},           {0, 40, 40}, {1, 40, -1}, {1, 7, 39},    {0, 63.4, 63},
            {0, 63.5, -1},         {0, -1, 0},  {0, -3, -1}, {0, 1e12, -1}, {0, std::nan(""), 0},
            {std::nullopt, 0, -1}, // no "ucsel": slot 64
        };
    for (const GroupNameCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        // Made anew for each case, since names once set stay and would show up in the next round.
        DrevanParameterObjectVector fresh;
        Set(kParameter, "usr_name", wxVariant(wxString("Ramps")));
        Set(kParameter, "group", MakeULongVariant(31));
        Set(kParameter, "value", wxVariant(c.value));
        vector.RemoveProperty(kParameter, "ucsel");
        if (c.ucsel)
            Set(kParameter, "ucsel", MakeULongVariant(*c.ucsel));
        // No ApplyDefinitionTexts call is needed here: the name has to be there once the objects
        // have been moved.
        fresh.MoveFrom(vector);
        for (uint32_t slot = 0; slot < 64; ++slot)
            EXPECT_EQ(fresh.GetText(slot), int(slot) == c.slot ? "Ramps" : "") << slot;
        vector.MoveFrom(fresh);
    }
}

TEST_F(DefinitionTextsTest, GroupNamesAreNeverCleared)
{
    Set(kParameter, "group", MakeULongVariant(31));
    Set(kParameter, "ucsel", MakeULongVariant(0));
    Set(kParameter, "usr_name", wxVariant(wxString("Ramps")));
    Set(kParameter, "value", wxVariant(3.0));
    ApplyDefinitionTexts(vector, kParameter);
    // The same parameter now points to slot 4. Its former slot keeps the old name, so both are
    // expected afterwards.
    Set(kParameter, "value", wxVariant(4.0));
    Set(kParameter, "usr_name", wxVariant(wxString("Brakes")));
    ApplyDefinitionTexts(vector, kParameter);
    EXPECT_EQ(vector.GetText(3), "Ramps");
    EXPECT_EQ(vector.GetText(4), "Brakes");
}

TEST_F(DefinitionTextsTest, ApplyToAllCopiesDefinitionTextsAndClearsTheirMarks)
{
    defs.languageId = "fr_FR";
    defs.Define(kParameter, "label", wxVariant(wxString("Vitesse")));
    defs.Define(kParameter, "value_table", wxVariant(wxString("0:non,1:oui")));
    defs.Define(0x60004, "label", wxVariant(wxString("Courant")));
    // Unlike a label, which depends on the language, this table is simply replaced by the one from
    // the definition.
    Set(kParameter, "value_table", wxVariant(wxString("0:no,1:yes")));
    Set(kParameter, "group", MakeULongVariant(2));
    Set(0x60004, "label", wxVariant(wxString("Current")));
    // Has no definition, so its own label must survive the call.
    Set(0x60005, "label", wxVariant(wxString("Kept")));
    // Without these marks the checks for cleared marks below would pass even if nothing was
    // cleared.
    vector.MarkModified(kParameter);
    vector.MarkModified(0x60004);

    ApplyDefinitionTextsToAll(vector);
    EXPECT_EQ(Text(kParameter, "label"), "Vitesse");
    EXPECT_EQ(Text(kParameter, "value_table"), "0:non,1:oui");
    // Group 2 without ucsel gives 2 + 64; the stored long is read as text here.
    EXPECT_EQ(Text(kParameter, "filter_group"), "66");
    EXPECT_EQ(Text(0x60004, "label"), "Courant");
    EXPECT_EQ(Text(0x60005, "label"), "Kept");
    for (const int32_t id : {kParameter, 0x60004})
    {
        EXPECT_FALSE(vector.IsPropertyModified(id, "label"));
        EXPECT_FALSE(vector.IsPropertyModified(id, "value_table"));
    }
    EXPECT_TRUE(vector.IsPropertyModified(kParameter, "group")); // other marks stay
}
} // namespace
