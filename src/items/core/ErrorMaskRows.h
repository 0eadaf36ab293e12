#pragma once
// The rows of the active-error list: two error masks (errors 1 to 31 and 32 to 62) with their
// highlight masks, counted and turned into numbered rows.
#include <cstdint>
#include <vector>

class ErrorMaskRows
{
public:
    struct Row
    {
        unsigned number = 0;
        bool bold = false;
    };
    struct Masks
    {
        uint32_t highlight1 = 0;
        uint32_t highlight2 = 0;
        uint32_t error1 = 0;
        uint32_t error2 = 0;
        bool operator==(const Masks&) const = default;
    };

    // Set bits of both error masks, all 32 bits of each.
    static int CountErrors(const Masks& masks);
    // Rows for bits 0 to 30 of error mask 1 (numbers from 1), then of error mask 2 (from 32);
    // bold where the matching highlight bit is set. Bit 31 makes no row.
    static std::vector<Row> BuildRows(const Masks& masks);
    // An acknowledge makes sense: no highlight bit and at least one error bit.
    static bool CanReset(const Masks& masks);
};
