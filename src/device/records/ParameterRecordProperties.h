#pragma once
// Parameter and MMI records spread over the properties of parameter objects, and built back from
// them for writing.
#include "device/records/ParameterRecord.h"

#include <cstdint>

class DrevanParameterObjectVector;

namespace qzx
{
class ParameterObjectObserver;
}

// Creates the parameter object of the record's index (from its definition) and sets its fields
// (ConvertOrAdd, the observer told); a unit "ipv4" holds its values as unsigned integers. Parameter
// 0x20101 with a new name changes the device language and re-derives every text. True.
bool ApplyParameterRecord(DrevanParameterObjectVector& vector, const ParameterRecord& record,
                          qzx::ParameterObjectObserver* observer);
// The same for an MMI record: its four numbers are unsigned integers. True.
bool ApplyMMIRecord(DrevanParameterObjectVector& vector, const MMIRecord& record,
                    qzx::ParameterObjectObserver* observer);
// The answer of a write of the whole record or of the name: the record's fields, but an existing
// object keeps the number it has ("index", "group", "ucsel", "group_index", also when absent),
// which the record's bit fields may not carry (a file's group without "ucsel"). True.
bool ApplyWrittenParameterRecord(DrevanParameterObjectVector& vector, const ParameterRecord& record);
// The answer of a write of the values (and, on request, the access levels) to an object the
// vector holds: only those are taken, the object keeps its unit, limits, texts and number, and its
// texts are derived again. The value fields are read by the record's unit; with "no_data_set"
// "value_2" follows "value". False, with nothing changed, when the vector lacks the object.
bool ApplyWrittenParameterValues(DrevanParameterObjectVector& vector, const ParameterRecord& record,
                                 bool withLevels);

// The record of a parameter object; false, with the record all zero, when the id is no parameter
// id or the vector lacks the object.
bool BuildParameterRecord(ParameterRecord& record, const DrevanParameterObjectVector& vector, uint32_t id);
// The record of an MMI object; false, with the empty MMI record (bytes 0 and 1 0xFF), when the id
// is no MMI id or the vector lacks the object.
bool BuildMMIRecord(MMIRecord& record, const DrevanParameterObjectVector& vector, uint32_t id);

// Creates the missing object of the index from an empty record, all properties marked modified on
// request. True when it created the object; false for an index of 1024 or more or an existing object.
bool EnsureParameterObject(DrevanParameterObjectVector& vector, uint32_t index, bool markModified);
bool EnsureMMIObject(DrevanParameterObjectVector& vector, uint32_t index, bool markModified);
