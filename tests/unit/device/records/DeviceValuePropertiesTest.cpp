/*
 * Feeds raw device records into the functions that turn them into parameter objects, then checks
 * which object ids were touched and what was stored. The collector receives the ids, and the
 * fixture empties it after each look, so every check covers only the calls since the last one.
 * Definitions supply slopes, units and limits for objects that are created on the way. Many tests
 * depend on the device type, the firmware version or a layout number, which decide which ids
 * appear at all.
 */
#include "device/records/DeviceValueProperties.h"

#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/commands/DeviceTypeReport.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/FirmwareVersion.h"

#include "support/FakeDefinitionAccess.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Ids = std::vector<int32_t>;

class DeviceValuePropertiesTest : public ::testing::Test
{
protected:
    // The default text tells a missing property from an empty one.
    wxString Text(int32_t id) { return vector.GetString(id, "value", "<absent>"); }
    // Reading the ids also resets the collector, so a second call returns only newer ids.
    Ids Collected()
    {
        Ids ids = collector.GetIds();
        collector.Clear();
        return ids;
    }

    // Neither fake is handed to the functions under test. A test fills the definitions beforehand
    // and looks at the recorded messages afterwards.
    testsupport::FakeDefinitionAccess defs;
    testsupport::RecordingDeviceServices services;
    DrevanParameterObjectVector vector;
    qzx::ModifiedOrCreatedCollector collector;
};

struct MaskCase
{
    int deviceType;
    uint32_t firmware;
    Ids created;
};

TEST_F(DeviceValuePropertiesTest, StatusBitsByDeviceTypeAndFirmware)
{
    // The ids are compared as vectors, so their order counts: type 3 has 0x3000F in the place
    // where types 0 and 4 have 0x30005. For type 1, 0x30007 and 0x30009 appear only from 0x30046
    // (3.70) on, not at 0x30045 (3.69). An invalid version counts as new enough.
    const MaskCase cases[] = {
        {0, 0x30045, {0x30001, 0x30002, 0x30003, 0x30004, 0x30005, 0x30021, 0x30022, 0x30023}},
        {1, 0x30045, {0x30001, 0x30002, 0x30005, 0x30021, 0x30022, 0x30023}},
        {1, 0x30046, {0x30001, 0x30002, 0x30005, 0x30007, 0x30009, 0x30021, 0x30022, 0x30023}},
        {2, kInvalidVersion, {0x30001, 0x30002, 0x30005, 0x30007, 0x30009, 0x30021, 0x30022, 0x30023}},
        {3,
         0x30046,
         {0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30007, 0x30008, 0x30009, 0x30021, 0x30022, 0x30023}},
        {4,
         0x30058,
         {0x30001, 0x30002, 0x30003, 0x30004, 0x30005, 0x30007, 0x30008, 0x30009, 0x30021, 0x30022, 0x30023}},
    };
    StatusControlRecord record;
    record.SetDword(0, 0x2D << 8 | 0x41); // bits 0 and 6, bits 8-13 = 45
    record.SetFloat(4, 1.5f);
    record.SetFloat(8, 2.5f);
    record.SetFloat(12, 3.5f);
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.deviceType << " firmware " << std::hex << c.firmware);
        // Every case starts without objects. The checks after the loop see what the last case,
        // type 4, left behind.
        vector.Clear();
        EXPECT_TRUE(ApplyKind3StatusBits(&collector, vector, record, c.firmware, c.deviceType));
        EXPECT_EQ(Collected(), c.created);
    }
    EXPECT_TRUE(vector.GetBool(0x30001, "value", false));
    EXPECT_FALSE(vector.GetBool(0x30002, "value", true));
    EXPECT_TRUE(vector.GetBool(0x30007, "value", false));
    EXPECT_EQ(vector.GetULong(0x30009, "value", 0), 45u);
    // The floats are not in id order: offset 8 goes to 0x30021, offset 12 to 0x30022 and offset 4
    // to 0x30023.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x30021, "value", 0), 2.5);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x30022, "value", 0), 3.5);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x30023, "value", 0), 1.5);
    EXPECT_TRUE(services.shown.empty());

    // Device type 0 leaves an existing 0x30009 untouched.
    ApplyKind3StatusBits(nullptr, vector, StatusControlRecord(), 0x30046, 0);
    EXPECT_EQ(vector.GetULong(0x30009, "value", 0), 45u);
}

TEST_F(DeviceValuePropertiesTest, SecondStatusWordAndTable188ByDeviceType)
{
    const MaskCase cases[] = {
        {0, 0x30046, {0x80001, 0x80002, 0x80003, 0x80004, 0x80005}},
        {1, 0x30045, {0x80001}},
        {2, 0x30045, {0x80001, 0x80003}},
        {3, 0x30045, {0x80001, 0x80002}},
        {4, kInvalidVersion, {0x80001, 0x80002, 0x80003, 0x80004, 0x80005}},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.deviceType);
        vector.Clear();
        // 0x15 has bits 0, 2 and 4 set, so ids 1, 3 and 5 become true and id 2 becomes false.
        EXPECT_TRUE(ApplyKind8StatusBits(&collector, vector, 0x15, c.firmware, c.deviceType));
        EXPECT_EQ(Collected(), c.created);
    }
    EXPECT_TRUE(vector.GetBool(0x80001, "value", false));
    EXPECT_FALSE(vector.GetBool(0x80002, "value", true));
    EXPECT_TRUE(vector.GetBool(0x80003, "value", false));
    EXPECT_TRUE(vector.GetBool(0x80005, "value", false));

    Table188Record table188;
    table188.SetDword(0, 1u << 17);
    // Only type 3 creates objects from this record, yet the call returns true for every type.
    for (int type = 0; type <= 4; ++type)
    {
        vector.Clear();
        EXPECT_TRUE(ApplyKind21Bits(&collector, vector, table188, type));
        EXPECT_EQ(Collected(), (type == 3 ? Ids{0x150011, 0x150012} : Ids{})) << type;
    }
    // The last loop pass cleared the vector and created nothing, so type 3 is applied again before
    // the values are read. Bit 17 belongs to 0x150012.
    ApplyKind21Bits(nullptr, vector, table188, 3);
    EXPECT_FALSE(vector.GetBool(0x150011, "value", true));
    EXPECT_TRUE(vector.GetBool(0x150012, "value", false));
}

TEST_F(DeviceValuePropertiesTest, UnknownDeviceTypeIsReportedOnceAndSetsEverything)
{
    ArmDeviceTypeReport(); // as a new connection does: an earlier test may have taken the report
    ApplyKind3StatusBits(&collector, vector, StatusControlRecord(), 0x30046, 7);
    // Twelve is the union of all ids in the type table above, including both 0x30005 and 0x3000F.
    EXPECT_EQ(Collected().size(), 12u);
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_TRUE(services.shown[0].StartsWith("E99998 ")) << services.shown[0];
}

TEST_F(DeviceValuePropertiesTest, OperatingDataByLayout)
{
    // The same record is applied with both layouts. Each one picks its own fields from it.
    OperatingDataRecord record;
    record.SetDword(0, 3725);
    record.SetDword(4, 90061);
    record.SetDword(8, 77);
    record.SetFloat(20, 1500.0f);
    record.SetFloat(24, 9.0f);
    EXPECT_TRUE(ApplyTable85Record(&collector, vector, record, 1));
    EXPECT_EQ(Collected(), (Ids{0x40001, 0x40002, 0x40003, 0x40004, 0x40005, 0x40006}));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours are not wrapped at 24, so 90061
    // gives 25.
    EXPECT_EQ(Text(0x40001), "1:02:05");
    EXPECT_EQ(Text(0x40002), "25:01:01");
    EXPECT_TRUE(vector.IsPropertyType(0x40003, "value", "ulong"));
    // The 1500 at offset 20 is divided by 1000.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x40006, "value", 0), 1.5);
    EXPECT_TRUE(ApplyTable85Record(&collector, vector, record, 2));
    // Layout 2 touches a single id and stores offset 24 unscaled.
    EXPECT_EQ(Collected(), Ids{0x40007});
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x40007, "value", 0), 9.0);
}

// One set of raw bytes, given as offset and value, with the text expected for one id.
struct IdentificationCase
{
    std::vector<std::pair<size_t, uint8_t>> bytes;
    int32_t id;
    const char* text;
};

TEST_F(DeviceValuePropertiesTest, IdentificationTexts)
{
    // Bytes are printed as two digits, with X for some that are not decimal. A leading B stays "b"
    // in byte 0 but becomes X in byte 6. For byte 31, 0x42 reads as 42, while the non-decimal 0x4A
    // gives 65535.
    const IdentificationCase cases[] = {
        {{{0, 0x12}, {1, 0x34}}, 0x50001, "12.34"},
        {{{0, 0xB5}, {1, 0x34}}, 0x50001, "b5.34"},
        {{{0, 0xFF}, {1, 0x34}}, 0x50001, "XX.34"},
        {{{2, 0x03}, {3, 0x7A}}, 0x50002, "03.7X"},
        {{{4, 0x01}, {5, 0x00}}, 0x50003, "01.00"},
        {{{6, 0xB5}}, 0x50004, "X5"},
        {{{7, 0x01}, {8, 0x23}}, 0x50005, "0123"},
        {{{29, 0x20}, {30, 0x07}}, 0x50008, "2007"},
        {{{31, 0x42}}, 0x50009, "42"},
        {{{31, 0x4A}}, 0x50009, "65535"},
    };
    for (const IdentificationCase& c : cases)
    {
        IdentificationRecord record;
        for (const auto& [offset, value] : c.bytes)
            record.Data()[offset] = value;
        // Cleared so that a text from an earlier case cannot pass for this one's.
        vector.Clear();
        EXPECT_TRUE(ApplyIdentificationRecord(vector, &collector, record));
        EXPECT_EQ(Text(c.id), c.text) << std::hex << c.id;
    }
    EXPECT_EQ(Collected().front(), 0x50001);

    IdentificationRecord record;
    // The serial number fills 13 bytes from offset 11, written here in two pieces that are joined
    // in the text.
    std::memcpy(record.Data() + 11, "AB123", 5);
    std::memcpy(record.Data() + 16, "-4000-XY", 8);
    const uint8_t versions[] = {0x21, 0, 0x03, 0x70, 0, 0, 0x09, 0x01, 0x02};
    std::memcpy(record.Data(), versions, sizeof versions);
    ApplyIdentificationRecord(vector, nullptr, record);
    EXPECT_EQ(Text(0x50006), "AB123-4000-XY");
    // The long text is assembled from several fields: the serial number, bytes 7 and 8 (0102),
    // byte 6 (09), byte 0 (HW21) and bytes 2 and 3 (SW03.70).
    EXPECT_EQ(Text(0x5000B), "SNAB123-4000-XY/3OS0102-09/HW21/SW03.70");
    EXPECT_TRUE(vector.IsPropertyType(0x50008, "value", "ulong"));
}

TEST_F(DeviceValuePropertiesTest, VersionTextsAndTheXToCRule)
{
    struct
    {
        uint8_t byte25;
        const char* text;
    } const cases[] = {{0xFF, "CX.12"}, {0x3A, "3X.12"}, {0xA1, "a1.12"}, {0x04, "04.12"}};
    // Each version has its low byte first, so 0x05, 0x03 reads "03.05". In the second version only
    // a leading X turns into C: 0xFF gives "CX", but 0x3A stays "3X".
    for (const auto& c : cases)
    {
        VersionRecord record;
        record.Data()[0] = 0x05;
        record.Data()[1] = 0x03;
        record.Data()[8] = 0x10;
        record.Data()[9] = 0x02;
        record.Data()[24] = 0x12;
        record.Data()[25] = c.byte25;
        EXPECT_TRUE(ApplyVersionRecord(vector, record, &collector));
        EXPECT_EQ(Text(0xC0001), "03.05");
        EXPECT_EQ(Text(0xC0002), c.text);
        EXPECT_EQ(Text(0xC0003), "02.10");
    }
    // Four records were applied without emptying the collector, and each id is still listed once.
    EXPECT_EQ(Collected(), (Ids{0xC0001, 0xC0002, 0xC0003}));
}

TEST_F(DeviceValuePropertiesTest, AnalogInputsScaleThroughTheirSlope)
{
    Table115Record record;
    record.SetFloat(0, 5.0f);
    record.SetFloat(4, -1.0f);
    record.SetFloat(8, 7.0f);
    record.SetFloat(12, 8.0f);

    // Without "phys slop" only the raw value is kept.
    vector.CreateAndSetProperty(0x90001, "value", wxVariant(99.0), SetMode::AssignOrAdd);
    EXPECT_TRUE(ApplyTable115Record(&collector, vector, record, 1, 1));
    EXPECT_EQ(Collected(), Ids{0x90001});
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90001, "unscaled_value", 0), 5.0);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90001, "value", 0), 99.0);
    EXPECT_FALSE(vector.HasObject(0x90005));

    defs.Define(0x90002, "phys slop", wxVariant(2.0));
    defs.Define(0x90006, "phys slop", wxVariant(0.5));
    defs.Define(0x90006, "phys yintercept", wxVariant(-2.0));
    defs.Define(0x90006, "limit_lo", wxVariant(4.0));
    EXPECT_TRUE(ApplyTable115Record(&collector, vector, record, 2, 0));
    // The reading -1.0 times the slope 2.0.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90002, "value", 0), -2.0);
    // The dependent value is computed from the raw reading, not from the scaled one: -1.0 * 0.5 -
    // 2.0 = -2.5. The result is then set to 0, not to the limit 4.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90006, "value", -1), 0.0); // -2.5 below a positive lower limit
    // These two have no slope, and here the raw reading is stored as the value.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90003, "value", 0), 7.0);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90004, "value", 0), 8.0);

    // With a lower limit of 0 the negative result is kept.
    vector.SetProperty(0x90006, "limit_lo", wxVariant(0.0), SetMode::AssignOrAdd);
    EXPECT_TRUE(UpdateScaledValue(vector, nullptr, 0x90002, -1.0));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90006, "value", 0), -2.5);

    vector.CreateAndSetProperty(0x90003, "phys slop", wxVariant(3.0), SetMode::AssignOrAdd);
    // The false result does not mean that nothing happened: 2.0 * 3.0 is still stored.
    EXPECT_FALSE(UpdateScaledValue(vector, nullptr, 0x90003, 2.0)); // no dependent value
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90003, "value", 0), 6.0);
}

TEST_F(DeviceValuePropertiesTest, FirstAnalogValueScalesThroughTheDefinitions)
{
    defs.Define(0x90001, "phys slop", wxVariant(0.5));
    defs.Define(0x90005, "phys slop", wxVariant(2.0));
    defs.Define(0x90005, "phys yintercept", wxVariant(1.0));
    // The vector is empty, so both objects are created with their definitions. The raw 3.0 gives
    // 3.0 * 0.5 = 1.5 and 3.0 * 2.0 + 1.0 = 7.0; using the scaled 1.5 for the second would give
    // 4.0.
    EXPECT_TRUE(UpdateScaledValue(vector, &collector, 0x90001, 3.0));
    EXPECT_EQ(Collected(), (Ids{0x90001, 0x90005}));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90001, "value", 0), 1.5);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x90005, "value", 0), 7.0);
}

TEST_F(DeviceValuePropertiesTest, Table84InReverseOrder)
{
    Table84Record record;
    record.SetFloat(0, 1.0f);
    record.SetFloat(8, 3.0f);
    ApplyTable84Record(&collector, vector, record);
    // The highest id is handled first. 0xA0002 is listed although its field was never set.
    EXPECT_EQ(Collected(), (Ids{0xA0003, 0xA0002, 0xA0001}));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0xA0003, "value", 0), 3.0);
}

TEST_F(DeviceValuePropertiesTest, ErrorHistoryAndCounters)
{
    ErrorHistoryEntry entry;
    entry.SetDword(0, 17);
    // Read as a signed number this would be -16, so it checks that time stamps stay unsigned.
    entry.SetDword(4, 0xFFFFFFF0);
    entry.SetDword(8, 3);
    // Nine floats follow the three dwords, each holding its position plus 0.5. That makes `u_zk`
    // the fourth and `innentemp` the ninth.
    for (int i = 0; i < 9; ++i)
        entry.SetFloat(12 + 4 * i, float(i) + 0.5f);
    // An id outside the error history is refused, and no object is created for it.
    EXPECT_FALSE(ApplyErrorHistoryEntry(0xC0001, vector, entry, &collector));
    EXPECT_EQ(vector.GetCount(), 0u);
    EXPECT_TRUE(ApplyErrorHistoryEntry(0xB0013, vector, entry, &collector));
    const PropertyMap& p = vector.GetProperties(0xB0013);
    EXPECT_EQ(p.GetAsULong("value", 0), 17u);
    EXPECT_EQ(p.GetAsULong("time_stamp", 0), 0xFFFFFFF0u);
    EXPECT_EQ(p.GetAsULong("zusatzdaten", 0), 3u);
    EXPECT_DOUBLE_EQ(p.GetAsDouble("igbt_temp", 0), 0.5);
    EXPECT_DOUBLE_EQ(p.GetAsDouble("u_zk", 0), 3.5);
    EXPECT_DOUBLE_EQ(p.GetAsDouble("innentemp", 0), 8.5);
    EXPECT_EQ(p.GetTypeName("time_stamp"), "ulong");

    ErrorCounterRecord counters;
    // Each counter is 16 bits, low byte first. Entry 3 holds 0x1209, which shows that both bytes
    // are used.
    for (int i = 0; i < 64; ++i)
    {
        counters.Data()[2 * i] = uint8_t(i * 3);
        counters.Data()[2 * i + 1] = uint8_t(i == 3 ? 0x12 : 0);
    }
    EXPECT_TRUE(ApplyErrorCounters(vector, counters, nullptr));
    // The stored value is one less than the entry's number, while the count comes from the entry
    // itself.
    EXPECT_EQ(vector.GetULong(0x130003, "value", 0), 2u);
    EXPECT_EQ(vector.GetULong(0x130003, "count", 0), 0x1209u);
    EXPECT_EQ(vector.GetULong(0x13003F, "value", 0), 62u);
    EXPECT_EQ(vector.GetULong(0x13003F, "count", 0), 189u);
    EXPECT_FALSE(vector.HasObject(0x130040));
}

TEST_F(DeviceValuePropertiesTest, SetValueCreatesFromDefinitionAndKeepsExistingType)
{
    // The unit is never set by the call, so finding "A" later shows that the object was created
    // from its definition.
    defs.Define(0x60004, "unit", wxVariant(wxString("A")));
    EXPECT_TRUE(ApplyFloatValue(vector, 0x60004, 2.5, &collector));
    EXPECT_EQ(vector.GetString(0x60004, "unit", ""), "A");
    EXPECT_EQ(Collected(), Ids{0x60004});

    vector.CreateAndSetProperty(0x70001, "value", wxVariant(0.0), SetMode::AssignOrAdd);
    // The existing property is a double, so the integer is converted instead of changing the type.
    // 4000000000 is beyond the signed 32-bit range.
    EXPECT_TRUE(ApplyIntValue(vector, 0x70001, 4000000000u, nullptr));
    EXPECT_TRUE(vector.IsPropertyType(0x70001, "value", "double"));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x70001, "value", 0), 4000000000.0);
    EXPECT_TRUE(SetStringValue(vector, 0x160001, "drive-1", nullptr));
    EXPECT_EQ(Text(0x160001), "drive-1");
}
} // namespace
