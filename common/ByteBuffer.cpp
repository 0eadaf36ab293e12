/*
 * Keeps a heap array whose held length and allocated capacity are tracked apart. Storage is
 * obtained in Reallocate alone and starts out zeroed, while moves hand the array over and leave
 * the source empty. A caller can fill the array through GetData up to the capacity and then
 * declare the count with SetLength.
 */
#include "common/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

ByteBuffer::ByteBuffer(int capacity)
{
    if (capacity > 0)
        Reallocate(capacity);
}

ByteBuffer::ByteBuffer(const uint8_t* bytes, int count)
{
    if (bytes && count > 0)
    {
        Reallocate(count);
        std::memcpy(m_data, bytes, count);
        m_length = count;
    }
}

ByteBuffer::ByteBuffer(const ByteBuffer& other)
{
    if (other.m_data && other.m_capacity > 0)
    {
        Reallocate(other.m_capacity);
        std::memcpy(m_data, other.m_data, other.m_length);
        m_length = other.m_length;
    }
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : m_length(std::exchange(other.m_length, 0)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_data(std::exchange(other.m_data, nullptr))
{
}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    if (this != &other)
    {
        // The copy is made first, so a failed allocation leaves this buffer as it was.
        ByteBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    if (this != &other)
    {
        Free();
        m_length = std::exchange(other.m_length, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_data = std::exchange(other.m_data, nullptr);
    }
    return *this;
}

void ByteBuffer::Reallocate(int capacity)
{
    // The new array exists before the old one is deleted, so a throw loses nothing. m_length is
    // not adjusted here; callers must not ask for less than it.
    auto* data = new uint8_t[capacity]();
    if (m_data)
        std::memcpy(data, m_data, std::min(m_length, capacity));
    delete[] m_data;
    m_data = data;
    m_capacity = capacity;
}

void ByteBuffer::Append(uint8_t byte)
{
    if (!m_data || m_length + 1 > m_capacity)
    {
        // From an empty buffer the first byte allocates 128 and the 129th raises the capacity to
        // 256.
        int capacity = m_capacity + 128;
        if (capacity < m_length + 1)
            capacity = m_length + 1;
        Reallocate(capacity);
    }
    m_data[m_length++] = byte;
}

bool ByteBuffer::SetLength(int length)
{
    if (length < 0 || length > m_capacity)
        return false;
    // Raising the length exposes whatever the array already holds there; nothing is cleared.
    m_length = length;
    return true;
}

uint8_t ByteBuffer::ByteAt(int index) const
{
    return m_data && index >= 0 && index < m_length ? m_data[index] : 0;
}

int ByteBuffer::CopyTo(uint8_t* target, int size) const
{
    // There is no partial copy: 5 held bytes and a target of 4 give 0.
    if (!target || !m_data || m_length < 1 || size < m_length)
        return 0;
    std::memcpy(target, m_data, m_length);
    return m_length;
}

void ByteBuffer::Reserve(int n)
{
    // An n equal to the capacity reallocates too, which invalidates pointers taken from GetData.
    if (n > 0 && n >= m_capacity)
        Reallocate(n);
}

void ByteBuffer::SetLengthToCapacity()
{
    m_length = m_capacity;
    if (m_data && m_capacity >= 2)
    {
        m_data[m_capacity - 2] = 0;
        m_data[m_capacity - 1] = 0;
    }
}

bool ByteBuffer::SetFirstByte(uint8_t byte)
{
    if (m_length <= 0 || !m_data)
        return false;
    m_data[0] = byte;
    return true;
}

void ByteBuffer::ZeroFill()
{
    // Bytes between length and capacity keep their values.
    if (m_data)
        std::memset(m_data, 0, m_length);
}

void ByteBuffer::Free()
{
    delete[] m_data;
    m_data = nullptr;
    m_length = 0;
    m_capacity = 0;
}
