#pragma once
// Firmware version numbers: major << 16 | minor, all bits set for an invalid version.
#include "device/records/DeviceRecord.h"

#include <wx/string.h>

#include <cstdint>

constexpr uint32_t kInvalidVersion = 0xFFFFFFFF;

// Thresholds of features that depend on the firmware.
constexpr uint32_t kVersion3_05 = 0x30005; // table 179 (device-type index) exists
constexpr uint32_t kVersion3_67 = 0x30043; // second status word: bits instead of bytes
constexpr uint32_t kVersion3_70 = 0x30046; // second status word from table 187
constexpr uint32_t kVersion3_86 = 0x30056; // the fieldbus module (table 193), reported by even versions
constexpr uint32_t kVersion3_88 = 0x30058; // PROFINET name labels checked with their CRC

// From the drive's BCD version word; a high byte 0x9A-0xFE counts with its low nibble only.
uint32_t VersionFromBCDWord(uint16_t word);
// major << 16 | minor when both are at most 0xFFFF, else invalid.
uint32_t MakeVersion(uint32_t major, uint32_t minor);
// "major.minor" in decimal; an empty minor counts as 0; anything else is invalid.
uint32_t ParseVersionText(const wxString& text);
// "%02u.%02u" of the major and the minor number, as 03.88.
wxString FormatVersionText(uint32_t version);
// The first 16-bit word of the version record.
uint16_t GetVersionWord(const VersionRecord& record);
// The firmware of the version record.
uint32_t VersionOfRecord(const VersionRecord& record);

// True when the version is the threshold or later; an invalid version is later than every threshold.
inline bool IsVersionAtLeast(uint32_t version, uint32_t threshold)
{
    return version == kInvalidVersion || version >= threshold;
}

// The firmware reports its fieldbus module: from 3.86 on, an even or an invalid version.
inline bool ReportsFieldbusModule(uint32_t version)
{
    return version >= kVersion3_86 && (version == kInvalidVersion || version % 2 == 0);
}
