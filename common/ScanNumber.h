#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The number at the start of a text as strtoul scans it.
struct ScannedNumber
{
    bool negative = false;
    uint64_t magnitude = 0; // 0x100000000 stands for every larger magnitude
    size_t digits = 0;
    size_t end = 0; // the position after the last character scanned

    // As strtoul gives it for 32 bits: the largest value for a larger magnitude, a negative number
    // wrapped ("-5" is 4294967291).
    uint32_t ToUInt32() const
    {
        if (magnitude > UINT32_MAX)
            return UINT32_MAX;
        const auto value = static_cast<uint32_t>(magnitude);
        return negative ? 0u - value : value;
    }
    // As a 32-bit strtol gives it: clamped to the range.
    int32_t ToInt32() const
    {
        const auto value = static_cast<int64_t>(magnitude);
        return static_cast<int32_t>(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
    }
};

// 0-9, then a-z and A-Z as 10-35; 99 for anything else.
template <typename Char>
int ScanDigitValue(Char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z')
        return static_cast<int>(c - 'A' + 10);
    return 99;
}

// Scans the first length characters of the text (a zero character ends it as well): blanks (as
// isBlank decides), an optional sign, then digits in the base (0: "0x" hexadecimal, a leading "0"
// octal, else decimal; 16: an optional "0x"). "0x" is a prefix only before a hexadecimal digit.
template <typename Char, typename IsBlank>
ScannedNumber ScanNumber(const Char* text, size_t length, int base, IsBlank isBlank)
{
    ScannedNumber number;
    const auto digitAt = [text, length](size_t k) { return k < length ? ScanDigitValue(text[k]) : 99; };
    size_t i = 0;
    while (i < length && text[i] != 0 && isBlank(text[i]))
        ++i;
    if (i < length && (text[i] == '+' || text[i] == '-'))
    {
        number.negative = text[i] == '-';
        ++i;
    }
    if ((base == 0 || base == 16) && i + 1 < length && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && digitAt(i + 2) < 16)
    {
        base = 16;
        i += 2;
    }
    else if (base == 0)
        base = i < length && text[i] == '0' ? 8 : 10;
    for (int d; (d = digitAt(i)) < base; ++i, ++number.digits)
        number.magnitude =
            std::min<uint64_t>(number.magnitude * unsigned(base) + unsigned(d), 0x100000000ull);
    number.end = i;
    return number;
}
