#pragma once
// Native ids: the 32-bit keys of device data, kind in bits 16-31, index or table number in bits 0-15.
#include "device/protocol/ResultCode.h"

#include <cstdint>

class ParameterRecord;

using NativeID = uint32_t;

// Kinds of native ids.
namespace IDKind
{
constexpr uint32_t kTableDword = 1;     // 0x10002 only: 4 bytes of table 88
constexpr uint32_t kParameter = 2;      // parameter record, table 9
constexpr uint32_t kStatusControl = 3;  // table 66
constexpr uint32_t kOperatingData = 4;  // table 85
constexpr uint32_t kIdentification = 5; // table 2
constexpr uint32_t kTableFloat = 6;     // float of table = index
constexpr uint32_t kTableInteger = 7;   // 32-bit integer of table = index
constexpr uint32_t kStatusWord = 8;     // table 187 or 114
constexpr uint32_t kTable115 = 9;
constexpr uint32_t kTable84 = 10;
constexpr uint32_t kErrorHistory = 11; // table 116, entries 0-19
constexpr uint32_t kVersion = 12;      // table 89
constexpr uint32_t kProgramSide = 13;  // stimulation of inputs, manual control
constexpr uint32_t kMMI = 14;          // kMMI item record, table 90
constexpr uint32_t kDataSet2 = 16;     // second data set of a parameter
constexpr uint32_t kPage1Words = 19;   // 64 words of memory page 1
constexpr uint32_t kTableByte = 20;    // one byte of table = index
constexpr uint32_t kTable188 = 21;
constexpr uint32_t kProfinetName = 22; // 0x160001
} // namespace IDKind

constexpr uint32_t kRecordIndexLimit = 1024; // parameter and MMI indexes are below it
constexpr uint32_t kListedParameterLimit = 480;

constexpr uint32_t NativeIDKind(NativeID id)
{
    return id >> 16;
}
constexpr uint32_t NativeIDIndex(NativeID id)
{
    return id & 0xFFFF;
}

// 0x20000 + index below 1024, else 0.
NativeID ParameterIndexToNativeID(uint32_t index);
// 0xE0000 + index below 1024, else 0.
NativeID MMIIndexToNativeID(uint32_t index);
NativeID MMIRecordNativeID(const ParameterRecord& record);
// Kinds 2 and 14 through the two functions above; any other kind << 16 | index.
NativeID MakeNativeID(uint32_t kind, uint32_t index);
// The id with the from kind replaced by the to kind; ids of other kinds unchanged.
NativeID MapKindAlias(NativeID id, uint32_t fromKind, uint32_t toKind);
// A second-data-set id as its parameter id.
NativeID NormaliseNativeID(NativeID id);
// Value ids of record kinds as their record id, second-data-set ids as their parameter id.
NativeID MapToRecordID(NativeID id);

bool IsParameterOrMMIID(NativeID id);
// False for ids up to 0xFFFF and for kinds 1, 2, 14, 15, 16.
bool IsValueKindID(NativeID id);
// 0x70075, 0x70076, 0x70077 and 0x7008D (tables 117, 118, 119, 141).
bool IsRawTableID(NativeID id);
bool IsValidIndex(uint32_t index);
bool IsListedParameterIndex(uint32_t index);

// 4204 for 31 and 32, 0 below 1024, else 4203.
ResultCode CheckMMIIndex(uint32_t index);
// 4203 for an invalid record, else CheckMMIIndex of its index.
ResultCode CheckMMIRecord(const ParameterRecord& record);
