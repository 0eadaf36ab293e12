/*
 * Checks the mapping between row names and numeric kinds in both directions, and the building of
 * an id from a row name and an index. The id is the kind shifted left by 16 bits plus the index:
 * "actvalint" is 7 and 141 is 0x8D, which gives 0x7008D. A result of 0 stands for no kind or no
 * id.
 */
#include "device/definitions/DefinitionRowNames.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(DefinitionRowNamesTest, KindTable)
{
    const struct
    {
        const char* name;
        uint32_t kind;
    } rows[] = {{"actvalue", 6},  {"ActValInt", 7},  {"actvalint8", 20},
                {"input", 3},     {"OUTPUT", 8},     {"opdata", 4},
                {"eoldata", 5},   {"infoanalog", 9}, {"voltmeasure", 10},
                {"version", 12},  {"control", 13},   {"nodatasets", 2},
                {"parameter", 2}, {"mmi", 14},       {"sto", 21},
                {"custom", 17},   {"pvalue", 0},     {"group", 0},
                {"", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(KindFromRowName(row.name), row.kind) << row.name;

    // Two row names share kind 2, so the way back has to settle on one of them.
    EXPECT_EQ(RowNameOfKind(2), "nodatasets");
    EXPECT_EQ(RowNameOfKind(21), "sto");
    EXPECT_EQ(RowNameOfKind(13), "control");
    EXPECT_EQ(RowNameOfKind(22), "#22");
}

TEST(DefinitionRowNamesTest, NativeIds)
{
    // Kind 2 ends at index 1023, while "custom" takes 1025 and "actvalue" the full 16 bits.
    EXPECT_EQ(NativeIDFromRowName("parameter", 1023), 0x203FFu);
    EXPECT_EQ(NativeIDFromRowName("parameter", 1024), 0u);
    EXPECT_EQ(NativeIDFromRowName("nodatasets", 1024), 0u);
    EXPECT_EQ(NativeIDFromRowName("mmi", 5), 0xE0005u);
    EXPECT_EQ(NativeIDFromRowName("mmi", 2000), 0u);
    EXPECT_EQ(NativeIDFromRowName("actvalint", 141), 0x7008Du);
    EXPECT_EQ(NativeIDFromRowName("custom", 1025), 0x110401u);
    EXPECT_EQ(NativeIDFromRowName("actvalue", 65535), 0x6FFFFu);
    EXPECT_EQ(NativeIDFromRowName("speed", 1), 0u);
}
