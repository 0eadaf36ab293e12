/*
 * Counts the set bits of two error masks and lists them as numbered rows.
 */
#include "items/core/ErrorMaskRows.h"

#include <bit>

namespace
{
void AddMaskRows(std::vector<ErrorMaskRows::Row>& rows, uint32_t errors, uint32_t highlight, unsigned first)
{
    // Bit 31 is left out: in the first mask it would get number 32, which belongs to bit 0 of the
    // second.
    for (unsigned bit = 0; bit < 31; ++bit)
        if (errors & (1u << bit))
            rows.push_back({first + bit, (highlight & (1u << bit)) != 0});
}
} // namespace

int ErrorMaskRows::CountErrors(const Masks& masks)
{
    return std::popcount(masks.error1) + std::popcount(masks.error2);
}

std::vector<ErrorMaskRows::Row> ErrorMaskRows::BuildRows(const Masks& masks)
{
    std::vector<Row> rows;
    AddMaskRows(rows, masks.error1, masks.highlight1, 1);
    AddMaskRows(rows, masks.error2, masks.highlight2, 32);
    return rows;
}

bool ErrorMaskRows::CanReset(const Masks& masks)
{
    return masks.highlight1 == 0 && masks.highlight2 == 0 && (masks.error1 != 0 || masks.error2 != 0);
}
