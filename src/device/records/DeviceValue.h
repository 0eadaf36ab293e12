#pragma once
// One device value as read or written: the data bytes as the session's reader or writer filled
// them, the native id they belong to, the result code and the reader's layout number.
#include "device/records/NativeID.h"
#include "device/protocol/ResultCode.h"

#include <cstddef>
#include <cstdint>

struct DeviceValue
{
    static constexpr size_t kDataSize = 256;

    // Every data byte 0, id 0, result 1, layout 0.
    DeviceValue() { Clear(); }
    void Clear();

    // Copies at most kDataSize bytes to the start of the data.
    void SetBytes(const void* bytes, size_t n);
    // Little-endian 32-bit value and host double at the start of the data.
    void SetDword(uint32_t value);
    uint32_t GetDword() const;
    void SetDouble(double value);
    double GetDouble() const;

    uint8_t data[kDataSize];
    NativeID nativeId;
    ResultCode result;
    int16_t layout;
};
