#pragma once
#include "common/ScopeRecordBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qz
{
// The samples of one oscilloscope recording: per sample a file-time stamp and one value per used
// channel slot. On a connected drive the communication thread adds records to the receive ring;
// the GUI thread moves them into the linear store, which it alone reads and changes.
//
// Threads: AddRecord, PushRecord and ResetReceived belong to the communication thread; everything
// else to the GUI thread. Ids, scales and offsets are set before sampling starts; Allocate and
// Swap must not run while the communication thread may still add records.
class ScopeRawData
{
public:
    // Source of "now" as a file time; null means the system clock.
    using Clock = uint64_t (*)();

    explicit ScopeRawData(uint32_t channelCount = 0, uint32_t capacity = 0, bool withReceiveBuffer = false);
    virtual ~ScopeRawData();
    ScopeRawData(const ScopeRawData&) = delete;
    ScopeRawData& operator=(const ScopeRawData&) = delete;

    // Frees everything, then allocates for the new size (nothing with capacity 0 or no channels).
    // False when the size exceeds the buffer limits; nothing is held then.
    bool Allocate(uint32_t capacity, uint32_t channelCount, bool withReceiveBuffer);
    // Exchanges the whole recording (buffers, ids, scales, offsets) with another one.
    void Swap(ScopeRawData& other);

    // GUI thread: empties the store; records still waiting in the receive ring are skipped.
    void Clear();
    // Communication thread: drops the receive ring's records at the start of a recording. The GUI
    // thread sees it at its next transfer and then empties its store.
    void ResetReceived();

    void ResetChannelIds(int32_t marker);
    void SetChannelId(uint32_t slot, int32_t id);
    int32_t GetChannelId(uint32_t slot) const;
    bool IsChannelValid(uint32_t slot) const;
    uint32_t GetValidChannelCount() const;
    int32_t GetValidChannelId(uint32_t n) const;
    int32_t GetInvalidId() const { return m_invalidId; }
    // Column of a slot's values in the records.
    uint32_t GetColumn(uint32_t slot) const;

    void SetScale(double value, uint32_t slot);
    void SetOffset(double value, uint32_t slot);
    double GetScale(uint32_t slot) const;
    double GetOffset(uint32_t slot) const;

    // Scales the values in place (value n with the scale and offset of the n-th used slot) and adds
    // them as a record to the receive ring, stamped now. False without a receive ring.
    virtual bool AddRecord(std::vector<double>& values);
    bool PushRecord(std::vector<double>& values) { return AddRecord(values); }

    // Moves the records waiting in the receive ring into the store (both runs around the wrap).
    virtual void TransferReceived();
    // Moves waiting records unless the store is full; with makeRoom the store first discards its
    // oldest records until all waiting ones fit.
    void Transfer(bool makeRoom);

    // Sample numbers count from the start of the recording, including discarded records.
    int64_t GetFirstSampleIndex() const;
    int64_t GetLastSampleIndex() const;
    uint64_t GetSampleTime(int64_t number) const;
    double GetSampleValue(double defaultValue, int64_t number, uint32_t slot) const;
    // Discards the stored samples before a sample number.
    void DiscardBefore(int64_t number);

    uint64_t GetFirstTime() const { return m_store.GetFirstTime(); }
    uint32_t GetMaxSamples() const { return m_store.GetCapacity(); }
    uint64_t GetStoredCount() const { return m_store.GetStoredCount(); }
    uint32_t GetChannelCount() const { return m_channelCount; }

    ScopeRecordBuffer& GetStore() { return m_store; }
    const ScopeRecordBuffer& GetStore() const { return m_store; }
    const ScopeRecordBuffer* GetReceiveBuffer() const { return m_receive.get(); }
    // Raised whenever the store was emptied or replaced, so that its readers know to start over.
    uint64_t GetClearCount() const { return m_clearCount; }

    void SetClock(Clock clock) { m_clock = clock; }
    uint64_t Now() const;

private:
    void FreeAll();
    void RebuildColumnMap();
    void FollowReceiveRestart();

    std::unique_ptr<ScopeRecordBuffer> m_receive;
    ScopeRecordBuffer m_store;
    uint64_t m_transferPos = 0;
    uint32_t m_seenRestarts = 0;
    uint32_t m_channelCount = 0;
    std::vector<int32_t> m_ids;
    std::vector<uint32_t> m_columns;
    std::vector<uint32_t> m_slotOfColumn;
    int32_t m_invalidId = 0;
    std::vector<double> m_scale;
    std::vector<double> m_offset;
    uint64_t m_clearCount = 0;
    Clock m_clock = nullptr;
};
} // namespace qz
