#pragma once
// Transfer buffer of one table or page request or answer: a length byte and 250 data bytes.
#include "device/protocol/ResultCode.h"

#include <array>
#include <cstddef>
#include <cstdint>

class Telegram
{
public:
    static constexpr size_t kDataSize = 250;

    Telegram() { Clear(); }

    // Length 0, all data bytes 0.
    void Clear();
    // Equal lengths and equal first length data bytes.
    bool Equals(const Telegram& other) const;

    size_t GetLength() const { return m_length; }
    // The number of valid data bytes, at most kDataSize.
    void SetLength(size_t n) { m_length = static_cast<uint8_t>(n < kDataSize ? n : kDataSize); }

    uint8_t* Data() { return m_data.data(); }
    const uint8_t* Data() const { return m_data.data(); }
    // The length byte as the link's table calls read and write it.
    uint8_t* LengthByte() { return &m_length; }

    // Copies the first n data bytes; 4200 without destination or when the length is below n.
    ResultCode CopyOut(size_t n, void* destination) const;
    // Copies n bytes to the start of the data, the length unchanged; 4200 without source or above 250.
    ResultCode CopyIn(const void* source, size_t n);
    // Sets the data to the n bytes (at most kDataSize) and the length to n.
    void Assign(const void* source, size_t n);

    // Little-endian values at data offsets 4i (float, dword) and 2i (word), when the length covers them.
    float GetFloat(size_t i, float fallback) const;
    uint32_t GetDword(size_t i) const;
    uint16_t GetWord(size_t i) const;
    bool SetFloat(size_t i, float value);
    // Stores the value at offset 0 when the length is at least 4.
    bool SetDword(uint32_t value);

private:
    bool CoversDword(size_t i) const { return 4 * i <= 246 && m_length >= 4 * i + 4; }

    uint8_t m_length = 0;
    std::array<uint8_t, kDataSize> m_data{};
};
