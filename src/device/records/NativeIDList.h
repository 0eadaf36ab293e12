#pragma once
// Ordered lists of native ids and the fixed lists the program reads.
#include "device/records/NativeID.h"

#include <array>
#include <cstddef>
#include <vector>

using NativeIDList = std::vector<NativeID>;

// The 34 ids of fixed objects, in order: records, raw tables, status values, then the kind-13 ids.
extern const std::array<NativeID, 34> FixedIDTable;

// Appends the id when it is not yet present; true when appended.
bool AddUniqueID(NativeIDList& list, NativeID id);
// Appends each id not yet present; the number appended.
size_t AddUniqueIDs(NativeIDList& list, const NativeIDList& ids);
bool ContainsID(const NativeIDList& list, NativeID id);

// Parameters 0 to 480 in order, appended without the uniqueness test.
void AddAllParameterIDs(NativeIDList& list);
// The record ids, the raw tables, the error history, then page 1.
void AddRecordIDs(NativeIDList& list);
// The list read when a drive is read completely: the record ids, then every parameter.
void AddFullReadIDs(NativeIDList& list);
void AddDeviceInfoIDs(NativeIDList& list);
// 0xB0000 to 0xB0013, appended without the uniqueness test.
void AddErrorHistoryIDs(NativeIDList& list);
void AddRawTableIDs(NativeIDList& list);
void AddFixedParameterIDs(NativeIDList& list);
void AddKind13IDs(NativeIDList& list);
void AddStatusIDs(NativeIDList& list);
// The value ids of one kind, each added uniquely; kinds without a list add nothing.
void AddIDsOfKind(NativeIDList& list, uint32_t kind);
void AddIDsOfKinds(NativeIDList& list, const std::vector<uint32_t>& kinds);
