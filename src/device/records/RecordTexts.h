#pragma once
// Texts and BCD numbers inside drive records.
#include "device/records/DeviceRecord.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// At most n bytes, up to the first zero byte, bytes below 32 dropped, read as Windows-1252.
wxString ExtractRecordText(size_t n, const uint8_t* bytes);
// The text as Windows-1252 in a buffer of n bytes, zero-padded, without terminator when it fills
// the buffer; a longer text is cut to n bytes.
void CopyTextToBuffer(const wxString& text, uint8_t* buffer, size_t n);

constexpr uint32_t kInvalidBCD = 0xFFFF;
// 0 to 99, or 0xFFFF when a nibble is above 9.
uint32_t DecodeBCDByte(uint8_t byte);
// First byte x 100 + second byte, each decoded as BCD.
uint32_t DecodeBCDWord(const uint8_t* twoBytes);
// Appends the two nibbles as digits, X for a nibble above 9; true when both were digits.
bool AppendBCDText(wxString& text, uint8_t byte);
// Major byte (0xA0-0xFE as a letter a-f and a digit), the separator unless it is 0, the minor byte.
bool AppendVersionText(wxString& text, const uint8_t* twoBytes, char separator);

// Device type text of the identification record: 5 bytes at 11, then 8 bytes at 16.
wxString FormatDeviceTypeText(const IdentificationRecord& record);
// "SN<type>/3OS<os version>-<byte 6>/HW<byte 0>/SW<byte 2>.<byte 3>".
wxString FormatIdentificationText(const IdentificationRecord& record);
