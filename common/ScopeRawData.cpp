/*
 * Buffers the samples of a recording in two stages and serves them by sample number. AddRecord
 * scales a packed set of values and writes it to the receive ring; Transfer or TransferReceived
 * later copies what lies past m_transferPos into the linear store, where the sample getters read.
 * The slot ids decide through RebuildColumnMap which record column belongs to which slot, so they
 * must be settled before records are added. A restart of the ring is noticed by comparing its
 * restart count with m_seenRestarts.
 */
#include "common/ScopeRawData.h"

#include "common/FileTime.h"

#include <algorithm>
#include <atomic>

namespace qz
{
ScopeRawData::ScopeRawData(uint32_t channelCount, uint32_t capacity, bool withReceiveBuffer)
{
    Allocate(capacity, channelCount, withReceiveBuffer);
}

ScopeRawData::~ScopeRawData()
{
    FreeAll();
}

// m_invalidId and the clock survive. The clear count goes up instead of back to zero, because a
// reader compares it with the value it saw last.
void ScopeRawData::FreeAll()
{
    m_receive.reset();
    m_store.Free();
    m_transferPos = 0;
    m_seenRestarts = 0;
    m_channelCount = 0;
    m_ids.clear();
    m_columns.clear();
    m_slotOfColumn.clear();
    m_scale.clear();
    m_offset.clear();
    ++m_clearCount;
}

bool ScopeRawData::Allocate(uint32_t capacity, uint32_t channelCount, bool withReceiveBuffer)
{
    FreeAll();
    // Set before the size check, so an object without buffers still reports its channel count,
    // while its slot lists stay empty and the slot getters give their defaults.
    m_channelCount = channelCount;
    if (capacity == 0 || channelCount == 0)
        return true;
    if (withReceiveBuffer)
    {
        m_receive = std::make_unique<ScopeRecordBuffer>();
        if (!m_receive->Allocate(capacity, channelCount, true))
        {
            FreeAll();
            return false;
        }
    }
    if (!m_store.Allocate(capacity, channelCount, false))
    {
        FreeAll();
        return false;
    }
    m_channelCount = channelCount;
    m_transferPos = m_receive ? m_receive->GetWrittenCount() : 0;
    m_seenRestarts = m_receive ? m_receive->GetRestartCount() : 0;
    m_scale.assign(channelCount, 1.0);
    m_offset.assign(channelCount, 0.0);
    m_ids.assign(channelCount, m_invalidId);
    RebuildColumnMap();
    return true;
}

// The clocks stay with their objects. Both clear counts are raised rather than exchanged, since
// the readers of either object now face other data.
void ScopeRawData::Swap(ScopeRawData& other)
{
    std::swap(m_receive, other.m_receive);
    m_store.Swap(other.m_store);
    std::swap(m_transferPos, other.m_transferPos);
    std::swap(m_seenRestarts, other.m_seenRestarts);
    std::swap(m_channelCount, other.m_channelCount);
    std::swap(m_ids, other.m_ids);
    std::swap(m_columns, other.m_columns);
    std::swap(m_slotOfColumn, other.m_slotOfColumn);
    std::swap(m_invalidId, other.m_invalidId);
    std::swap(m_scale, other.m_scale);
    std::swap(m_offset, other.m_offset);
    ++m_clearCount;
    ++other.m_clearCount;
}

void ScopeRawData::Clear()
{
    m_store.Reset();
    ++m_clearCount;
    if (m_receive)
    {
        // The restart count is read before the position, so a restart that comes between the two
        // reads still differs from m_seenRestarts and is followed at the next transfer.
        m_seenRestarts = m_receive->GetRestartCount();
        m_transferPos = m_receive->GetWrittenCount();
    }
}

void ScopeRawData::ResetReceived()
{
    if (m_receive)
        m_receive->Restart();
}

// Needs a receive ring; the callers test for it. Several restarts since the last call count as
// one, as only the newest start index matters.
void ScopeRawData::FollowReceiveRestart()
{
    const uint32_t restarts = m_receive->GetRestartCount();
    if (restarts == m_seenRestarts)
        return;
    m_seenRestarts = restarts;
    m_transferPos = m_receive->GetStartIndex();
    m_store.Reset();
    ++m_clearCount;
}

// The marker also becomes the value that means "free" from now on: SetChannelId with it releases a
// slot again.
void ScopeRawData::ResetChannelIds(int32_t marker)
{
    m_invalidId = marker;
    std::fill(m_ids.begin(), m_ids.end(), marker);
    RebuildColumnMap();
}

void ScopeRawData::SetChannelId(uint32_t slot, int32_t id)
{
    if (slot >= m_ids.size())
        return;
    m_ids[slot] = id;
    RebuildColumnMap();
}

int32_t ScopeRawData::GetChannelId(uint32_t slot) const
{
    return slot < m_ids.size() ? m_ids[slot] : m_invalidId;
}

bool ScopeRawData::IsChannelValid(uint32_t slot) const
{
    return slot < m_ids.size() && m_ids[slot] != m_invalidId;
}

uint32_t ScopeRawData::GetValidChannelCount() const
{
    return uint32_t(
        std::count_if(m_ids.begin(), m_ids.end(), [this](int32_t id) { return id != m_invalidId; }));
}

int32_t ScopeRawData::GetValidChannelId(uint32_t n) const
{
    // The bound keeps n within the front part of m_slotOfColumn, which lists the used slots; the
    // free ones follow behind it.
    return n < GetValidChannelCount() ? m_ids[m_slotOfColumn[n]] : m_invalidId;
}

uint32_t ScopeRawData::GetColumn(uint32_t slot) const
{
    return slot < m_columns.size() ? m_columns[slot] : 0;
}

// Example with four slots and ids 7, free, 9, free: m_columns becomes 0, 3, 1, 3 and
// m_slotOfColumn becomes 0, 2, 1, 3. The last column has no used slot as long as one slot is free,
// so it stays NaN when records carry values for used slots only.
void ScopeRawData::RebuildColumnMap()
{
    // Used slots take the columns in slot order; a free slot points at the last column.
    m_columns.assign(m_ids.size(), 0);
    m_slotOfColumn.clear();
    uint32_t next = 0;
    for (uint32_t slot = 0; slot < m_ids.size(); ++slot)
    {
        if (m_ids[slot] != m_invalidId)
        {
            m_columns[slot] = next++;
            m_slotOfColumn.push_back(slot);
        }
        else
        {
            m_columns[slot] = m_channelCount - 1;
        }
    }
    for (uint32_t slot = 0; slot < m_ids.size(); ++slot)
        if (m_ids[slot] == m_invalidId)
            m_slotOfColumn.push_back(slot);
}

void ScopeRawData::SetScale(double value, uint32_t slot)
{
    if (slot < m_scale.size())
        m_scale[slot] = value;
}

void ScopeRawData::SetOffset(double value, uint32_t slot)
{
    if (slot < m_offset.size())
        m_offset[slot] = value;
}

double ScopeRawData::GetScale(uint32_t slot) const
{
    return slot < m_scale.size() ? m_scale[slot] : 1.0;
}

double ScopeRawData::GetOffset(uint32_t slot) const
{
    return slot < m_offset.size() ? m_offset[slot] : 0.0;
}

bool ScopeRawData::AddRecord(std::vector<double>& values)
{
    if (!m_receive)
        return false;
    // Values arrive packed, one per used slot: value n belongs to the slot of column n.
    const size_t n = std::min<size_t>(values.size(), m_slotOfColumn.size());
    for (size_t i = 0; i < n; ++i)
    {
        const uint32_t slot = m_slotOfColumn[i];
        values[i] = values[i] * m_scale[slot] + m_offset[slot];
    }
    return m_receive->AddRecord(values.data(), values.size(), Now());
}

// Copies at most two runs: from the current position to the end of the ring's array, then from its
// beginning. What does not fit into the store stays in the ring, and m_transferPos stops in front
// of it.
void ScopeRawData::TransferReceived()
{
    if (!m_receive || !m_store.HasData())
        return;
    FollowReceiveRestart();
    const uint32_t restarts = m_seenRestarts;
    const uint64_t before = m_store.GetWrittenCount();
    uint64_t pos = m_transferPos;
    uint64_t runIndex[2] = {0, 0};
    uint64_t runCount[2] = {0, 0};
    for (int run = 0; run < 2; ++run)
    {
        ScopeRecordBuffer::Block block;
        if (!m_receive->GetBlock(pos, block))
            break;
        const uint64_t written = m_store.GetWrittenCount();
        pos = m_store.AppendBlock(block, pos);
        runIndex[run] = block.index;
        runCount[run] = m_store.GetWrittenCount() - written;
    }

    // The writer may have restarted the ring, or lapped it while the records were copied: a record
    // whose slot a later record began to overwrite is not kept.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (m_receive->GetRestartCount() != restarts)
    {
        // The copied records may mix old and new data, so all of them go. m_transferPos is left
        // alone, as the next call follows the restart and sets it anew.
        m_store.Remove(before, m_store.GetWrittenCount() - before);
        return;
    }
    // Beginning record k destroys record k - capacity. With capacity 1000 and 1030 records begun,
    // indices below 30 are lost; a run of 50 copied from index 10 then has min(50, 30 - 10) = 20
    // torn records.
    const uint64_t begun = m_receive->GetBegunCount();
    const uint64_t capacity = m_receive->GetCapacity();
    const uint64_t intact = begun > capacity ? begun - capacity : 0;
    uint64_t torn = 0;
    for (int run = 0; run < 2; ++run)
        if (runIndex[run] < intact)
            torn += std::min(runCount[run], intact - runIndex[run]);
    // The runs were appended in ascending order, so the torn records are the first ones behind the
    // old end of the store. Remove does not count them as dropped, so they never take up sample
    // numbers.
    m_store.Remove(before, torn);
    m_transferPos = pos;
}

void ScopeRawData::Transfer(bool makeRoom)
{
    if (!m_receive || !m_store.HasData())
        return;
    FollowReceiveRestart();
    const uint64_t written = m_receive->GetWrittenCount();
    if (written <= m_transferPos)
        return;
    // No more than one ring's worth can still be there: with capacity 100, position 200 and 350
    // written, 150 are outstanding but only 100 are left to make room for.
    const uint64_t waiting = std::min<uint64_t>(m_receive->GetCapacity(), written - m_transferPos);
    if (makeRoom)
        m_store.EnsureSpace(waiting);
    if (!m_store.IsFull())
        TransferReceived();
}

// The dropped count turns a store index into a sample number. In an empty store the last number is
// one below the first, so a loop from first to last does not run.
int64_t ScopeRawData::GetFirstSampleIndex() const
{
    return int64_t(m_store.GetDroppedCount()) + m_store.GetFirstIndex();
}

int64_t ScopeRawData::GetLastSampleIndex() const
{
    return int64_t(m_store.GetDroppedCount()) + m_store.GetLastIndex();
}

// With 300 samples dropped, number 350 is store index 50; number 299 is gone and gives the empty
// time, as does a number past the end.
uint64_t ScopeRawData::GetSampleTime(int64_t number) const
{
    const int64_t dropped = int64_t(m_store.GetDroppedCount());
    if (number < dropped)
        return ScopeRecordBuffer::kEmptyTime;
    return m_store.GetTime(number - dropped);
}

double ScopeRawData::GetSampleValue(double defaultValue, int64_t number, uint32_t slot) const
{
    const int64_t dropped = int64_t(m_store.GetDroppedCount());
    if (slot >= m_columns.size() || number < dropped)
        return defaultValue;
    return m_store.GetValue(number - dropped, m_columns[slot], defaultValue);
}

// With 300 dropped and 100 stored, number 350 discards 50 samples and the first number becomes
// 350. Numbers of the remaining samples do not change, so the clear count is not raised. A number
// past the end empties the store.
void ScopeRawData::DiscardBefore(int64_t number)
{
    const int64_t dropped = int64_t(m_store.GetDroppedCount());
    if (number >= dropped)
        m_store.Discard(uint64_t(number - dropped));
}

uint64_t ScopeRawData::Now() const
{
    return m_clock ? m_clock() : GetSystemTimeFileTime();
}
} // namespace qz
