/*
 * Builds ids from a kind in the upper half and an index in the lower 16 bits, and sorts ids by
 * their kind. Parameter and MMI ids come from builders that answer 0 for an index out of range,
 * and the alias and record mappings go through the same builders.
 */
#include "device/records/NativeID.h"

#include "device/records/ParameterRecord.h"

NativeID ParameterIndexToNativeID(uint32_t index)
{
    return index < kRecordIndexLimit ? (IDKind::kParameter << 16) + index : 0;
}

NativeID MMIIndexToNativeID(uint32_t index)
{
    return index < kRecordIndexLimit ? (IDKind::kMMI << 16) + index : 0;
}

NativeID MMIRecordNativeID(const ParameterRecord& record)
{
    return MMIIndexToNativeID(record.GetIndex());
}

NativeID MakeNativeID(uint32_t kind, uint32_t index)
{
    if (kind == IDKind::kParameter)
        return ParameterIndexToNativeID(index);
    if (kind == IDKind::kMMI)
        return MMIIndexToNativeID(index);
    // No range check here: the index must fit in 16 bits, or it would change the kind.
    return kind << 16 | index;
}

NativeID MapKindAlias(NativeID id, uint32_t fromKind, uint32_t toKind)
{
    // An alias whose index is too high for a parameter or MMI id therefore becomes 0.
    return NativeIDKind(id) == fromKind ? MakeNativeID(toKind, NativeIDIndex(id)) : id;
}

NativeID NormaliseNativeID(NativeID id)
{
    return MapKindAlias(id, IDKind::kDataSet2, IDKind::kParameter);
}

NativeID MapToRecordID(NativeID id)
{
    if (id < 0x30000 || id > 0x15FFFF)
        return id;
    switch (const uint32_t kind = NativeIDKind(id))
    {
    case IDKind::kStatusControl:
    case IDKind::kOperatingData:
    case IDKind::kIdentification:
    case IDKind::kStatusWord:
    case IDKind::kTable115:
    case IDKind::kTable84:
    case IDKind::kVersion:
    case IDKind::kTable188:
        // These kinds are fields of one record, so their ids fall together on index 0: 0x30005
        // becomes 0x30000.
        return kind << 16;
    case IDKind::kDataSet2:
        return ParameterIndexToNativeID(NativeIDIndex(id));
    default:
        return id;
    }
}

bool IsParameterOrMMIID(NativeID id)
{
    const uint32_t kind = NativeIDKind(id);
    return kind == IDKind::kParameter || kind == IDKind::kMMI;
}

bool IsValueKindID(NativeID id)
{
    // Kind 0 would otherwise reach the default below and be accepted.
    if (id <= 0xFFFF)
        return false;
    switch (NativeIDKind(id))
    {
    case IDKind::kTableDword:
    case IDKind::kParameter:
    case IDKind::kMMI:
    case 15:
    case IDKind::kDataSet2:
        return false;
    default:
        return true;
    }
}

bool IsRawTableID(NativeID id)
{
    return id == 0x70075 || id == 0x70076 || id == 0x70077 || id == 0x7008D;
}

bool IsValidIndex(uint32_t index)
{
    return index < kRecordIndexLimit;
}

bool IsListedParameterIndex(uint32_t index)
{
    // The limit itself is included, unlike in IsValidIndex.
    return index <= kListedParameterLimit;
}

ResultCode CheckMMIIndex(uint32_t index)
{
    // Tested first, so that 31 and 32 get their own code and not that of the range test.
    if (index == 31 || index == 32)
        return Result::kMMIReserved;
    return index < kRecordIndexLimit ? Result::kOk : Result::kMMIInvalid;
}

ResultCode CheckMMIRecord(const ParameterRecord& record)
{
    return record.IsValid() ? CheckMMIIndex(record.GetIndex()) : Result::kMMIInvalid;
}
