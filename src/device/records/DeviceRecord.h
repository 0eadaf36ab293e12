#pragma once
// A fixed-size little-endian record read from a drive table, with the layout number of the answer.
#include "device/protocol/LittleEndian.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

template <size_t N>
class DeviceRecord
{
public:
    static constexpr size_t kSize = N;

    // Every byte zero (floats 0.0), layout 1.
    void Clear()
    {
        m_bytes.fill(0);
        m_layout = 1;
    }

    uint8_t* Data() { return m_bytes.data(); }
    const uint8_t* Data() const { return m_bytes.data(); }
    uint8_t Byte(size_t offset) const { return *At(offset, 1); }

    // 1 or 2 for the records whose answer length selects one of two layouts.
    int GetLayout() const { return m_layout; }
    void SetLayout(int layout) { m_layout = layout; }

    uint16_t GetWord(size_t offset) const { return LittleEndian::LoadU16(At(offset, 2)); }
    uint32_t GetDword(size_t offset) const { return LittleEndian::LoadU32(At(offset, 4)); }
    float GetFloat(size_t offset) const { return LittleEndian::LoadF32(At(offset, 4)); }
    void SetDword(size_t offset, uint32_t value) { LittleEndian::StoreU32(At(offset, 4), value); }
    void SetFloat(size_t offset, float value) { LittleEndian::StoreF32(At(offset, 4), value); }

    bool operator==(const DeviceRecord& other) const = default;

private:
    const uint8_t* At(size_t offset, size_t width) const
    {
        assert(offset + width <= N);
        return m_bytes.data() + offset;
    }
    uint8_t* At(size_t offset, size_t width)
    {
        assert(offset + width <= N);
        return m_bytes.data() + offset;
    }

    std::array<uint8_t, N> m_bytes{};
    int m_layout = 1;
};

// Identification record, table 2: hardware, software and operating-system versions, device type text.
using IdentificationRecord = DeviceRecord<32>;
// Version record, table 89: bytes 0-1 hold the firmware version word (BCD).
using VersionRecord = DeviceRecord<40>;
// Status and control record, table 66: 16 bytes (layout 1) or 24 (layout 2).
using StatusControlRecord = DeviceRecord<24>;
// Operating-data record, table 85: 24 bytes (layout 1) or 28 (layout 2).
using OperatingDataRecord = DeviceRecord<28>;
// Record of table 115: 12 bytes (layout 1) or 16 (layout 2).
using Table115Record = DeviceRecord<16>;
// Record of table 84: three floats.
using Table84Record = DeviceRecord<12>;
// One error history entry, table 116.
using ErrorHistoryEntry = DeviceRecord<48>;
// Record of table 188.
using Table188Record = DeviceRecord<4>;
// The PROFINET station name as read: at most 255 characters in a zeroed 256-byte buffer.
using ProfinetNameBuffer = DeviceRecord<256>;
