/*
 * Checks how two 32-bit error masks and their highlight masks become numbered rows, an error count
 * and a reset permission. Bits 0 to 30 of the first mask give rows 1 to 31, and the second mask
 * continues at 32.
 */
#include "items/core/ErrorMaskRows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
std::vector<std::pair<unsigned, bool>> Rows(const ErrorMaskRows::Masks& masks)
{
    std::vector<std::pair<unsigned, bool>> rows;
    for (const ErrorMaskRows::Row& row : ErrorMaskRows::BuildRows(masks))
        rows.emplace_back(row.number, row.bold);
    return rows;
}
} // namespace

TEST(ErrorMaskRows, BitsBecomeNumberedRows)
{
    using R = std::vector<std::pair<unsigned, bool>>;
    ErrorMaskRows::Masks first{.error1 = 5};
    EXPECT_EQ((R{{1, false}, {3, false}}), Rows(first));
    EXPECT_EQ(2, ErrorMaskRows::CountErrors(first));

    ErrorMaskRows::Masks second{.error2 = 1u | (1u << 30)};
    EXPECT_EQ((R{{32, false}, {62, false}}), Rows(second));

    // Error bits 1 and 2 give rows 2 and 3. Highlight bit 2 makes row 3 bold, and bit 0 of the
    // second pair does so for row 32.
    ErrorMaskRows::Masks both{.highlight1 = 4, .highlight2 = 1, .error1 = 6, .error2 = 1};
    EXPECT_EQ((R{{2, false}, {3, true}, {32, true}}), Rows(both));
}

TEST(ErrorMaskRows, BitThirtyOneCountsWithoutARow)
{
    // Three bits are set but one row results. Numbering bit 31 of the first mask would give 32,
    // which belongs to the second mask.
    ErrorMaskRows::Masks masks{.error1 = 0x80000000u, .error2 = 0x80000001u};
    EXPECT_EQ(3, ErrorMaskRows::CountErrors(masks));
    ASSERT_EQ(1u, ErrorMaskRows::BuildRows(masks).size());
    EXPECT_EQ(32u, ErrorMaskRows::BuildRows(masks)[0].number);
}

TEST(ErrorMaskRows, ResetNeedsErrorsAndNoHighlight)
{
    EXPECT_FALSE(ErrorMaskRows::CanReset({}));
    EXPECT_TRUE(ErrorMaskRows::CanReset({.error1 = 1}));
    EXPECT_TRUE(ErrorMaskRows::CanReset({.error2 = 0x80000000u}));
    EXPECT_FALSE(ErrorMaskRows::CanReset({.highlight1 = 1, .error1 = 1}));
    EXPECT_FALSE(ErrorMaskRows::CanReset({.highlight2 = 8, .error1 = 1}));
}
