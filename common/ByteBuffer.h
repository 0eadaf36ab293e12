#pragma once
#include <cstdint>

// A growable byte array: length bytes held, capacity bytes allocated.
class ByteBuffer
{
public:
    ByteBuffer() = default;
    explicit ByteBuffer(int capacity);
    ByteBuffer(const uint8_t* bytes, int count);
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(const ByteBuffer& other);
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ~ByteBuffer() { Free(); }

    // Grows the capacity by 128 when there is no room, then stores the byte at the end.
    void Append(uint8_t byte);

    uint8_t* GetData() { return m_data; }
    const uint8_t* GetData() const { return m_data; }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }

    // False (and no change) unless 0 <= length <= capacity.
    bool SetLength(int length);
    // The byte at index, or 0 outside the held bytes.
    uint8_t ByteAt(int index) const;
    // Copies the held bytes into target and returns their count; 0 when they do not fit or there
    // is nothing to copy.
    int CopyTo(uint8_t* target, int size) const;
    // With n at least the capacity: reallocates to n bytes, keeping the held ones.
    void Reserve(int n);
    // Length = capacity; the last two bytes become 0 (a terminating UTF-16 unit).
    void SetLengthToCapacity();
    // Overwrites the first byte when there is one.
    bool SetFirstByte(uint8_t byte);
    void ZeroFill();
    void Free();

private:
    void Reallocate(int capacity);

    int m_length = 0;
    int m_capacity = 0;
    uint8_t* m_data = nullptr;
};
