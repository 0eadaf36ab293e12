#pragma once
#include "common/DoubleValuePairProcessor.h"

#include <memory>

// A bounded buffer of (x, y) pairs in arrival order, index 0 the oldest. Appending to a full buffer
// drops the oldest pair (a ring: nothing moves). The storage is allocated by the first append and
// freed by Clear.
class ValuePairBuffer
{
public:
    static constexpr unsigned kDefaultCapacity = 256;

    ValuePairBuffer() = default;
    ~ValuePairBuffer() { Clear(); }
    ValuePairBuffer(const ValuePairBuffer&) = delete;
    ValuePairBuffer& operator=(const ValuePairBuffer&) = delete;

    // Frees the storage; the capacity stays.
    void Clear();
    // Clear, then the new capacity (allocated by the next append).
    void SetCapacity(unsigned capacity);
    // False when nothing could be stored (capacity 0 or no memory).
    bool Append(double x, double y);

    // The pair (x, y) at the index; null when there is no such pair.
    const double* At(unsigned index) const;
    double GetX(double defaultValue, unsigned index) const;
    // The largest x; the default when empty.
    double GetMaxX(double defaultValue) const;
    // Mean y over from ... to (both included, to lowered to the last pair); the default when empty
    // or the range is reversed.
    double GetMeanY(double defaultValue, unsigned from, unsigned to) const;
    // Calls the processor for each pair while it returns true, re-reading the count after each
    // call; false when the buffer is empty or a call returned false.
    bool ForEach(qz::DoubleValuePairProcessor& processor) const;

    unsigned GetCapacity() const { return m_capacity; }
    unsigned GetCount() const { return m_count; }
    bool HasStorage() const { return m_data != nullptr; }

private:
    // The pair at the index, which must be below the count.
    const double* Pair(unsigned index) const;

    std::unique_ptr<double[]> m_data;
    unsigned m_capacity = kDefaultCapacity;
    unsigned m_count = 0;
    // Slot of the oldest pair.
    unsigned m_start = 0;
};
