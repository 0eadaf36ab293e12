/*
 * Keeps the pairs in one array used as a ring, x at 2 * slot and y right behind it. Append fills
 * free slots first and then overwrites the oldest pair. Readers turn an index into a slot by
 * adding m_start and wrapping once. Pair does this without checks, so its callers test storage and
 * count beforehand.
 */
#include "common/ValuePairBuffer.h"

#include <algorithm>

#include <new>

void ValuePairBuffer::Clear()
{
    m_data.reset();
    m_count = 0;
    m_start = 0;
}

void ValuePairBuffer::SetCapacity(unsigned capacity)
{
    Clear();
    m_capacity = capacity;
}

bool ValuePairBuffer::Append(double x, double y)
{
    // A failed allocation leaves m_data null, so this append returns false and the next one tries
    // again.
    if (!m_data && m_capacity > 0)
        m_data.reset(new (std::nothrow) double[2 * static_cast<size_t>(m_capacity)]);
    if (!m_data)
        return false;
    // With capacity 4, start 3 and count 4, slot 7 wraps to 3, the oldest pair's place, and the
    // start moves on to 0.
    size_t slot = static_cast<size_t>(m_start) + m_count;
    if (slot >= m_capacity)
        slot -= m_capacity;
    if (m_count >= m_capacity)
        m_start = m_start + 1 == m_capacity ? 0 : m_start + 1;
    else
        ++m_count;
    m_data[2 * slot] = x;
    m_data[2 * slot + 1] = y;
    return true;
}

const double* ValuePairBuffer::Pair(unsigned index) const
{
    size_t slot = static_cast<size_t>(m_start) + index;
    if (slot >= m_capacity)
        slot -= m_capacity;
    return m_data.get() + 2 * slot;
}

const double* ValuePairBuffer::At(unsigned index) const
{
    if (!m_data || index >= m_count)
        return nullptr;
    return Pair(index);
}

double ValuePairBuffer::GetX(double defaultValue, unsigned index) const
{
    const double* pair = At(index);
    return pair ? pair[0] : defaultValue;
}

double ValuePairBuffer::GetMaxX(double defaultValue) const
{
    if (!m_data || m_count == 0)
        return defaultValue;
    double result = Pair(0)[0];
    for (unsigned i = 1; i < m_count; ++i)
        if (Pair(i)[0] > result)
            result = Pair(i)[0];
    return result;
}

double ValuePairBuffer::GetMeanY(double defaultValue, unsigned from, unsigned to) const
{
    if (!m_data || m_count == 0)
        return defaultValue;
    if (to >= m_count)
        to = m_count - 1;
    // Also catches a from beyond the last pair, because to has just been lowered.
    if (to < from)
        return defaultValue;
    // Summed in order over the ring's one or two contiguous pieces.
    double sum = 0.0;
    size_t remaining = static_cast<size_t>(to) - from + 1;
    size_t slot = static_cast<size_t>(m_start) + from;
    if (slot >= m_capacity)
        slot -= m_capacity;
    while (remaining > 0)
    {
        // With capacity 4, start 3 and three pairs asked from index 0, the first run takes slot 3
        // and the second slots 0 and 1.
        const size_t run = std::min<size_t>(remaining, m_capacity - slot);
        const double* y = m_data.get() + 2 * slot + 1;
        for (size_t k = 0; k < run; ++k)
            sum += y[2 * k];
        remaining -= run;
        slot = 0;
    }
    return sum / (static_cast<double>(to) - from + 1);
}

bool ValuePairBuffer::ForEach(qz::DoubleValuePairProcessor& processor) const
{
    if (!m_data || m_count == 0)
        return false;
    // The processor may change the buffer: count and storage are read again each time.
    for (unsigned i = 0; i < m_count && m_data; ++i)
        if (!processor.Process(i, m_count, Pair(i)))
            return false;
    return true;
}
