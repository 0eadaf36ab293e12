/*
 * Checks the helpers that build lists of native ids, each holding a kind in its upper 16 bits and
 * an index in its lower 16. The helpers append to the caller's list, so order and duplicates count
 * in the comparisons. Some look for an id before appending it and others do not, so calling one of
 * the latter twice doubles its entries.
 */
#include "device/records/NativeIDList.h"

#include <gtest/gtest.h>

#include <set>

TEST(NativeIDListTest, AddUniqueAppendsOnlyNewIds)
{
    NativeIDList list{0x30000};
    EXPECT_FALSE(AddUniqueID(list, 0x30000));
    EXPECT_TRUE(AddUniqueID(list, 0x40000));
    EXPECT_EQ(AddUniqueIDs(list, {0x40000, 0x50000, 0x50000, 0x60001}), 2u);
    EXPECT_EQ(list, (NativeIDList{0x30000, 0x40000, 0x50000, 0x60001}));
    EXPECT_TRUE(ContainsID(list, 0x60001));
}

TEST(NativeIDListTest, FullReadListHasRecordsThenParameters)
{
    NativeIDList list;
    AddFullReadIDs(list);
    const NativeIDList head{0x150000, 0x30000, 0x40000, 0x50000, 0x80000, 0x90000, 0xA0000,
                            0xC0000,  0x70058, 0x7008D, 0x70075, 0x70076, 0x70077, 0xB0000};
    // 13 single ids, 20 from 0xB0000 on, the lone 0x130000 and 481 parameters make 515. ASSERT
    // ends the test on a wrong size, because the reads below would run past a short list. Index 32
    // is 13 + 19, hence 0xB0013, and the last parameter is 0x20000 + 480 = 0x201E0.
    ASSERT_EQ(list.size(), 13u + 20u + 1u + 481u);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), list.begin()));
    EXPECT_EQ(list[32], 0xB0013u);
    EXPECT_EQ(list[33], 0x130000u);
    EXPECT_EQ(list[34], 0x20000u);
    EXPECT_EQ(list.back(), 0x201E0u);
}

TEST(NativeIDListTest, ListsWithoutUniquenessTestAppendTwice)
{
    NativeIDList list;
    AddErrorHistoryIDs(list);
    AddErrorHistoryIDs(list);
    AddAllParameterIDs(list);
    AddAllParameterIDs(list);
    EXPECT_EQ(list.size(), 40u + 962u);
}

TEST(NativeIDListTest, IdsOfKindInOrderAndUnique)
{
    NativeIDList list;
    // Kind 15 contributes nothing, and the second 3 finds its ids already present. The order
    // within a kind is not numeric: 0x3000F comes before 0x30005.
    AddIDsOfKinds(list, {3, 5, 13, 21, 22, 15, 3});
    const NativeIDList expected{
        0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30005,  0x30021,  0x30022, 0x30023, 0x30007, 0x30008,
        0x30009, 0x50001, 0x50002, 0x50003, 0x50004, 0x50005,  0x5000A,  0x50006, 0x50007, 0x50008, 0x50009,
        0x5000B, 0xD0001, 0xD0002, 0xD000B, 0xD000C, 0xD000D,  0xD000E,  0xD0015, 0xD001F, 0xD0020, 0xD0029,
        0xD002A, 0xD005B, 0xD005C, 0xD005D, 0xD005E, 0x150011, 0x150012, 0x160001};
    EXPECT_EQ(list, expected);

    NativeIDList parameters{0x20005};
    AddIDsOfKind(parameters, 2);
    EXPECT_EQ(parameters.size(), 481u);
    EXPECT_EQ(parameters[1], 0x20000u);
}

TEST(NativeIDListTest, FixedTablesAndSmallLists)
{
    EXPECT_EQ(std::set<NativeID>(FixedIDTable.begin(), FixedIDTable.end()).size(), 34u);
    EXPECT_EQ(FixedIDTable[0], 0x130000u);
    EXPECT_EQ(FixedIDTable[22], 0xC0000u);
    EXPECT_EQ(FixedIDTable[33], 0xD002Au);

    NativeIDList list;
    AddKind13IDs(list);
    // Kind 13 gives 15 ids through AddIDsOfKinds above but 11 here, so the two calls are not
    // interchangeable.
    EXPECT_EQ(list.size(), 11u);
    EXPECT_EQ(list.front(), 0xD0001u);

    list.clear();
    AddFixedParameterIDs(list);
    AddDeviceInfoIDs(list);
    AddRawTableIDs(list);
    AddStatusIDs(list);
    EXPECT_EQ(list, (NativeIDList{0x20005, 0x20007, 0x20029, 0x20035, 0x40000,  0x50000, 0xC0000,
                                  0x7008D, 0x70075, 0x70076, 0x70077, 0x30001,  0x30002, 0x30003,
                                  0x30004, 0x3000F, 0x90001, 0x90002, 0x150011, 0x150012}));
}
