/*
 * Builds lists of native ids in vectors owned by the caller. The Add functions append to what the
 * list already holds, so calls in a row join their ids in call order. AddUniqueID searches the
 * list first and leaves an id that comes again at its first place. AddAllParameterIDs and
 * AddErrorHistoryIDs append without that search, so they, and AddRecordIDs and AddFullReadIDs
 * which call them, repeat ids on a list that already holds them.
 */
#include "device/records/NativeIDList.h"

#include <algorithm>
#include <initializer_list>

const std::array<NativeID, 34> FixedIDTable = {
    0x130000, 0x150000, 0x150011, 0x150012, 0x30000, 0x30001, 0x30002, 0x30003, 0x30004,
    0x3000F,  0x40000,  0x50000,  0x70058,  0x70076, 0x70077, 0x7008D, 0x70075, 0x80000,
    0x90000,  0x90001,  0x90002,  0xA0000,  0xC0000, 0xD0001, 0xD0002, 0xD000B, 0xD000C,
    0xD000D,  0xD000E,  0xD0015,  0xD001F,  0xD0020, 0xD0029, 0xD002A};

namespace
{
// Position of 0xD0001 in FixedIDTable, from which the kind-13 ids run to the end. An id inserted
// or removed before it must shift this number too, or AddKind13IDs starts at the wrong entry.
constexpr size_t kFirstKind13 = 23;

void AddUnique(NativeIDList& list, std::initializer_list<NativeID> ids)
{
    for (NativeID id : ids)
        AddUniqueID(list, id);
}

void AddUniqueRange(NativeIDList& list, NativeID first, NativeID last)
{
    // Both ends are included: 0x40001 to 0x40007 gives seven ids. The last id must stay below
    // 0xFFFFFFFF, where the counter would wrap to 0 and the loop would not end.
    for (NativeID id = first; id <= last; ++id)
        AddUniqueID(list, id);
}
} // namespace

bool AddUniqueID(NativeIDList& list, NativeID id)
{
    if (ContainsID(list, id))
        return false;
    list.push_back(id);
    return true;
}

size_t AddUniqueIDs(NativeIDList& list, const NativeIDList& ids)
{
    size_t added = 0;
    // An id that occurs twice in ids is counted once, because the second search already finds the
    // first append.
    for (NativeID id : ids)
        added += AddUniqueID(list, id) ? 1 : 0;
    return added;
}

bool ContainsID(const NativeIDList& list, NativeID id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

void AddAllParameterIDs(NativeIDList& list)
{
    // The limit itself is included, so 481 ids are appended, 0x20000 to 0x201E0.
    for (uint32_t index = 0; index <= kListedParameterLimit; ++index)
        list.push_back(ParameterIndexToNativeID(index));
}

void AddRecordIDs(NativeIDList& list)
{
    AddUnique(list, {0x150000, 0x30000, 0x40000, 0x50000, 0x80000, 0x90000, 0xA0000, 0xC0000, 0x70058,
                     0x7008D, 0x70075, 0x70076, 0x70077});
    AddErrorHistoryIDs(list);
    AddUniqueID(list, 0x130000);
}

void AddFullReadIDs(NativeIDList& list)
{
    AddRecordIDs(list);
    AddAllParameterIDs(list);
}

void AddDeviceInfoIDs(NativeIDList& list)
{
    AddUnique(list, {0x40000, 0x50000, 0xC0000});
}

void AddErrorHistoryIDs(NativeIDList& list)
{
    for (NativeID id = 0xB0000; id <= 0xB0013; ++id)
        list.push_back(id);
}

void AddRawTableIDs(NativeIDList& list)
{
    AddUnique(list, {0x7008D, 0x70075, 0x70076, 0x70077});
}

void AddFixedParameterIDs(NativeIDList& list)
{
    AddUnique(list, {ParameterIndexToNativeID(5), ParameterIndexToNativeID(7), ParameterIndexToNativeID(41),
                     ParameterIndexToNativeID(53)});
}

void AddKind13IDs(NativeIDList& list)
{
    for (size_t i = kFirstKind13; i < FixedIDTable.size(); ++i)
        AddUniqueID(list, FixedIDTable[i]);
}

void AddStatusIDs(NativeIDList& list)
{
    AddUnique(list, {0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x90001, 0x90002, 0x150011, 0x150012});
}

// The value ids of a kind leave out index 0 where that is the record id listed by AddRecordIDs,
// such as 0x40000. Parameters and the error history have no such record id and start at index 0.
void AddIDsOfKind(NativeIDList& list, uint32_t kind)
{
    switch (kind)
    {
    case IDKind::kParameter:
        for (uint32_t index = 0; index <= kListedParameterLimit; ++index)
            AddUniqueID(list, ParameterIndexToNativeID(index));
        break;
    case IDKind::kStatusControl:
        AddUnique(list, {0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30005, 0x30021, 0x30022, 0x30023,
                         0x30007, 0x30008, 0x30009});
        break;
    case IDKind::kOperatingData:
        AddUniqueRange(list, 0x40001, 0x40007);
        break;
    case IDKind::kIdentification:
        AddUnique(list, {0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x5000A, 0x50006, 0x50007, 0x50008,
                         0x50009, 0x5000B});
        break;
    case IDKind::kStatusWord:
        AddUniqueRange(list, 0x80001, 0x80005);
        break;
    case IDKind::kTable115:
        AddUniqueRange(list, 0x90001, 0x90006);
        break;
    case IDKind::kTable84:
        AddUniqueRange(list, 0xA0001, 0xA0003);
        break;
    case IDKind::kErrorHistory:
        AddUniqueRange(list, 0xB0000, 0xB0013);
        break;
    case IDKind::kVersion:
        AddUniqueRange(list, 0xC0001, 0xC0003);
        break;
    case IDKind::kProgramSide:
        // The kind-13 ids of FixedIDTable plus 0xD005B to 0xD005E, which AddKind13IDs does not
        // add.
        AddUnique(list, {0xD0001, 0xD0002, 0xD000B, 0xD000C, 0xD000D, 0xD000E, 0xD0015, 0xD001F, 0xD0020,
                         0xD0029, 0xD002A, 0xD005B, 0xD005C, 0xD005D, 0xD005E});
        break;
    case IDKind::kTable188:
        AddUnique(list, {0x150011, 0x150012});
        break;
    case IDKind::kProfinetName:
        AddUniqueID(list, 0x160001);
        break;
    default:
        break;
    }
}

void AddIDsOfKinds(NativeIDList& list, const std::vector<uint32_t>& kinds)
{
    for (uint32_t kind : kinds)
        AddIDsOfKind(list, kind);
}
