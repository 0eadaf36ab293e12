/*
 * Filters the error slots read from the drive and sorts the chronology by insertion, which suits
 * its few slots and lets equal stamps be placed by rule.
 */
#include "frames/core/ErrorHistory.h"

namespace ErrorHistory
{
std::vector<ChronologyEntry> CollectChronology(const std::vector<ChronologyEntry>& slots)
{
    std::vector<ChronologyEntry> entries;
    for (const ChronologyEntry& slot : slots)
    {
        if (slot.number == kEmptyNumber || slot.timeStamp == 0)
            continue;
        auto at = entries.begin();
        for (; at != entries.end(); ++at)
        {
            if (at->timeStamp < slot.timeStamp)
                break;
            // Of two slots with equal stamps the later one goes in front; the exception lets the
            // last slot pass behind the first.
            if (at->timeStamp == slot.timeStamp &&
                !(at->nativeId == kFirstChronologyId && slot.nativeId == kLastChronologyId))
                break;
        }
        entries.insert(at, slot);
    }
    return entries;
}

std::vector<CounterEntry> CollectCounters(const std::vector<CounterEntry>& slots)
{
    std::vector<CounterEntry> entries;
    for (const CounterEntry& slot : slots)
        if (slot.count > 0)
            entries.push_back(slot);
    return entries;
}

wxString FormatOperatingTime(uint32_t seconds)
{
    // For example, 90061 seconds give "25:01:01".
    return wxString::Format("%u:%02u:%02u", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}
} // namespace ErrorHistory
