/*
 * Moves typed values in and out of the start of one fixed byte buffer; the dword is little-endian
 * on any host, the double keeps the host's byte order.
 */
#include "device/records/DeviceValue.h"

#include "device/protocol/LittleEndian.h"

#include <cstring>

void DeviceValue::Clear()
{
    std::memset(data, 0, sizeof data); // the whole buffer: nothing of an earlier value leaks out
    nativeId = 0;
    result = 1;
    layout = 0;
}

void DeviceValue::SetBytes(const void* bytes, size_t n)
{
    // Longer input is cut at kDataSize; shorter input leaves the bytes behind it unchanged.
    std::memcpy(data, bytes, n < kDataSize ? n : kDataSize);
}

void DeviceValue::SetDword(uint32_t value)
{
    LittleEndian::StoreU32(data, value);
}

uint32_t DeviceValue::GetDword() const
{
    return LittleEndian::LoadU32(data);
}

void DeviceValue::SetDouble(double value)
{
    std::memcpy(data, &value, sizeof value);
}

double DeviceValue::GetDouble() const
{
    double value;
    std::memcpy(&value, data, sizeof value);
    return value;
}
