#include "device/records/NativeID.h"

#include "device/records/ParameterRecord.h"

NativeID ParameterIndexToNativeID(uint32_t index)
{
    return index < kRecordIndexLimit ? (IDKind::Parameter << 16) + index : 0;
}

NativeID MMIIndexToNativeID(uint32_t index)
{
    return index < kRecordIndexLimit ? (IDKind::MMI << 16) + index : 0;
}

NativeID MMIRecordNativeID(const ParameterRecord& record)
{
    return MMIIndexToNativeID(record.GetIndex());
}

NativeID MakeNativeID(uint32_t kind, uint32_t index)
{
    if (kind == IDKind::Parameter)
        return ParameterIndexToNativeID(index);
    if (kind == IDKind::MMI)
        return MMIIndexToNativeID(index);
    return kind << 16 | index;
}

NativeID MapKindAlias(NativeID id, uint32_t fromKind, uint32_t toKind)
{
    return NativeIDKind(id) == fromKind ? MakeNativeID(toKind, NativeIDIndex(id)) : id;
}

NativeID NormaliseNativeID(NativeID id)
{
    return MapKindAlias(id, IDKind::DataSet2, IDKind::Parameter);
}

NativeID MapToRecordID(NativeID id)
{
    if (id < 0x30000 || id > 0x15FFFF)
        return id;
    switch (const uint32_t kind = NativeIDKind(id))
    {
    case IDKind::StatusControl:
    case IDKind::OperatingData:
    case IDKind::Identification:
    case IDKind::StatusWord:
    case IDKind::Table115:
    case IDKind::Table84:
    case IDKind::Version:
    case IDKind::Table188:
        return kind << 16;
    case IDKind::DataSet2:
        return ParameterIndexToNativeID(NativeIDIndex(id));
    default:
        return id;
    }
}

bool IsParameterOrMMIID(NativeID id)
{
    const uint32_t kind = NativeIDKind(id);
    return kind == IDKind::Parameter || kind == IDKind::MMI;
}

bool IsValueKindID(NativeID id)
{
    if (id <= 0xFFFF)
        return false;
    switch (NativeIDKind(id))
    {
    case IDKind::TableDword:
    case IDKind::Parameter:
    case IDKind::MMI:
    case 15:
    case IDKind::DataSet2:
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
    return index <= kListedParameterLimit;
}

ResultCode CheckMMIIndex(uint32_t index)
{
    if (index == 31 || index == 32)
        return Result::MMIReserved;
    return index < kRecordIndexLimit ? Result::Ok : Result::MMIInvalid;
}

ResultCode CheckMMIRecord(const ParameterRecord& record)
{
    return record.IsValid() ? CheckMMIIndex(record.GetIndex()) : Result::MMIInvalid;
}
