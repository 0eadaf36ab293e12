/*
 * Converts integers and values with a unit to fixed byte layouts and back. Bytes are shifted out
 * and in with the lowest first, so the layout does not depend on the machine's byte order.
 * Encoders write the full fixed size, so the caller's buffer must have room for it; decoders check
 * the length and leave their outputs untouched when it is too short. Units travel as UTF-16 in a
 * zero-terminated field.
 */
#include "params/core/DropPayload.h"

#include <cstring>
#include <vector>

namespace DropPayload
{
namespace
{
constexpr uint32_t kReplacement = 0xFFFD;
// One code unit of the field is kept for the terminating zero.
constexpr size_t kMaxUnitCodeUnits = kUnitCodeUnits - 1;

bool IsSurrogate(uint32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// The code units of the text, at most limit of them, never half a pair.
std::vector<uint16_t> ToUtf16(const wxString& text, size_t limit)
{
    std::vector<uint16_t> units;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        uint32_t c = static_cast<uint32_t>((*it).GetValue());
        if (IsSurrogate(c) || c > 0x10FFFF)
            c = kReplacement;
        if (c >= 0x10000)
        {
            // Stops at the first character that does not fit, so the result is always a leading
            // part of the text. With a limit of 3, two plain characters followed by a pair give 2
            // units.
            if (units.size() + 2 > limit)
                break;
            // For U+1F600 this leaves 0xF600, which gives the pair 0xD83D and 0xDE00.
            c -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        }
        else
        {
            if (units.size() + 1 > limit)
                break;
            units.push_back(static_cast<uint16_t>(c));
        }
    }
    return units;
}

wxString FromUtf16(const std::vector<uint16_t>& units)
{
    wxString text;
    for (size_t i = 0; i < units.size(); ++i)
    {
        const uint32_t unit = units[i];
        // A high half counts only with a low half right after it: 0xD83D and 0xDE00 give U+1F600
        // again. A half on its own becomes the replacement character.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
        {
            text += wxUniChar(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        }
        else if (IsSurrogate(unit))
            text += wxUniChar(kReplacement);
        else
            text += wxUniChar(unit);
    }
    return text;
}
} // namespace

// 0x01020304 is written as the bytes 04 03 02 01.
void EncodeUInt32(uint32_t value, unsigned char* out)
{
    for (size_t i = 0; i < kIntSize; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool DecodeUInt32(const void* buffer, size_t length, uint32_t& value)
{
    if (!buffer || length < kIntSize)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    uint32_t result = 0;
    for (size_t i = 0; i < kIntSize; ++i)
        result |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    value = result;
    return true;
}

void EncodeValue(double value, const wxString& unit, unsigned char* out)
{
    // Clearing the whole field first supplies the terminating zero and keeps old buffer contents
    // out of the bytes after a short unit.
    std::memset(out, 0, kValueSize);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (size_t i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
    const std::vector<uint16_t> units = ToUtf16(unit, kMaxUnitCodeUnits);
    for (size_t i = 0; i < units.size(); ++i)
    {
        out[kUnitOffset + 2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
        out[kUnitOffset + 2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
}

// A longer buffer is accepted and its extra bytes are ignored.
bool DecodeValue(const void* buffer, size_t length, double& value, wxString& unit)
{
    if (!buffer || length < kValueSize)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    std::memcpy(&value, &bits, sizeof value);
    std::vector<uint16_t> units;
    // The bound ends the loop even if the field holds no zero.
    for (size_t i = 0; i < kMaxUnitCodeUnits; ++i)
    {
        const uint16_t c =
            static_cast<uint16_t>(bytes[kUnitOffset + 2 * i] | (bytes[kUnitOffset + 2 * i + 1] << 8));
        if (c == 0)
            break;
        units.push_back(c);
    }
    unit = FromUtf16(units);
    return true;
}

// Gives the unit as it would come back from EncodeValue and DecodeValue, provided it contains no
// zero character, at which decoding would stop.
wxString TruncateUnit(const wxString& unit)
{
    return FromUtf16(ToUtf16(unit, kMaxUnitCodeUnits));
}
} // namespace DropPayload
