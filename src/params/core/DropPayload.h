#pragma once
// The payloads of the program's drag-and-drop formats, independent of the byte order and of the
// width of wchar_t: 32-bit integers little-endian, the value object as a little-endian double
// followed by its unit in 100 UTF-16LE code units (at most 99 and a NUL, zero-filled).
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace DropPayload
{
constexpr size_t kIntSize = 4;
constexpr size_t kValueSize = 208;
constexpr size_t kUnitOffset = 8;
constexpr size_t kUnitCodeUnits = (kValueSize - kUnitOffset) / 2; // 100, the last one NUL

void EncodeUInt32(uint32_t value, unsigned char* out);
// False for a null buffer or one shorter than 4 bytes.
bool DecodeUInt32(const void* buffer, size_t length, uint32_t& value);

// The unit is cut to 99 code units without splitting a surrogate pair; characters a wxString
// may hold but UTF-16 cannot (lone surrogates, beyond U+10FFFF) become U+FFFD.
void EncodeValue(double value, const wxString& unit, unsigned char* out);
// False for a null buffer or one shorter than 208 bytes. The unit ends at the first NUL or after
// 99 code units; unpaired surrogates read as U+FFFD.
bool DecodeValue(const void* buffer, size_t length, double& value, wxString& unit);

// The unit as it travels: at most 99 UTF-16 code units.
wxString TruncateUnit(const wxString& unit);
} // namespace DropPayload
