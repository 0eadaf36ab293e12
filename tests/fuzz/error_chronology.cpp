// The error chronology: 20 arbitrary slots through the collection and ordering. It ends, keeps every
// slot that holds an error exactly once, and the stamps never increase down the list.
#include "frames/core/ErrorHistory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ChronologyEntry> slots;
    for (uint32_t i = 0; i < 20; ++i)
    {
        uint32_t fields[2] = {0, 0};
        const size_t offset = i * sizeof(fields);
        if (offset < size)
            std::memcpy(fields, data + offset, std::min(sizeof(fields), size - offset));
        // Few distinct stamps make equal stamps, and the empty markers, common.
        if (fields[0] % 7 == 0)
            fields[0] = ErrorHistory::kEmptyNumber;
        slots.push_back({fields[0], fields[1] % 5, ErrorHistory::kFirstChronologyId + i});
    }
    const std::vector<ChronologyEntry> entries = ErrorHistory::CollectChronology(slots);
    size_t kept = 0;
    for (const ChronologyEntry& slot : slots)
    {
        const bool holds = slot.number != ErrorHistory::kEmptyNumber && slot.timeStamp > 0;
        size_t found = 0;
        for (const ChronologyEntry& entry : entries)
            found += entry == slot;
        if (found != (holds ? 1u : 0u))
            std::abort();
        kept += holds;
    }
    if (kept != entries.size())
        std::abort();
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].timeStamp > entries[i - 1].timeStamp)
            std::abort();
    return 0;
}
