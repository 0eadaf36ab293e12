/*
 * Converts firmware versions between the drive's BCD word, decimal text and one number with the
 * major part in the upper 16 bits, so that plain integer comparison orders them. Input that cannot
 * be read gives kInvalidVersion.
 */
#include "device/records/FirmwareVersion.h"

namespace
{
// A run of decimal digits, or false; values above 0xFFFFF stop growing (they are invalid anyway).
bool ParseDecimal(const wxString& text, uint32_t& value)
{
    if (text.empty())
        return false;
    value = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return false;
        // The value freezes above what MakeVersion accepts, so a long run of digits cannot wrap
        // round to a valid number.
        if (value <= 0xFFFFF)
            value = value * 10 + static_cast<uint32_t>(c.GetValue() - '0');
    }
    return true;
}
} // namespace

uint32_t VersionFromBCDWord(uint16_t word)
{
    uint32_t high = word >> 8;
    const uint32_t low = word & 0xFF;
    // 0xA370 thus reads as 3.70. 0xFF is left out and fails the digit test below.
    if (high >= 0x9A && high <= 0xFE)
        high &= 0x0F;
    if ((high >> 4) > 9 || (high & 0x0F) > 9 || (low >> 4) > 9 || (low & 0x0F) > 9)
        return kInvalidVersion;
    return MakeVersion((high >> 4) * 10 + (high & 0x0F), (low >> 4) * 10 + (low & 0x0F));
}

uint32_t MakeVersion(uint32_t major, uint32_t minor)
{
    return major <= 0xFFFF && minor <= 0xFFFF ? major << 16 | minor : kInvalidVersion;
}

uint32_t ParseVersionText(const wxString& text)
{
    const int dot = text.Find('.');
    const wxString majorText = dot == wxNOT_FOUND ? text : text.Left(dot);
    const wxString minorText = dot == wxNOT_FOUND ? wxString() : text.Mid(dot + 1);
    uint32_t major = 0;
    uint32_t minor = 0;
    if (!ParseDecimal(majorText, major))
        return kInvalidVersion;
    // "3" and "3." both keep minor 0. Leading zeros do not count, so "3.5" equals "3.05".
    if (!minorText.empty() && !ParseDecimal(minorText, minor))
        return kInvalidVersion;
    return MakeVersion(major, minor);
}

wxString FormatVersionText(uint32_t version)
{
    return wxString::Format(wxS("%02u.%02u"), static_cast<unsigned>(version >> 16),
                            static_cast<unsigned>(version & 0xFFFFu));
}

uint16_t GetVersionWord(const VersionRecord& record)
{
    return record.GetWord(0);
}

uint32_t VersionOfRecord(const VersionRecord& record)
{
    return VersionFromBCDWord(GetVersionWord(record));
}
