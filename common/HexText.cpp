/*
 * Rests its digit tests and conversions on HexDigitValue, where 255 marks a non-digit.
 * TrimTrailingSpaces stands apart and follows the C locale through isspace.
 */
#include "common/HexText.h"

#include <cctype>
#include <cstring>

uint8_t HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    return 255;
}

bool IsHexDigit(char c)
{
    return HexDigitValue(c) != 255;
}

uint32_t ParseHexDigits(int n, const char* text)
{
    if (!text)
        return 0;
    uint32_t value = 0;
    // "1F" gives 1, then 1 * 16 + 15 = 31. Beyond eight digits the leading ones are shifted out.
    for (int i = 0; i < n && text[i] != '\0' && IsHexDigit(text[i]); ++i)
        value = value * 16 + HexDigitValue(text[i]);
    return value;
}

uint8_t ParseHexByte(const char* text)
{
    if (!text || !IsHexDigit(text[0]))
        return 0;
    // text[1] is read only after text[0] proved to be a digit, so an empty text is not overrun.
    if (!IsHexDigit(text[1]))
        return HexDigitValue(text[0]);
    return static_cast<uint8_t>(16 * HexDigitValue(text[0]) + HexDigitValue(text[1]));
}

bool IsHexText(const char* text)
{
    if (!text || text[0] == '\0')
        return false;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (!IsHexDigit(*p))
            return false;
    }
    return true;
}

void TrimTrailingSpaces(char* text)
{
    if (!text)
        return;
    size_t end = std::strlen(text);
    // The cast matters: isspace is undefined for negative char values.
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    text[end] = '\0';
}
