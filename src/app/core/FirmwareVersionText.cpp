/*
 * Converts a five-character version text to a number with the major part in the upper 16 bits.
 */
#include "app/core/FirmwareVersionText.h"

namespace
{
constexpr uint32_t kInvalidVersion = 0xFFFFFFFFu;
constexpr uint32_t kMajorUnit = 65536;

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

uint32_t DigitValue(wxUniChar c)
{
    return static_cast<uint32_t>(c.GetValue() - '0');
}
} // namespace

uint32_t ParseFirmwareVersionText(const wxString& text, uint32_t current)
{
    if (text.length() != 5)
        return current;
    uint32_t version = 0;
    // A leading space counts as no tens, so " 3.86" equals "03.86".
    if (IsDigit(text[0]))
        version += DigitValue(text[0]) * 10 * kMajorUnit;
    if (!IsDigit(text[1]) || !IsDigit(text[3]) || !IsDigit(text[4]))
        return kInvalidVersion;
    // "03.86" gives 3 * 65536 + 8 * 10 + 6 = 196694, or 0x30056.
    return version + DigitValue(text[1]) * kMajorUnit + DigitValue(text[3]) * 10 + DigitValue(text[4]);
}
