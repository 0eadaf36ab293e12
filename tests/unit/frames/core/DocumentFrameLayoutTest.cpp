/*
 * Checks how ids are arranged for the document pages: actual values split into columns, the device
 * info grid with its optional entry, and the label made from a manual's path. Made-up consecutive
 * ids stand for the actual values.
 */
#include "frames/core/DocumentFrameLayout.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{
// Each id is different, so a lost, doubled or moved one shows when the lists are compared.
std::vector<uint32_t> Ids(size_t count)
{
    std::vector<uint32_t> ids(count);
    std::iota(ids.begin(), ids.end(), 0x60001u);
    return ids;
}

std::vector<size_t> ColumnSizes(const std::vector<std::vector<uint32_t>>& columns)
{
    std::vector<size_t> sizes;
    for (const auto& column : columns)
        sizes.push_back(column.size());
    return sizes;
}

TEST(DocumentFrameLayout, ActualValuesSplitIntoTwoOrThreeColumns)
{
    struct Row
    {
        size_t count;
        std::vector<size_t> sizes;
    };
    // 31 values still make two columns, 32 make three. The length is rounded up and the last
    // column takes the rest: 34 gives 12, 12 and 10. An empty list still gives two empty columns.
    for (const Row& row : {Row{31, {16, 15}}, Row{32, {11, 11, 10}}, Row{0, {0, 0}}, Row{1, {1, 0}},
                           Row{30, {15, 15}}, Row{34, {12, 12, 10}}})
        EXPECT_EQ(ColumnSizes(DocumentFrameLayout::SplitActualValueColumns(Ids(row.count))), row.sizes)
            << row.count;
}

TEST(DocumentFrameLayout, ColumnsKeepTheListOrder)
{
    // 32 ids, so that the order is checked across three columns.
    const std::vector<uint32_t> ids = Ids(32);
    std::vector<uint32_t> joined;
    for (const auto& column : DocumentFrameLayout::SplitActualValueColumns(ids))
        joined.insert(joined.end(), column.begin(), column.end());
    EXPECT_EQ(joined, ids);
}

TEST(DocumentFrameLayout, OddFirmwareMarkOnlyWhenSet)
{
    const std::vector<uint32_t> without = DocumentFrameLayout::DeviceInfoGrid1(false);
    const std::vector<uint32_t> with = DocumentFrameLayout::DeviceInfoGrid1(true);
    EXPECT_EQ(std::count(without.begin(), without.end(), 0x700C1u), 0);
    ASSERT_EQ(with.size(), without.size() + 1);
    // The optional entry goes in before the last one, which stays last either way.
    EXPECT_EQ(with[with.size() - 2], 0x700C1u);
    EXPECT_EQ(with.back(), 0x1400B3u);
    EXPECT_EQ(without.back(), 0x1400B3u);
}

TEST(DocumentFrameLayout, ManualLabelIsTheNameAfterTheLastSeparator)
{
    EXPECT_EQ(DocumentFrameLayout::ManualLabel("/opt/drevan/manuals/Drive Manual.pdf"), "Drive Manual.pdf");
    EXPECT_EQ(DocumentFrameLayout::ManualLabel("C:\\drevan\\manuals\\quick.pdf"), "quick.pdf");
    EXPECT_EQ(DocumentFrameLayout::ManualLabel("mixed/dir\\name.pdf"), "name.pdf");
    EXPECT_EQ(DocumentFrameLayout::ManualLabel("plain.pdf"), "plain.pdf");
}
} // namespace
