/*
 * Keeps fixed-size records, each a time stamp followed by one word per channel, in one array used
 * as a linear store or as a ring. Records have a running index; a ring maps it to a slot by
 * remainder, so indices keep rising while old slots are reused. AddRecord announces a record in
 * m_begun, writes it and publishes it in m_written, which lets one writer and a reader on another
 * thread share a ring without a lock. The reader passes runs from GetBlock to AppendBlock of a
 * linear buffer and then checks m_begun for records overwritten meanwhile.
 */
#include "common/ScopeRecordBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

namespace qz
{
namespace
{
constexpr uint64_t kNaNWord = std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());

// The atomic access keeps a simultaneous read by the other thread from being a data race. It gives
// no order between words; AddRecord provides that with its fence and the release store.
void StoreShared(uint64_t& word, uint64_t value)
{
    std::atomic_ref<uint64_t>(word).store(value, std::memory_order_relaxed);
}
} // namespace

bool ScopeRecordBuffer::Allocate(uint32_t capacity, uint32_t channels, bool ring)
{
    Free();
    if (capacity == 0)
        return true;
    // Computed in 64 bits, where even the largest arguments cannot overflow, so the limit test
    // sees the true size. 1000 records of 3 channels take 4000 words.
    const uint64_t words = uint64_t(capacity) * (uint64_t(channels) + 1);
    if (channels > kMaxChannels || words > kMaxWords)
        return false;
    m_data.reset(new (std::nothrow) uint64_t[words]);
    if (!m_data)
        return false;
    m_capacity = capacity;
    m_channels = channels;
    m_ring = ring;
    FillEmpty(0, capacity);
    return true;
}

// The restart count is not reset here, nor in Reset.
void ScopeRecordBuffer::Free()
{
    m_data.reset();
    m_capacity = 0;
    m_channels = 0;
    m_dropped = 0;
    m_written.store(0, std::memory_order_relaxed);
    m_begun.store(0, std::memory_order_relaxed);
    m_start.store(0, std::memory_order_relaxed);
    m_ring = false;
}

void ScopeRecordBuffer::Reset()
{
    m_dropped = 0;
    m_written.store(0, std::memory_order_relaxed);
    m_begun.store(0, std::memory_order_relaxed);
    m_start.store(0, std::memory_order_relaxed);
    FillEmpty(0, m_capacity);
}

// The counters are exchanged in separate steps, so no other thread may use either buffer
// meanwhile.
void ScopeRecordBuffer::Swap(ScopeRecordBuffer& other)
{
    std::swap(m_data, other.m_data);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_channels, other.m_channels);
    std::swap(m_dropped, other.m_dropped);
    std::swap(m_ring, other.m_ring);
    auto swapAtomic = [](auto& a, auto& b)
    {
        const auto t = a.load(std::memory_order_relaxed);
        a.store(b.load(std::memory_order_relaxed), std::memory_order_relaxed);
        b.store(t, std::memory_order_relaxed);
    };
    swapAtomic(m_written, other.m_written);
    swapAtomic(m_begun, other.m_begun);
    swapAtomic(m_start, other.m_start);
    swapAtomic(m_restarts, other.m_restarts);
}

// With capacity 100 and 250 written, records below 150 are overwritten; a restart at 200 raises
// the first index to 200.
uint64_t ScopeRecordBuffer::FirstIndexFor(uint64_t written) const
{
    const uint64_t overwritten = written > m_capacity ? written - m_capacity : 0;
    return std::max(overwritten, m_start.load(std::memory_order_acquire));
}

int64_t ScopeRecordBuffer::GetFirstIndex() const
{
    return int64_t(FirstIndexFor(GetWrittenCount()));
}

int64_t ScopeRecordBuffer::GetLastIndex() const
{
    return int64_t(GetWrittenCount()) - 1;
}

bool ScopeRecordBuffer::IsValidIndex(int64_t index) const
{
    if (!m_data || index < 0)
        return false;
    const uint64_t written = GetWrittenCount();
    return uint64_t(index) < written && uint64_t(index) >= FirstIndexFor(written);
}

uint64_t ScopeRecordBuffer::GetStoredCount() const
{
    const uint64_t written = GetWrittenCount();
    // The writer may add records and restart after the written count was read, which puts the
    // first index above it. The min then gives 0 instead of a wrapped difference.
    return written - std::min(written, FirstIndexFor(written));
}

uint64_t ScopeRecordBuffer::GetFreeSpace() const
{
    if (m_ring)
        return m_capacity;
    const uint64_t written = GetWrittenCount();
    return written < m_capacity ? m_capacity - written : 0;
}

bool ScopeRecordBuffer::IsFull() const
{
    return !m_ring && GetWrittenCount() >= m_capacity;
}

// Gives the slot of an index without testing whether that record is still held: with capacity 100,
// index 250 leads to slot 50. Callers check the range first.
const uint64_t* ScopeRecordBuffer::GetRecord(int64_t index) const
{
    if (!m_data || index < 0)
        return nullptr;
    return m_data.get() + (uint64_t(index) % m_capacity) * GetRecordWords();
}

uint64_t ScopeRecordBuffer::LoadWord(const uint64_t* word) const
{
    if (!m_ring)
        return *word;
    // atomic_ref takes a non-const reference, hence the cast; the word is only read.
    return std::atomic_ref<uint64_t>(*const_cast<uint64_t*>(word)).load(std::memory_order_relaxed);
}

uint64_t ScopeRecordBuffer::GetTime(int64_t index) const
{
    if (!IsValidIndex(index))
        return kEmptyTime;
    return LoadWord(GetRecord(index));
}

uint64_t ScopeRecordBuffer::GetFirstTime() const
{
    return GetTime(GetFirstIndex());
}

double ScopeRecordBuffer::GetValue(int64_t index, uint32_t column, double defaultValue) const
{
    if (column >= m_channels || !IsValidIndex(index))
        return defaultValue;
    return std::bit_cast<double>(LoadWord(GetRecord(index) + 1 + column));
}

// Only one thread may add records, since the written count is read and raised in separate steps.
// Surplus values are cut off, and null values leave just the stamp.
bool ScopeRecordBuffer::AddRecord(const double* values, size_t count, uint64_t timeStamp)
{
    if (!m_data)
        return false;
    const uint64_t written = m_written.load(std::memory_order_relaxed);
    if (!m_ring && written >= m_capacity)
        return false;
    // A reader that sees any word of this record also sees that its writing began.
    m_begun.store(written + 1, std::memory_order_relaxed);
    // Pairs with the acquire fence in ScopeRawData::TransferReceived: a reader that copied a new
    // word finds the raised begun count afterwards and can drop the torn record.
    std::atomic_thread_fence(std::memory_order_release);
    uint64_t* record = m_data.get() + (written % m_capacity) * GetRecordWords();
    StoreShared(record[0], kEmptyTime);
    const size_t n = std::min<size_t>(m_channels, values ? count : 0);
    for (size_t i = 0; i < n; ++i)
        StoreShared(record[1 + i], std::bit_cast<uint64_t>(values[i]));
    StoreShared(record[0], timeStamp);
    // The release store comes last, so a reader that acquires the new count sees the complete
    // record.
    m_written.store(written + 1, std::memory_order_release);
    return true;
}

void ScopeRecordBuffer::Discard(uint64_t n)
{
    if (m_ring || !m_data)
        return;
    const uint64_t written = GetWrittenCount();
    if (n < written)
    {
        Remove(0, n);
        m_dropped += n;
    }
    else
    {
        // Only records that were really there count as dropped, however large n is; this keeps the
        // sample numbers continuous.
        m_dropped += written;
        FillEmpty(0, written);
        m_written.store(0, std::memory_order_relaxed);
        m_begun.store(0, std::memory_order_relaxed);
    }
}

// With capacity 100, 90 written and n = 30, 10 are free and the 20 oldest go. An n above the
// capacity empties the store and still does not fit as a whole.
void ScopeRecordBuffer::EnsureSpace(uint64_t n)
{
    const uint64_t free = GetFreeSpace();
    if (free < n)
        Discard(n - free);
}

// With 10 records, index 2 and n = 3, records 5 to 9 move down to 2 to 6, slots 7 to 9 become
// empty and 7 remain. The dropped count is left to the caller.
void ScopeRecordBuffer::Remove(uint64_t index, uint64_t n)
{
    const uint64_t written = GetWrittenCount();
    if (m_ring || !m_data || index >= written || n == 0)
        return;
    n = std::min(n, written - index);
    const uint64_t stride = GetRecordWords();
    uint64_t* base = m_data.get();
    // Source and target overlap when more records follow than are removed, so memmove is needed.
    std::memmove(base + index * stride, base + (index + n) * stride, (written - index - n) * stride * 8);
    FillEmpty(written - n, n);
    m_written.store(written - n, std::memory_order_relaxed);
    m_begun.store(written - n, std::memory_order_relaxed);
}

// Gives one run that is contiguous in memory. With capacity 100 and 250 written, index 120 skips
// 30 lost records and yields 150 to 199 from slot 50; a second call at 200 yields the other 50
// from slot 0.
bool ScopeRecordBuffer::GetBlock(uint64_t index, Block& block) const
{
    if (!m_data)
        return false;
    const uint64_t written = GetWrittenCount();
    if (index >= written)
        return false;
    const uint64_t first = FirstIndexFor(written);
    uint64_t skipped = 0;
    if (index < first)
    {
        skipped = first - index;
        index = first;
    }
    // Tested again because a restart moves the first index up to the written count, leaving
    // nothing to read.
    if (index >= written)
        return false;
    const uint64_t slot = index % m_capacity;
    block.records = m_data.get() + slot * GetRecordWords();
    block.index = index;
    block.count = std::min(written - index, m_capacity - slot);
    block.skipped = skipped;
    block.shared = m_ring;
    return true;
}

// Both buffers must have the same channel count, as the block is copied with this buffer's record
// size. The result counts from the block's own index, so records GetBlock skipped are passed over
// as well.
uint64_t ScopeRecordBuffer::AppendBlock(const Block& block, uint64_t nextIndex)
{
    if (m_ring || !m_data || block.count == 0 || !block.records)
        return nextIndex;
    const uint64_t written = GetWrittenCount();
    const uint64_t n = std::min(block.count, GetFreeSpace());
    const uint64_t stride = GetRecordWords();
    uint64_t* target = m_data.get() + written * stride;
    const uint64_t words = n * stride;
    if (block.shared)
    {
        // The ring's writer may overwrite these words during the copy, so each is loaded
        // atomically; whether the records stayed whole is for the caller to check.
        for (uint64_t i = 0; i < words; ++i)
            target[i] = std::atomic_ref<uint64_t>(*const_cast<uint64_t*>(block.records + i))
                            .load(std::memory_order_relaxed);
    }
    else if (words)
    {
        std::memcpy(target, block.records, words * 8);
    }
    m_written.store(written + n, std::memory_order_relaxed);
    m_begun.store(written + n, std::memory_order_relaxed);
    return block.index + n;
}

// Changes the counters only. Whatever the first n records hold becomes readable, so they must be
// filled in beforehand; a count above the capacity leaves the buffer empty.
bool ScopeRecordBuffer::SetWrittenCount(uint64_t n)
{
    m_dropped = 0;
    const bool fits = n <= m_capacity;
    if (!fits)
        n = 0;
    m_written.store(n, std::memory_order_relaxed);
    m_begun.store(n, std::memory_order_relaxed);
    return fits;
}

// Belongs to the writing thread. The indices go on instead of returning to 0: after 250 records
// the first index is 250 and nothing is stored. The start is set before the release increment, so
// whoever acquires the new count finds the matching start.
void ScopeRecordBuffer::Restart()
{
    m_start.store(m_written.load(std::memory_order_relaxed), std::memory_order_relaxed);
    m_restarts.fetch_add(1, std::memory_order_release);
}

// Writes plain words, so it must not run while another thread reads the buffer.
void ScopeRecordBuffer::FillEmpty(uint64_t firstRecord, uint64_t count)
{
    if (!m_data)
        return;
    const uint64_t stride = GetRecordWords();
    uint64_t* word = m_data.get() + firstRecord * stride;
    for (uint64_t r = 0; r < count; ++r)
    {
        *word++ = kEmptyTime;
        for (uint32_t c = 0; c < m_channels; ++c)
            *word++ = kNaNWord;
    }
}
} // namespace qz
