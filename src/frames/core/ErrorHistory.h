#pragma once
// The drive's error history as the error panel shows it: the chronology slots collected and
// ordered newest first, the counter slots collected, and the operating-time text.
#include <wx/string.h>

#include <cstdint>
#include <vector>

// One chronology slot read from the document.
struct ChronologyEntry
{
    uint32_t number = 0;    // error number ("value"; 0xFFFFFFFF = empty slot)
    uint32_t timeStamp = 0; // operating time in seconds ("time_stamp"; 0 = empty slot)
    uint32_t nativeId = 0;  // the slot's object

    bool operator==(const ChronologyEntry& other) const = default;
};

// One counter slot read from the document.
struct CounterEntry
{
    uint32_t number = 0;
    uint32_t count = 0;
    uint32_t nativeId = 0;

    bool operator==(const CounterEntry& other) const = default;
};

namespace ErrorHistory
{
constexpr uint32_t kFirstChronologyId = 0xB0000;
constexpr uint32_t kLastChronologyId = 0xB0013;
constexpr uint32_t kCounterTableId = 0x130001;
constexpr uint32_t kCounterRequestId = 0x130000;
constexpr uint32_t kFirstCounterId = 0x130002;
constexpr uint32_t kLastCounterId = 0x13003F;
constexpr uint32_t kEmptyNumber = 0xFFFFFFFF;

// The slots (in id order) that hold an error, newest first: each is put before the first kept
// entry with a smaller stamp, or with an equal one unless that entry is the first slot and the
// new one the last (the ring wrapped between them).
std::vector<ChronologyEntry> CollectChronology(const std::vector<ChronologyEntry>& slots);
// The slots with a positive count, in id order.
std::vector<CounterEntry> CollectCounters(const std::vector<CounterEntry>& slots);
// "%d:%02d:%02d" of hours, minutes and seconds; hours are not limited to 24.
wxString FormatOperatingTime(uint32_t seconds);
} // namespace ErrorHistory
