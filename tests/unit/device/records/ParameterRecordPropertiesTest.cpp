/*
 * Checks the conversion between binary parameter or MMI records and the named properties of
 * objects in a vector. Applying a record creates or updates the object, merges in its definition
 * and derives texts such as the label and the displayed number; building goes the other way and
 * reports whether the id could be built. Most tests apply a record, change properties and build
 * again, so an error in either direction shows up. The answers to writes have their own functions,
 * which leave more of an existing object untouched than a plain apply does.
 */
#include "device/records/ParameterRecordProperties.h"

#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/definitions/DefinitionTexts.h"
#include "device/records/DeviceNumbers.h"
#include "device/params/DrevanParameterObjectVector.h"

#include "support/FakeDefinitionAccess.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Gives every field a value of its own, so that swapped or forgotten fields show up in a
// comparison. Group 4 with the ucsel flag and group index 7 lead to the displayed number 36.007,
// because the flag adds 32 to the group. The name and the text differ so that a test can tell
// which of them became the label.
ParameterRecord MakeRecord(uint16_t index, const char* unit = "rpm")
{
    ParameterRecord record;
    record.SetIndex(index);
    record.SetGroup(4);
    record.SetUcsel(true);
    record.SetReadLevel(2);
    record.SetWriteLevel(5);
    record.SetStatus(3);
    record.SetGroupIndex(7);
    record.SetName(wxString::FromUTF8("Größe"));
    record.SetText("Motor speed");
    record.SetUnit(unit);
    record.SetFloat(ParameterRecord::kLowerLimit, -100.0f);
    record.SetFloat(ParameterRecord::kUpperLimit, 6000.5f);
    record.SetFloat(ParameterRecord::kValue2, 12.25f);
    record.SetFloat(ParameterRecord::kValue, 1500.0f);
    return record;
}

// The fake definitions are declared before the vector, so they are constructed first and are still
// alive while the vector is destroyed. Each test gets a fresh pair, and a definition made in one
// test does not reach the next.
class ParameterRecordPropertiesTest : public ::testing::Test
{
protected:
    testsupport::FakeDefinitionAccess defs;
    DrevanParameterObjectVector vector;
};

TEST_F(ParameterRecordPropertiesTest, ParameterRecordToPropertiesAndBack)
{
    // The definitions have to be in place before the record is applied, since the object created
    // by that call takes them over. Neither property has a field in the record, so both must come
    // through unchanged.
    defs.Define(0x2000C, "prec", MakeLongVariant(1));
    defs.Define(0x2000C, "value_table", wxVariant(wxString("0:off")));
    qzx::ModifiedOrCreatedCollector collector;
    const ParameterRecord record = MakeRecord(12);
    EXPECT_TRUE(ApplyParameterRecord(vector, record, &collector));
    EXPECT_EQ(collector.GetIds(), std::vector<int32_t>{0x2000C});

    const int32_t id = 0x2000C;
    const PropertyMap& p = vector.GetProperties(id);
    EXPECT_EQ(p.GetAsString("unit"), "rpm");
    EXPECT_EQ(p.GetTypeName("group"), "ulong");
    EXPECT_EQ(p.GetAsULong("group", 0), 4u);
    EXPECT_EQ(p.GetAsULong("index", 0), 12u);
    EXPECT_EQ(p.GetTypeName("group_index"), "long");
    EXPECT_EQ(p.GetAsLong("group_index", 0), 7);
    EXPECT_EQ(p.GetAsULong("ucsel", 0), 1u);
    EXPECT_EQ(p.GetAsLong("pwl_rd", 0), 2);
    EXPECT_EQ(p.GetAsLong("pwl_wr", 0), 5);
    EXPECT_EQ(p.GetAsLong("status", 0), 3);
    EXPECT_EQ(p.GetAsString("def_name"), wxString::FromUTF8("Größe"));
    EXPECT_EQ(p.GetAsString("usr_name"), "Motor speed");
    EXPECT_EQ(p.GetTypeName("value"), "double");
    EXPECT_DOUBLE_EQ(p.GetAsDouble("value", 0), 1500.0);
    EXPECT_DOUBLE_EQ(p.GetAsDouble("value_2", 0), 12.25);
    EXPECT_DOUBLE_EQ(p.GetAsDouble("limit_lo", 0), -100.0);
    EXPECT_DOUBLE_EQ(p.GetAsDouble("limit_hi", 0), 6000.5);
    // The definition's properties that the record does not set stay, and the texts are derived.
    EXPECT_EQ(p.GetAsLong("prec", 0), 1);
    EXPECT_EQ(p.GetAsString("value_table"), "0:off");
    EXPECT_EQ(p.GetAsString("label"), "Motor speed");
    EXPECT_EQ(p.GetAsString("drevan_id"), "36.007");

    ParameterRecord built;
    // Starting from an invalid record shows that building replaces the whole content: a byte left
    // over from before would break the comparison with the original record.
    built.SetInvalid();
    EXPECT_TRUE(BuildParameterRecord(built, vector, id));
    EXPECT_EQ(built, record);
}

TEST_F(ParameterRecordPropertiesTest, ExistingPropertiesKeepTheirType)
{
    // Both properties exist with types other than those a new object gets, a signed long for the
    // group and a string for the value. Applying converts the record's values to the present type,
    // so 1500.0 is stored as the text \"1500\".
    vector.CreateAndSetProperty(0x2000C, "group", MakeLongVariant(-1), SetMode::AssignOrAdd);
    vector.SetProperty(0x2000C, "value", wxVariant(wxString("old")), SetMode::AssignOrAdd);
    ApplyParameterRecord(vector, MakeRecord(12), nullptr);
    EXPECT_EQ(vector.GetProperties(0x2000C).GetTypeName("group"), "long");
    EXPECT_EQ(vector.GetLong(0x2000C, "group", 0), 4);
    EXPECT_EQ(vector.GetProperties(0x2000C).GetTypeName("value"), "string");
    EXPECT_EQ(vector.GetString(0x2000C, "value", ""), "1500");
}

TEST_F(ParameterRecordPropertiesTest, IPv4ParameterHoldsTheAddressAsInteger)
{
    ParameterRecord record = MakeRecord(20, "ipv4");
    // The bytes are read as a little-endian integer: 01 02 00 80 is 0x80000201, which is
    // 2147483648 + 513. They are copied in raw because the field holds an integer here, not a
    // float. The property is a double, which represents every 32-bit integer exactly, whereas a
    // float has only 24 bits of precision.
    const uint8_t address[4] = {0x01, 0x02, 0x00, 0x80};
    std::memcpy(record.Data() + ParameterRecord::kValue, address, 4);
    record.SetUInt(ParameterRecord::kValue2, 0xC0A80001);
    ApplyParameterRecord(vector, record, nullptr);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20014, "value", 0), 2147483648.0 + 513.0);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20014, "value_2", 0), 3232235521.0);
    // The record's float limits of -100 and 6000.5 do not apply to an address; the range is that
    // of an unsigned 32-bit number. The fallback of -1 makes a missing property fail the check.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20014, "limit_lo", -1), 0.0);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20014, "limit_hi", 0), 4294967295.0);
    EXPECT_EQ(FormatIPv4(vector.GetDouble(0x20014, "value_2", 0)), "192.168.0.1");

    ParameterRecord built;
    ASSERT_TRUE(BuildParameterRecord(built, vector, 0x20014));
    EXPECT_EQ(std::memcmp(built.Data() + ParameterRecord::kValue, address, 4), 0);
    EXPECT_EQ(built.GetUInt(ParameterRecord::kValue2), 0xC0A80001u);
    // Unlike the two values, the limit goes back into the record as a float. 4294967295 has no
    // exact float form and rounds to 4294967296, so the expected constant is rounded in the same
    // way.
    EXPECT_FLOAT_EQ(built.GetFloat(ParameterRecord::kUpperLimit), 4294967295.0f);

    // Edited addresses are rounded and clamped to 32 bits.
    struct
    {
        double value;
        uint32_t stored;
    } const cases[] = {{ParseIPv4("10.0.0.254"), 0x0A0000FE},
                       {7.5, 8},
                       {-5.0, 0},
                       {1e20, 0xFFFFFFFF},
                       {std::nan(""), 0},
                       {4294967295.4, 0xFFFFFFFF}};
    // Rounding 7.5 gives 8, and 4294967295.4 rounds back to the largest address. Negative, huge
    // and NaN values need handling before the conversion, because converting a double outside the
    // range of uint32_t is undefined in C++; NaN becomes 0 instead of falling to either limit.
    for (const auto& c : cases)
    {
        vector.SetProperty(0x20014, "value", wxVariant(c.value), SetMode::AssignOrAdd);
        ASSERT_TRUE(BuildParameterRecord(built, vector, 0x20014));
        EXPECT_EQ(built.GetUInt(ParameterRecord::kValue), c.stored) << c.value;
    }
}

TEST_F(ParameterRecordPropertiesTest, OneDataSetMirrorsValue)
{
    defs.Define(0x2000C, "no_data_set", wxVariant(true));
    ApplyParameterRecord(vector, MakeRecord(12), nullptr);
    // The record carries 12.25 as its second value, but an object with one data set takes the
    // first value for both. Building follows the same rule: the edited 7 in \"value_2\" is
    // ignored, and 42 goes into both fields.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x2000C, "value_2", 0), 1500.0);

    vector.SetProperty(0x2000C, "value", wxVariant(42.0), SetMode::AssignOrAdd);
    vector.SetProperty(0x2000C, "value_2", wxVariant(7.0), SetMode::AssignOrAdd);
    ParameterRecord built;
    ASSERT_TRUE(BuildParameterRecord(built, vector, 0x2000C));
    EXPECT_FLOAT_EQ(built.GetFloat(ParameterRecord::kValue), 42.0f);
    EXPECT_FLOAT_EQ(built.GetFloat(ParameterRecord::kValue2), 42.0f);
}

TEST_F(ParameterRecordPropertiesTest, DeviceLanguageFollowsParameter257)
{
    defs.languageId = "de_DE";
    defs.Define(0x2000C, "label", wxVariant(wxString("Geschwindigkeit")));
    ApplyParameterRecord(vector, MakeRecord(12), nullptr);
    vector.SetNameText("FR");
    defs.Define(0x2000C, "label", wxVariant(wxString("Geschwindigkeit neu")));

    // Parameter 257 is object 0x20101, and its name field sets the vector's name text. The change
    // from FR to DE derives the labels of other objects again: object 12 now shows its own record
    // name rather than either of the definition's texts. Its label therefore depends on a record
    // that belongs to another object.
    ParameterRecord language = MakeRecord(257);
    language.SetName("DE");
    ApplyParameterRecord(vector, language, nullptr);
    EXPECT_EQ(vector.GetNameText(), "DE");
    EXPECT_EQ(vector.GetString(0x2000C, "label", ""), wxString::FromUTF8("Größe")); // its "def_name"
    EXPECT_EQ(vector.GetString(0x20101, "label", ""), "DE");

    // The same name again re-derives nothing else.
    vector.SetProperty(0x2000C, "label", wxVariant(wxString("kept")), SetMode::AssignOrAdd);
    ApplyParameterRecord(vector, language, nullptr);
    EXPECT_EQ(vector.GetString(0x2000C, "label", ""), "kept");
}

TEST_F(ParameterRecordPropertiesTest, MMIRecordHoldsUnsignedIntegers)
{
    // The four value fields are overwritten because MakeRecord filled them with floats, while an
    // MMI record holds unsigned integers there. 0x80000001 and 0xFFFFFFFF would not survive a
    // signed or float conversion. The unit \"ipv4\" has no effect on the type, which stays ulong.
    // Index 31 is applied although CheckMMIIndex answers 4204 for it, so applying does not include
    // that check.
    MMIRecord record = MakeRecord(31, "ipv4");
    record.SetUInt(ParameterRecord::kLowerLimit, 1);
    record.SetUInt(ParameterRecord::kUpperLimit, 0xFFFFFFFF);
    record.SetUInt(ParameterRecord::kValue2, 5);
    record.SetUInt(ParameterRecord::kValue, 0x80000001);
    qzx::ModifiedOrCreatedCollector collector;
    EXPECT_TRUE(ApplyMMIRecord(vector, record, &collector));
    EXPECT_EQ(collector.GetIds(), std::vector<int32_t>{0xE001F});
    const PropertyMap& p = vector.GetProperties(0xE001F);
    EXPECT_EQ(p.GetAsString("unit"), "ipv4");
    EXPECT_EQ(p.GetTypeName("mmi_value"), "ulong");
    EXPECT_EQ(p.GetAsULong("mmi_value", 0), 0x80000001u);
    EXPECT_EQ(p.GetAsULong("mmi_limit_hi", 0), 0xFFFFFFFFu);
    EXPECT_EQ(p.GetAsULong("mmi_value_def", 0), 5u);
    // MMI values live under names of their own with the prefix \"mmi_\", so code that looks for
    // \"value\" finds nothing on such an object.
    EXPECT_FALSE(p.Has("value"));
    EXPECT_EQ(p.GetAsString("label"), "Motor speed");
    EXPECT_FALSE(p.Has("filter_group"));

    MMIRecord built;
    ASSERT_TRUE(BuildMMIRecord(built, vector, 0xE001F));
    EXPECT_EQ(built, record);
}

TEST_F(ParameterRecordPropertiesTest, BuildMasksFieldsAndRefusesWhatItCannotBuild)
{
    // Each number is too wide for its field, and only the low bits are kept: group 33 & 31 = 1,
    // ucsel 2 & 1 = 0, index 1027 & 1023 = 3 and write level 9 & 7 = 1. Nothing is reported, so
    // building still returns true. The name is cut to 16 characters, and the missing value becomes
    // 0.
    vector.CreateAndSetProperty(0x20003, "group", MakeULongVariant(33), SetMode::AssignOrAdd);
    vector.SetProperty(0x20003, "ucsel", MakeULongVariant(2), SetMode::AssignOrAdd);
    vector.SetProperty(0x20003, "index", MakeULongVariant(1027), SetMode::AssignOrAdd);
    vector.SetProperty(0x20003, "pwl_wr", MakeLongVariant(9), SetMode::AssignOrAdd);
    vector.SetProperty(0x20003, "def_name", wxVariant(wxString("A name of more than sixteen")),
                       SetMode::AssignOrAdd);
    ParameterRecord built;
    ASSERT_TRUE(BuildParameterRecord(built, vector, 0x20003));
    EXPECT_EQ(built.GetGroup(), 1);
    EXPECT_FALSE(built.GetUcsel());
    EXPECT_EQ(built.GetIndex(), 3);
    EXPECT_EQ(built.GetWriteLevel(), 1);
    EXPECT_EQ(built.GetName(), "A name of more t");
    EXPECT_EQ(built.GetFloat(ParameterRecord::kValue), 0.0f);

    // A refused build still overwrites its output, and the two functions leave different contents:
    // an all-zero record for a parameter, an invalid one for an MMI object. An existing object of
    // the wrong kind is refused in the same way as a missing one, so the return value has to be
    // checked before the record is used.
    ParameterRecord zero;
    zero.Clear();
    MMIRecord empty;
    empty.SetInvalid();
    vector.CreateObject(0xE0003);
    EXPECT_FALSE(BuildParameterRecord(built, vector, 0xE0003));
    EXPECT_EQ(built, zero);
    EXPECT_FALSE(BuildParameterRecord(built, vector, 0x20004)); // not in the vector: nothing to write
    EXPECT_EQ(built, zero);
    EXPECT_FALSE(BuildMMIRecord(built, vector, 0x20003));
    EXPECT_EQ(built, empty);
    EXPECT_FALSE(BuildMMIRecord(built, vector, 0xE0004));
    EXPECT_EQ(built, empty);
}

TEST_F(ParameterRecordPropertiesTest, EnsureCreatesOnlyMissingObjects)
{
    defs.Define(0x20005, "prec", MakeLongVariant(2));
    EXPECT_FALSE(EnsureParameterObject(vector, 1024, true));
    // 70000 is 0x11170; added to 0x20000 it would spill into the kind and give 0x31170, an id of
    // kind 3. Both calls must leave the vector empty.
    EXPECT_FALSE(EnsureParameterObject(vector, 70000, true));
    EXPECT_EQ(vector.GetCount(), 0u);

    EXPECT_TRUE(EnsureParameterObject(vector, 5, false));
    EXPECT_FALSE(EnsureParameterObject(vector, 5, false));
    EXPECT_EQ(vector.GetLong(0x20005, "prec", -1), 2);
    // The fallback \"?\" tells an empty name from a missing one: a new object already has the
    // property.
    EXPECT_EQ(vector.GetString(0x20005, "def_name", "?"), "");
    EXPECT_EQ(vector.GetULong(0x20005, "index", 0), 5u);
    EXPECT_FALSE(vector.IsModified(0x20005));

    EXPECT_TRUE(EnsureParameterObject(vector, 6, true));
    const PropertyMap& marked = vector.GetProperties(0x20006);
    // With the last argument true every property is marked as modified, not just the object,
    // whereas the false above left the object unmarked.
    for (size_t i = 0; i < marked.GetCount(); ++i)
        EXPECT_TRUE(marked.GetAt(i)->IsModified()) << marked.GetAt(i)->GetName();

    EXPECT_TRUE(EnsureMMIObject(vector, 12, false));
    EXPECT_FALSE(EnsureMMIObject(vector, 12, false));
    EXPECT_FALSE(EnsureMMIObject(vector, 1024, false));
    const PropertyMap& mmi = vector.GetProperties(0xE000C);
    EXPECT_EQ(mmi.GetAsULong("index", 0), 12u);
    EXPECT_EQ(mmi.GetAsULong("group", 0), 31u);
    EXPECT_EQ(mmi.GetAsULong("ucsel", 0), 1u);
    // The fallback of 9 would show if one of the four properties had not been created.
    for (const char* name : {"mmi_limit_lo", "mmi_limit_hi", "mmi_value_def", "mmi_value"})
        EXPECT_EQ(mmi.GetAsULong(name, 9), 0u) << name;
}
} // namespace

TEST_F(ParameterRecordPropertiesTest, WrittenRecordKeepsTheObjectsNumber)
{
    // A file's parameter without "ucsel" (group 1 is listed as 65), and the record of its write,
    // whose ucsel bit is clear.
    const int32_t id = 0x20003;
    vector.CreateAndSetProperty(id, "index", MakeLongVariant(3), SetMode::AssignOrAdd);
    vector.SetProperty(id, "group", MakeLongVariant(1), SetMode::AssignOrAdd);
    vector.SetProperty(id, "group_index", MakeLongVariant(1), SetMode::AssignOrAdd);
    vector.SetProperty(id, "usr_name", wxVariant(wxString("Accel time")), SetMode::AssignOrAdd);
    vector.SetProperty(id, "value", wxVariant(5.0), SetMode::AssignOrAdd);
    // Derives the number 65.001 from group 1, which counts from 64 when \"ucsel\" is missing. This
    // must happen before the record is applied, as the test needs a number that the record itself
    // would not give.
    ApplyDefinitionTexts(vector, id);
    ASSERT_EQ(vector.GetString(id, "drevan_id", ""), "65.001");
    vector.SetProperty(id, "value", wxVariant(7.0), SetMode::AssignOrAdd);
    ParameterRecord written;
    ASSERT_TRUE(BuildParameterRecord(written, vector, id));

    // Only the values may change here. Adding \"ucsel\" from the record's clear bit would turn
    // 65.001 into \" 1.001\", which is what the plain apply further down does, and the parameter
    // would appear under another number after being written.
    EXPECT_TRUE(ApplyWrittenParameterRecord(vector, written));
    EXPECT_EQ(vector.GetString(id, "drevan_id", ""), "65.001");
    EXPECT_EQ(vector.GetLong(id, "filter_group", 0), 65);
    EXPECT_FALSE(vector.HasProperty(id, "ucsel"));
    EXPECT_EQ(vector.GetLong(id, "group", 0), 1);
    EXPECT_DOUBLE_EQ(vector.GetDouble(id, "value", 0), 7.0);
    EXPECT_EQ(vector.GetString(id, "label", ""), "Accel time");

    // The plain record reply of a read takes the drive's number.
    ApplyParameterRecord(vector, written, nullptr);
    EXPECT_EQ(vector.GetString(id, "drevan_id", ""), " 1.001");

    // A record of an object the vector lacks creates it with the record's number.
    ParameterRecord other = MakeRecord(12);
    EXPECT_TRUE(ApplyWrittenParameterRecord(vector, other));
    EXPECT_EQ(vector.GetString(0x2000C, "drevan_id", ""), "36.007");
}

TEST_F(ParameterRecordPropertiesTest, ValueWriteAnswerTakesOnlyTheValues)
{
    // The answer of a write of values that were read without their description: no unit, limits,
    // texts, levels or number (a default-settings file written into the simulator). The record
    // holds 7 and 8, as addresses for an IPv4 parameter.
    struct Case
    {
        const char* name;
        bool ipv4;       // the object's and the record's unit is "ipv4"
        bool noDataSet;  // the object has one data set
        bool withLevels; // the write also sets the access levels
        double value;
        double value2;
    };
    const uint32_t address = 0xC0A80001; // 192.168.0.1
    const Case cases[] = {
        {"values", false, false, false, 7.0, 8.0},
        {"values and levels", false, false, true, 7.0, 8.0},
        {"one data set", false, true, false, 7.0, 7.0},
        {"IPv4 address", true, false, false, double(address), double(address + 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new vector for each case keeps the values, levels and data set flag of one case out of
        // the next.
        DrevanParameterObjectVector objects;
        ApplyParameterRecord(objects, MakeRecord(12, c.ipv4 ? "ipv4" : "rpm"), nullptr);
        const int32_t id = 0x2000C;
        if (c.noDataSet)
            objects.SetProperty(id, "no_data_set", wxVariant(true), SetMode::AssignOrAdd);
        // A copy taken before the write, against which the object is compared afterwards. It has
        // to be a value and not a reference, because the object changes in between and names are
        // removed from the copy.
        PropertyMap described = objects.GetProperties(id);

        ParameterRecord written;
        // Clearing leaves the unit, texts, limits and group at zero, so anything copied beyond the
        // values would damage the object visibly. The levels 1 and 3 differ from the object's 2
        // and 5, which shows whether they were taken.
        written.Clear();
        written.SetIndex(12);
        written.SetReadLevel(1);
        written.SetWriteLevel(3);
        if (c.ipv4)
        {
            written.SetUnit("ipv4");
            written.SetUInt(ParameterRecord::kValue, address);
            written.SetUInt(ParameterRecord::kValue2, address + 1);
        }
        else
        {
            written.SetFloat(ParameterRecord::kValue, 7.0f);
            written.SetFloat(ParameterRecord::kValue2, 8.0f);
        }
        EXPECT_TRUE(ApplyWrittenParameterValues(objects, written, c.withLevels));

        const PropertyMap& now = objects.GetProperties(id);
        EXPECT_DOUBLE_EQ(now.GetAsDouble("value", 0), c.value);
        EXPECT_DOUBLE_EQ(now.GetAsDouble("value_2", 0), c.value2);
        EXPECT_EQ(now.GetAsLong("pwl_rd", 0), c.withLevels ? 1 : 2);
        EXPECT_EQ(now.GetAsLong("pwl_wr", 0), c.withLevels ? 3 : 5);
        // These four are checked above and may differ; whatever remains must be unchanged.
        for (const char* name : {"value", "value_2", "pwl_rd", "pwl_wr"})
            described.Remove(name);
        // Without this check an empty copy would let the loop below pass without comparing
        // anything.
        ASSERT_GT(described.GetCount(), 0u);
        for (size_t i = 0; i < described.GetCount(); ++i)
        {
            const wxString name = described.GetAt(i)->GetName();
            EXPECT_EQ(now.GetAsString(name), described.GetAsString(name)) << name;
        }
    }

    // An object the vector lacks is left to the whole record.
    EXPECT_FALSE(ApplyWrittenParameterValues(vector, MakeRecord(13), false));
    // Returning false goes with creating nothing, so a caller can go on to
    // ApplyWrittenParameterRecord, which does create the object.
    EXPECT_FALSE(vector.HasObject(0x2000D));
}
