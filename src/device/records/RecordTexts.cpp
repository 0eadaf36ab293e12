/*
 * Converts between the raw bytes of drive records and text or numbers: Windows-1252 strings in
 * both directions, packed BCD to integers, and BCD to readable digits. The append functions build
 * on AppendNibble and go on writing after a bad nibble, so their text keeps its length and the
 * return value reports the fault. FormatIdentificationText joins these pieces into one line and
 * drops the return values, so a bad nibble shows there only as X.
 */
#include "device/records/RecordTexts.h"

#include "common.wx/base/system/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace
{
bool AppendNibble(wxString& text, uint8_t nibble)
{
    if (nibble > 9)
    {
        text += 'X';
        return false;
    }
    text += static_cast<char>('0' + nibble);
    return true;
}
} // namespace

wxString ExtractRecordText(size_t n, const uint8_t* bytes)
{
    uint8_t kept[256];
    size_t count = 0;
    for (size_t i = 0; i < n && bytes[i] != 0 && count < sizeof kept; ++i)
        if (bytes[i] >= 32)
            kept[count++] = bytes[i];
    return DecodeWindows1252(kept, count);
}

void CopyTextToBuffer(const wxString& text, uint8_t* buffer, size_t n)
{
    const std::string bytes = EncodeWindows1252(text);
    const size_t count = std::min(bytes.size(), n);
    std::memcpy(buffer, bytes.data(), count);
    std::memset(buffer + count, 0, n - count);
}

uint32_t DecodeBCDByte(uint8_t byte)
{
    const uint32_t high = byte >> 4;
    const uint32_t low = byte & 0x0F;
    return high > 9 || low > 9 ? kInvalidBCD : high * 10 + low;
}

// A valid result is at most 9999; a bad nibble in either byte makes it 65535 or more, not
// necessarily kInvalidBCD itself.
uint32_t DecodeBCDWord(const uint8_t* twoBytes)
{
    return DecodeBCDByte(twoBytes[0]) * 100 + DecodeBCDByte(twoBytes[1]);
}

bool AppendBCDText(wxString& text, uint8_t byte)
{
    const bool high = AppendNibble(text, byte >> 4);
    const bool low = AppendNibble(text, byte & 0x0F);
    return high && low;
}

bool AppendVersionText(wxString& text, const uint8_t* twoBytes, char separator)
{
    const uint8_t major = twoBytes[0];
    bool valid;
    if (major >= 0xA0 && major <= 0xFE)
    {
        // 0xA3 becomes "a3"; 0xFE becomes "fX" and counts as invalid.
        text += static_cast<char>('a' + ((major >> 4) - 10));
        valid = AppendNibble(text, major & 0x0F);
    }
    else
        valid = AppendBCDText(text, major);
    if (separator != 0)
        text += separator;
    // The append stands left of && so that the minor byte is written even after an invalid major
    // byte.
    return AppendBCDText(text, twoBytes[1]) && valid;
}

wxString FormatDeviceTypeText(const IdentificationRecord& record)
{
    return ExtractRecordText(5, record.Data() + 11) + ExtractRecordText(8, record.Data() + 16);
}

wxString FormatIdentificationText(const IdentificationRecord& record)
{
    wxString text = "SN" + FormatDeviceTypeText(record) + "/3OS";
    AppendVersionText(text, record.Data() + 7, 0);
    text += "-";
    AppendBCDText(text, record.Byte(6));
    text += "/HW";
    AppendBCDText(text, record.Byte(0));
    text += "/SW";
    AppendBCDText(text, record.Byte(2));
    text += ".";
    AppendBCDText(text, record.Byte(3));
    return text;
}
