#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace qz
{
// Fixed-size records of one 64-bit time stamp (a file time) and `channels` doubles, stored as
// 64-bit words record after record. Either a ring that overwrites its oldest record when full, or
// a linear buffer that refuses records when full.
//
// A ring may be written by one thread (AddRecord, Restart) while one other thread reads it
// (GetBlock and the queries); every record is complete before the written count that publishes it
// is raised. Everything else, and every operation on a linear buffer, belongs to one thread.
class ScopeRecordBuffer
{
public:
    // Time stamp of an empty record and of an index that holds no record.
    static constexpr uint64_t kEmptyTime = ~uint64_t(0);
    // Limits of one buffer; Allocate refuses anything larger.
    static constexpr uint32_t kMaxChannels = 256;
    static constexpr uint64_t kMaxWords = uint64_t(1) << 25;

    // A run of contiguous records, as GetBlock hands it to AppendBlock.
    struct Block
    {
        const uint64_t* records = nullptr;
        uint64_t index = 0;   // index of the first record
        uint64_t count = 0;   // records in the run
        uint64_t skipped = 0; // records lost to overwriting before the asked index
        bool shared = false;  // taken from a ring that another thread may be writing
    };

    ScopeRecordBuffer() = default;
    ~ScopeRecordBuffer() = default;
    ScopeRecordBuffer(const ScopeRecordBuffer&) = delete;
    ScopeRecordBuffer& operator=(const ScopeRecordBuffer&) = delete;

    // Frees what was held; capacity 0 allocates nothing. False (and nothing held) when the size
    // exceeds the limits or the memory cannot be had.
    bool Allocate(uint32_t capacity, uint32_t channels, bool ring);
    void Free();
    // Written and dropped to 0, every record empty. Not for a ring that is being written.
    void Reset();
    // Exchanges the whole contents; neither buffer may be in use by another thread.
    void Swap(ScopeRecordBuffer& other);

    bool HasData() const { return m_data != nullptr; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetChannels() const { return m_channels; }
    bool IsRing() const { return m_ring; }
    uint32_t GetRecordWords() const { return m_channels + 1; }

    uint64_t GetWrittenCount() const { return m_written.load(std::memory_order_acquire); }
    uint64_t GetDroppedCount() const { return m_dropped; }
    // Index of the oldest valid record, and of the newest (-1 while there is none).
    int64_t GetFirstIndex() const;
    int64_t GetLastIndex() const;
    bool IsValidIndex(int64_t index) const;
    uint64_t GetStoredCount() const;
    uint64_t GetFreeSpace() const;
    bool IsFull() const;

    // Start of the record of an index (slot index modulo capacity); null without data.
    const uint64_t* GetRecord(int64_t index) const;
    // The words of a linear buffer, for filling it directly (see SetWrittenCount).
    uint64_t* GetData() { return m_data.get(); }
    const uint64_t* GetData() const { return m_data.get(); }

    uint64_t GetTime(int64_t index) const;
    uint64_t GetFirstTime() const;
    double GetValue(int64_t index, uint32_t column, double defaultValue) const;

    // Writes a record at the write position: its time stamp reads empty while min(channels, count)
    // values are copied (the other values keep what the slot held), then takes the given stamp.
    // False when a linear buffer is full or nothing is allocated.
    bool AddRecord(const double* values, size_t count, uint64_t timeStamp);

    // Linear buffer only: removes the n oldest records.
    void Discard(uint64_t n);
    // Linear buffer only: discards the oldest records until n more fit.
    void EnsureSpace(uint64_t n);
    // Linear buffer only: removes n records starting at an index, moving the later ones down.
    void Remove(uint64_t index, uint64_t n);

    bool GetBlock(uint64_t index, Block& block) const;
    uint64_t AppendBlock(const Block& block, uint64_t nextIndex);

    // Linear buffer filled directly: the written count becomes n and dropped 0. A count above the
    // capacity sets written to 0 and fails.
    bool SetWrittenCount(uint64_t n);

    // Ring only, on its writing thread: forgets every record without moving the write position,
    // so that a reader on another thread can tell the cut from the restart count.
    void Restart();
    uint64_t GetStartIndex() const { return m_start.load(std::memory_order_acquire); }
    uint32_t GetRestartCount() const { return m_restarts.load(std::memory_order_acquire); }
    // Records whose writing has begun; a record i of a ring may have been overwritten once this
    // count exceeds i + capacity.
    uint64_t GetBegunCount() const { return m_begun.load(std::memory_order_relaxed); }

private:
    uint64_t FirstIndexFor(uint64_t written) const;
    uint64_t LoadWord(const uint64_t* word) const;
    void FillEmpty(uint64_t firstRecord, uint64_t count);

    std::unique_ptr<uint64_t[]> m_data;
    uint32_t m_capacity = 0;
    uint32_t m_channels = 0;
    uint64_t m_dropped = 0;
    std::atomic<uint64_t> m_written{0};
    std::atomic<uint64_t> m_begun{0};
    std::atomic<uint64_t> m_start{0};
    std::atomic<uint32_t> m_restarts{0};
    bool m_ring = false;
};
} // namespace qz
