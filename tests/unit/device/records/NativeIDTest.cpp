/*
 * Checks how a kind and an index are packed into one id, how ids are classified and mapped to the
 * record that holds them, and how MMI indexes are checked. Refusals are ordinary results that a
 * caller has to test for: 0 where an id is expected, a nonzero code from the MMI checks.
 */
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"

#include <gtest/gtest.h>

TEST(NativeIDTest, MakeNativeIDMapsKindsAndRefusesLargeRecordIndexes)
{
    struct Case
    {
        uint32_t kind, index;
        NativeID expected;
    };
    // Kinds 2 and 14 accept indexes up to 1023. In range the id is (kind << 16) | index, so kind 7
    // with index 141 = 0x8D gives 0x7008D.
    for (const Case& c : {Case{2, 1024, 0}, Case{2, 1023, 0x203FF}, Case{14, 5, 0xE0005}, Case{14, 1024, 0},
                          Case{7, 141, 0x7008D}, Case{22, 1, 0x160001}})
        EXPECT_EQ(MakeNativeID(c.kind, c.index), c.expected) << c.kind << "/" << c.index;
}

TEST(NativeIDTest, MapToRecordIDTakesValueIdsToTheirRecord)
{
    struct Case
    {
        NativeID id, expected;
    };
    // Kind 16 becomes kind 2 with the same index, so 0x100003 gives 0x20003, while index 0x4000 is
    // too large and gives 0. 0x30005 loses its index, but 0x70058 and 0x160001 stand for
    // themselves.
    for (const Case& c :
         {Case{0x30005, 0x30000}, Case{0x100003, 0x20003}, Case{0x70058, 0x70058}, Case{0x160001, 0x160001},
          Case{0x150012, 0x150000}, Case{0xC0002, 0xC0000}, Case{0x50000, 0x50000}, Case{0x104000, 0},
          Case{0x20005, 0x20005}, Case{0x10002, 0x10002}, Case{0xB0003, 0xB0003}})
        EXPECT_EQ(MapToRecordID(c.id), c.expected) << std::hex << c.id;
    EXPECT_EQ(NormaliseNativeID(0x100007), 0x20007u);
    EXPECT_EQ(NormaliseNativeID(0xE0007), 0xE0007u);
}

TEST(NativeIDTest, ClassifiesIds)
{
    EXPECT_FALSE(IsValueKindID(0xFFFF));
    for (NativeID id : {0x10002u, 0x20001u, 0xE0001u, 0xF0001u, 0x100001u})
        EXPECT_FALSE(IsValueKindID(id)) << std::hex << id;
    for (NativeID id : {0x30001u, 0x60010u, 0xD0001u, 0x160001u})
        EXPECT_TRUE(IsValueKindID(id)) << std::hex << id;
    EXPECT_TRUE(IsRawTableID(0x7008D));
    EXPECT_FALSE(IsRawTableID(0x70078));
    EXPECT_TRUE(IsParameterOrMMIID(0xE0001));
    // Refused in this form, although NormaliseNativeID turns ids of kind 16 into parameter ids.
    EXPECT_FALSE(IsParameterOrMMIID(0x100001));
    EXPECT_TRUE(IsListedParameterIndex(480));
    EXPECT_FALSE(IsListedParameterIndex(481));
}

TEST(NativeIDTest, CheckMMIIndexAndRecord)
{
    EXPECT_EQ(CheckMMIIndex(31), 4204);
    EXPECT_EQ(CheckMMIIndex(32), 4204);
    EXPECT_EQ(CheckMMIIndex(1023), 0);
    EXPECT_EQ(CheckMMIIndex(1024), 4203);

    MMIRecord record;
    record.SetIndex(40);
    EXPECT_EQ(CheckMMIRecord(record), 0);
    EXPECT_EQ(MMIRecordNativeID(record), 0xE0028u);
    record.SetIndex(32);
    EXPECT_EQ(CheckMMIRecord(record), 4204);
    // The invalid mark changes the answer from 4204 to 4203.
    record.SetInvalid();
    EXPECT_EQ(CheckMMIRecord(record), 4203);
}
