/*
 * Pins down what AddBuiltInDefinitions puts into a parameter vector. One test fills an object
 * beforehand to see how the call merges with existing properties, the other starts from an empty
 * vector so that the object count has a meaning. Ids hold the kind from bit 16 up and the index in
 * the low 16 bits: 0xD005E is kind 13, index 94. The defaults given to the getters differ from the
 * expected values, so a missing property fails instead of passing by chance.
 */
#include "device/definitions/BuiltInDefinitions.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/params/ParameterObjectVector.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
TEST(BuiltInDefinitionsTest, ProgramSideObjectsWithTheirLabels)
{
    qzx::ParameterObjectVector vector;
    // Has to come before AddBuiltInDefinitions. The table below expects "Enable" for this id
    // because an earlier label is kept, while pwl_rd and pwl_wr, which are not set here, must
    // still be added to the same object.
    vector.CreateAndSetProperty(0xD005E, "label", wxVariant("Enable"), SetMode::AssignOrAdd);
    vector.CreateAndSetProperty(0xD005E, "unit", wxVariant("x"), SetMode::AssignOrAdd);
    AddBuiltInDefinitions(vector);

    const struct
    {
        int32_t id;
        const char* label;
    } labels[] = {
        {0xD000B, "Setze Digitaleingang 1"},
        {0xD000C, "Setze Digitaleingang 2"},
        {0xD000D, "Setze Digitaleingang 3"},
        {0xD000E, "Setze Digitaleingang 4"},
        {0xD001F, "Setze Digitalausgang 1"},
        {0xD0020, "Setze Digitalausgang 2"},
        {0xD0029, "Setze Relais 1"},
        {0xD002A, "Setze Relais 2"},
        {0xD0001, "Setze Analogeingang 1"},
        {0xD0002, "Setze Analogeingang 2"},
        {0xD0015, "Setze Analogausgang 1"},
        {0xD005B, "Fernsteuerung"},
        {0xD005D, "Sollwert"},
        {0xD005E, "Enable"},
        {0xD005C, "Manuelle Steuerung Aus"},
        {0x160001, "Profinet Name"},
    };
    for (const auto& entry : labels)
    {
        EXPECT_EQ(vector.GetString(entry.id, "label", ""), wxString::FromUTF8(entry.label)) << entry.id;
        // 0xD005C has no pwl_rd at all, which is checked further down, so the level 2 rule cannot
        // apply to it.
        if (entry.id != 0xD005C && entry.id != 0x160001)
        {
            EXPECT_EQ(vector.GetLong(entry.id, "pwl_rd", 0), 2) << entry.id;
            EXPECT_EQ(vector.GetLong(entry.id, "pwl_wr", 0), 2) << entry.id;
        }
    }
    // A label of the device texts stays, as do its other properties; the object is still writable.
    EXPECT_EQ(vector.GetString(0xD005E, "unit", ""), "x");

    const PropertyMap& remote = vector.GetProperties(0xD005B);
    // The type is checked apart from the value, since a false result alone does not show that a
    // bool is stored.
    EXPECT_EQ(remote.GetTypeName("spc is started"), "bool");
    EXPECT_FALSE(remote.GetBool("spc is started"));
    EXPECT_TRUE(remote.GetBool("permit zero"));
    EXPECT_EQ(remote.GetTypeName("min value neg"), "double");
    EXPECT_EQ(remote.GetTypeName("min value pos"), "double");
    const PropertyMap& setpoint = vector.GetProperties(0xD005D);
    EXPECT_FALSE(setpoint.Has("spc is started"));
    EXPECT_TRUE(setpoint.GetBool("permit zero"));
    // With a default of -1, a lower limit that was never set cannot pass for the expected 0.
    EXPECT_EQ(vector.GetDouble(0xD0015, "limit_lo", -1), 0.0);
    EXPECT_EQ(vector.GetDouble(0xD0015, "limit_hi", -1), 10.0);
    EXPECT_TRUE(vector.IsPropertyType(0xD0015, "limit_hi", "double"));

    EXPECT_EQ(vector.GetString(0xD005C, "bitmap_file", ""), GetResourceFilePath("controlstop.png"));
    EXPECT_FALSE(vector.HasProperty(0xD005C, "pwl_rd"));
    EXPECT_TRUE(vector.IsPropertyType(0x160001, "drevan_id", "string"));
    // The default "x" tells a stored empty string from a property that is absent.
    EXPECT_EQ(vector.GetString(0x160001, "drevan_id", "x"), "");
}

TEST(BuiltInDefinitionsTest, DisplaySettingsAndReadLevels)
{
    qzx::ParameterObjectVector vector;
    AddBuiltInDefinitions(vector);

    for (int32_t id : {0x700B9, 0x70098})
    {
        EXPECT_TRUE(vector.GetBool(id, "display int as hex", false));
        EXPECT_TRUE(vector.IsPropertyType(id, "prec", "long"));
        EXPECT_EQ(vector.GetLong(id, "prec", 0), 4);
    }
    EXPECT_EQ(vector.GetString(0x700C1, "value_table_generate_template", ""), "$");
    EXPECT_TRUE(vector.GetBool(0x30009, "display int as hex", false));
    EXPECT_EQ(vector.GetLong(0x30009, "prec", 0), 1);
    EXPECT_FALSE(vector.HasProperty(0x30009, "pwl_rd"));
    EXPECT_EQ(vector.GetString(0x40007, "unit", ""), "W");
    EXPECT_EQ(vector.GetLong(0x20173, "prec", 0), 2);

    const struct
    {
        int32_t id;
        int32_t level;
    } levels[] = {{0x40001, 2}, {0x40006, 2}, {0x40007, 2}, {0x50001, 2}, {0x50002, 4}, {0x50004, 4},
                  {0x5000A, 2}, {0x50007, 5}, {0x50003, 4}, {0x50009, 4}, {0xC0003, 2}, {0x5000B, 2},
                  {0x6004C, 3}, {0x6004D, 2}, {0x60062, 4}, {0x60061, 2}, {0x60066, 3}, {0x6006A, 3},
                  {0x6006B, 4}, {0x700A9, 2}, {0x600A8, 2}, {0x6004E, 2}};
    // Ids are streamed in hex so that a failure shows them as they are written in the table.
    for (const auto& entry : levels)
        EXPECT_EQ(vector.GetLong(entry.id, "pwl_rd", 0), entry.level) << std::hex << entry.id;
    // Counts objects, not properties: a new built-in object changes 69, a further property on an
    // existing one does not.
    EXPECT_EQ(vector.GetCount(), 69u);
}
} // namespace
