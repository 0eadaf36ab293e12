#include "device/protocol/Telegram.h"

#include "device/protocol/LittleEndian.h"

#include <algorithm>
#include <cstring>

void Telegram::Clear()
{
    length_ = 0;
    data_.fill(0);
}

bool Telegram::Equals(const Telegram& other) const
{
    return length_ == other.length_ &&
           std::equal(data_.begin(), data_.begin() + GetLength(), other.data_.begin());
}

ResultCode Telegram::CopyOut(size_t n, void* destination) const
{
    if (!destination || length_ < n)
        return Result::ShortAnswer;
    std::memcpy(destination, data_.data(), n);
    return Result::Ok;
}

ResultCode Telegram::CopyIn(const void* source, size_t n)
{
    if (!source || n > kDataSize)
        return Result::ShortAnswer;
    std::memcpy(data_.data(), source, n);
    return Result::Ok;
}

void Telegram::Assign(const void* source, size_t n)
{
    n = std::min(n, kDataSize);
    if (source && n)
        std::memcpy(data_.data(), source, n);
    length_ = static_cast<uint8_t>(n);
}

float Telegram::GetFloat(size_t i, float fallback) const
{
    return CoversDword(i) ? LittleEndian::LoadF32(&data_[4 * i]) : fallback;
}

uint32_t Telegram::GetDword(size_t i) const
{
    return CoversDword(i) ? LittleEndian::LoadU32(&data_[4 * i]) : 0;
}

uint16_t Telegram::GetWord(size_t i) const
{
    return 2 * i <= 248 && length_ >= 2 * i + 2 ? LittleEndian::LoadU16(&data_[2 * i]) : 0;
}

bool Telegram::SetFloat(size_t i, float value)
{
    if (!CoversDword(i))
        return false;
    LittleEndian::StoreF32(&data_[4 * i], value);
    return true;
}

bool Telegram::SetDword(uint32_t value)
{
    if (length_ < 4)
        return false;
    LittleEndian::StoreU32(data_.data(), value);
    return true;
}
