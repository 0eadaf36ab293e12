/*
 * Moves bytes and little-endian numbers in and out of a fixed 250-byte buffer whose length byte
 * decides what counts as valid. The numeric accessors refuse positions that length does not cover,
 * so it must be set before a value is stored.
 */
#include "device/protocol/Telegram.h"

#include "device/protocol/LittleEndian.h"

#include <algorithm>
#include <cstring>

void Telegram::Clear()
{
    m_length = 0;
    m_data.fill(0);
}

bool Telegram::Equals(const Telegram& other) const
{
    return m_length == other.m_length &&
           std::equal(m_data.begin(), m_data.begin() + GetLength(), other.m_data.begin());
}

ResultCode Telegram::CopyOut(size_t n, void* destination) const
{
    if (!destination || m_length < n)
        return Result::kShortAnswer;
    std::memcpy(destination, m_data.data(), n);
    return Result::kOk;
}

ResultCode Telegram::CopyIn(const void* source, size_t n)
{
    if (!source || n > kDataSize)
        return Result::kShortAnswer;
    std::memcpy(m_data.data(), source, n);
    return Result::kOk;
}

void Telegram::Assign(const void* source, size_t n)
{
    // Clamped first because the length is one byte: 300 would otherwise wrap to 44, and the copy
    // would overrun the buffer.
    n = std::min(n, kDataSize);
    if (source && n)
        std::memcpy(m_data.data(), source, n);
    m_length = static_cast<uint8_t>(n);
}

float Telegram::GetFloat(size_t i, float fallback) const
{
    return CoversDword(i) ? LittleEndian::LoadF32(&m_data[4 * i]) : fallback;
}

uint32_t Telegram::GetDword(size_t i) const
{
    return CoversDword(i) ? LittleEndian::LoadU32(&m_data[4 * i]) : 0;
}

uint16_t Telegram::GetWord(size_t i) const
{
    // Index 124 is the last word, bytes 248 and 249, and needs a length of 250; uncovered words
    // read as 0.
    return 2 * i <= 248 && m_length >= 2 * i + 2 ? LittleEndian::LoadU16(&m_data[2 * i]) : 0;
}

bool Telegram::SetFloat(size_t i, float value)
{
    if (!CoversDword(i))
        return false;
    LittleEndian::StoreF32(&m_data[4 * i], value);
    return true;
}

bool Telegram::SetDword(uint32_t value)
{
    if (m_length < 4)
        return false;
    LittleEndian::StoreU32(m_data.data(), value);
    return true;
}
