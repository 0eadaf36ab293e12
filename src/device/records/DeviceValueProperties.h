#pragma once
// Device value records (status words, measurements, identification, version, error history and
// counters) spread over the "value" of fixed objects. Every object is created on first use, from
// its definition; objects whose device type or firmware condition fails are neither created nor
// changed. Values are set with ConvertOrAdd, the observer told.
#include "device/records/DeviceRecord.h"
#include "device/records/NativeID.h"

#include <wx/string.h>

#include <cstdint>

namespace qzx
{
class ParameterObjectObserver;
class ParameterObjectVector;
} // namespace qzx

// Memory page 1 as read: a word that is not used, then 63 error counters (16-bit each).
using ErrorCounterRecord = DeviceRecord<128>;

// Create the object, then set its "value" as bool, double, text or unsigned long. True when stored.
bool SetBoolValue(qzx::ParameterObjectVector& vector, NativeID id, bool value,
                  qzx::ParameterObjectObserver* observer);
bool SetDoubleValue(qzx::ParameterObjectVector& vector, NativeID id, double value,
                    qzx::ParameterObjectObserver* observer);
bool SetStringValue(qzx::ParameterObjectVector& vector, NativeID id, const wxString& value,
                    qzx::ParameterObjectObserver* observer);
bool SetULongValue(qzx::ParameterObjectVector& vector, NativeID id, uint32_t value,
                   qzx::ParameterObjectObserver* observer);
// One actual value of kind 6 (float) or kinds 7 and 20 (integer). True.
bool ApplyFloatValue(qzx::ParameterObjectVector& vector, NativeID id, double value,
                     qzx::ParameterObjectObserver* observer);
bool ApplyIntValue(qzx::ParameterObjectVector& vector, NativeID id, uint32_t value,
                   qzx::ParameterObjectObserver* observer);

// Status and control record (kind 3): bits of the word at 0 and the floats at 4, 8 and 12. True.
bool ApplyKind3StatusBits(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                          const StatusControlRecord& record, uint32_t firmwareVersion, int deviceTypeIndex);
// Second status word (kind 8). True.
bool ApplyKind8StatusBits(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                          uint32_t statusWord, uint32_t firmwareVersion, int deviceTypeIndex);
// Record of table 188 (kind 21): bits 16 and 17, for device type 3 only. True.
bool ApplyKind21Bits(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                     const Table188Record& record, int deviceTypeIndex);
// Operating data (kind 4); layout 1 is the short one. True.
bool ApplyTable85Record(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                        const OperatingDataRecord& record, int layout);
// Identification (kind 5): version texts, device type, identification text, date numbers. True.
bool ApplyIdentificationRecord(qzx::ParameterObjectVector& vector, qzx::ParameterObjectObserver* observer,
                               const IdentificationRecord& record);
// Version record (kind 12): three version texts. True.
bool ApplyVersionRecord(qzx::ParameterObjectVector& vector, const VersionRecord& record,
                        qzx::ParameterObjectObserver* observer);
// Record of table 115 (kind 9): the analog inputs scaled through their "phys slop". True.
bool ApplyTable115Record(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                         const Table115Record& record, int layout, int deviceTypeIndex);
// Record of table 84 (kind 10): three floats. True.
bool ApplyTable84Record(qzx::ParameterObjectObserver* observer, qzx::ParameterObjectVector& vector,
                        const Table84Record& record);
// One error-history entry (kind 11) into the object of the id; false for an id of another kind.
bool ApplyErrorHistoryEntry(NativeID id, qzx::ParameterObjectVector& vector, const ErrorHistoryEntry& record,
                            qzx::ParameterObjectObserver* observer);
// The 63 error counters (kind 19): "value" the counter's number, "count" the counter. True.
bool ApplyErrorCounters(qzx::ParameterObjectVector& vector, const ErrorCounterRecord& record,
                        qzx::ParameterObjectObserver* observer);

// Stores the raw value as "unscaled_value" and, when the object has a "phys slop", the scaled
// "value"; for the analog inputs 0x90001 and 0x90002 also the physical value of 0x90005 or 0x90006
// (not below 0 when that has a positive "limit_lo"). True when the dependent value was set.
bool UpdateScaledValue(qzx::ParameterObjectVector& vector, qzx::ParameterObjectObserver* observer,
                       NativeID id, double raw);
