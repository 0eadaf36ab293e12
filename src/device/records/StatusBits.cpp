/*
 * Translates between status ids, the firmware-dependent tables that carry them and the bits of a
 * raw sample. Ids of one group collapse to a single channel in MapScopeChannelID, for example
 * 0x30001 and 0x30008 both to 0x3004F, and GetStatusBit later picks each id's bit out of the raw
 * value. Both need the same firmware version to agree on the layout.
 */
#include "device/records/StatusBits.h"

#include "device/records/FirmwareVersion.h"

namespace
{
bool IsStatusControlBitID(NativeID id)
{
    return (id >= 0x30001 && id <= 0x30008) || id == 0x3000F;
}

bool IsStatusWordBitID(NativeID id)
{
    return id >= 0x80001 && id <= 0x80005;
}

NativeID WithTable(NativeID id, uint32_t table)
{
    return (id & ~0xFFu) | table;
}
} // namespace

int GetStatusBit(uint32_t rawValue, uint32_t firmwareVersion, NativeID id)
{
    if (id >= 0x30001 && id <= 0x30008)
        return (rawValue >> (id - 0x30001)) & 1;
    if (id == 0x3000F)
        return (rawValue >> 14) & 1;
    if (id >= 0x80001 && id <= 0x80004)
    {
        // For 0x80003 n is 2: bit 2 from kVersion3_67 on, before that any set bit in bits 16 to
        // 23.
        const uint32_t n = id - 0x80001;
        if (IsVersionAtLeast(firmwareVersion, kVersion3_67))
            return (rawValue >> n) & 1;
        return ((rawValue >> (8 * n)) & 0xFF) != 0 ? 1 : 0;
    }
    if (id == 0x80005)
        return (rawValue >> 4) & 1;
    return 0;
}

int GetScopeValueType(NativeID id)
{
    if (IsStatusControlBitID(id) || IsStatusWordBitID(id))
        return 1;
    if (id == 0x70098 || id == 0x700B9)
        return 2;
    return 0;
}

NativeID MapScopeChannelID(NativeID id, uint32_t firmwareVersion)
{
    if (IsStatusControlBitID(id))
        return WithTable(id, 0x4F);
    if (IsStatusWordBitID(id))
    {
        if (IsVersionAtLeast(firmwareVersion, kVersion3_70))
            return WithTable(id, 0xBB);
        return WithTable(id, IsVersionAtLeast(firmwareVersion, kVersion3_67) ? 0xBA : 0x72);
    }
    switch (id)
    {
    case 0x90001:
    case 0x90005:
        return WithTable(id, 0x87);
    case 0x90002:
    case 0x90006:
        return WithTable(id, 0x88);
    case 0x90003:
        return WithTable(id, 0x94);
    default:
        return id;
    }
}
