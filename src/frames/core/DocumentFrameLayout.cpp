/*
 * Holds the id lists that the document frames show and computes the parts that depend on the
 * device or the document. The lists fix the display order, and a kSpacer entry among the ids
 * stands for a gap, so code that walks them must test for it before treating an entry as an
 * object.
 */
#include "frames/core/DocumentFrameLayout.h"

#include <algorithm>

namespace DocumentFrameLayout
{
// These vectors are filled during static initialization, so initializers of globals in other
// source files must not rely on their contents.
const std::vector<uint32_t> kActualValuesColumn1 = {0x30005, 0x30001, 0x30002, 0x30003, 0x30004,  0x3000F,
                                                    0x30006, 0x30007, 0x30008, 0x30009, 0x150011, 0x150012,
                                                    kSpacer, 0x80001, 0x80002, 0x80003, 0x80004,  0x80005};
const std::vector<uint32_t> kActualValuesColumn2 = {0x30023, 0x90001, 0x90002, 0x90005,
                                                    0x90006, kSpacer, 0x90003};

const std::vector<std::vector<uint32_t>> kControlSections = {
    {0xD000B, 0xD000C, 0xD000D, 0xD000E},
    {0xD0001, 0xD0002, kSpacer, 0xD0015},
    {0xD001F, 0xD0020, 0xD0029, 0xD002A},
    {0xD005C},
};

const std::vector<uint32_t> kDeviceInfoGrid2 = {0x40001, 0x40002, 0x40003, 0x40004,
                                                0x40005, 0x40006, 0x40007};

std::vector<uint32_t> DeviceInfoGrid1(bool withOddFirmwareMark)
{
    std::vector<uint32_t> ids = {0x50001, 0x50002, 0xC0001, 0xC0003, 0x50003, 0xC0002, 0x50004,
                                 0x50005, 0x5000A, 0x50006, 0x50008, 0x50009, 0x50007};
    // The mark goes in before 0x1400B3, which stays the last entry either way.
    if (withOddFirmwareMark)
        ids.push_back(0x700C1);
    ids.push_back(0x1400B3);
    return ids;
}

std::vector<std::vector<uint32_t>> SplitActualValueColumns(const std::vector<uint32_t>& ids)
{
    const size_t count = ids.size();
    size_t perColumn = (count + 1) / 2;
    size_t columns = 2;
    // 31 values still take two columns of 16 and 15: the test is on half the count.
    if (count / 2 > 15)
    {
        // Rounding up lets three columns hold every id: 32 values give 34 / 3 = 11 per column, so
        // 11, 11 and 10.
        perColumn = (count + 2) / 3;
        columns = 3;
    }
    std::vector<std::vector<uint32_t>> result(columns);
    for (size_t column = 0; column < columns; ++column)
    {
        // Clamping to count keeps the iterators in range for short lists: with no ids, both
        // columns are the empty range 0 to 0.
        const size_t first = std::min(count, column * perColumn);
        const size_t last = std::min(count, first + perColumn);
        result[column].assign(ids.begin() + static_cast<std::ptrdiff_t>(first),
                              ids.begin() + static_cast<std::ptrdiff_t>(last));
    }
    return result;
}

wxString ManualLabel(const wxString& path)
{
    // Both separators are searched, so the path style does not matter; a path that ends in one
    // gives an empty label.
    const size_t slash = path.find_last_of(wxS("/\\"));
    return slash == wxString::npos ? path : path.Mid(slash + 1);
}
} // namespace DocumentFrameLayout
