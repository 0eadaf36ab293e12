/*
 * Turns numbers into display text and text back into numbers. FormatDouble chooses between fixed
 * decimals and an engineering form; both build a printf format with capped width and decimals, and
 * the engineering form then trims zeros and groups digits around the locale's decimal point.
 * Integer parsing shares one scanner, with strict functions that reject leftovers and lenient ones
 * that read the leading number. ParseSpecial serves double and float alike: it tries a fast
 * plain-decimal reader before the wxWidgets conversions and builds NaN and infinity from bit
 * patterns.
 */
#include "common.wx/base/numbers/NumberText.h"

#include "common.wx/base/texts/LabelText.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common/ScanNumber.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <limits>
#include <langinfo.h>
#include <string.h>
#include <wx/strconv.h>
#include <wx/wxcrt.h>

namespace
{
// Widths and decimals come from property maps that files fill; printf would pad or extend a text to
// whatever they say, up to gigabytes. No double has more than 1074 decimals that can be other than
// zero, and no display field is wider than this.
constexpr int kMaxPrintfWidth = 2048;
constexpr int kMaxPrintfDecimals = 1074;

bool IsAsciiDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The printf text of a value that has no magnitude to scale (infinities and NaN).
wxString FormatNonFinite(double value, int width)
{
    return wxString::Format(MakeDoubleFormat(width, 0), value);
}

// "1.500" becomes "1.5" and "2.000" becomes "2", the point going with its last decimal. A text
// without a point is left alone, or "1200" would lose its zeros.
void TrimTrailingZeros(wxString& text, const wxString& point)
{
    if (text.find(point) == wxString::npos)
        return;
    size_t last = text.length();
    while (last > 0 && text[last - 1] == '0')
        --last;
    if (last >= point.length() && text.compare(last - point.length(), point.length(), point) == 0)
        text.erase(last - point.length());
    else
        text.erase(last);
}

void InsertGroupSeparators(wxString& text, const wxString& point, const wxString& separator)
{
    const size_t pointPos = text.find(point);
    size_t n = pointPos == wxString::npos ? text.length() : pointPos;
    size_t inserted = 0;
    // Works from the right, so an insertion does not move the digits still to be grouped:
    // "1234567" becomes "1234 567", then "1 234 567".
    while (n > 3)
    {
        n -= 3;
        // A sign or a padding blank before the group ends the loop, so "-123" does not become "-
        // 123".
        if (!IsAsciiDigit(text[n - 1]))
            break;
        text.insert(n, separator);
        inserted += separator.length();
    }
    if (pointPos == wxString::npos)
        return;
    // Groups the decimals by three, stepping over each separator put in: a separator of a file's
    // display settings may be longer than one character, or hold the decimal point itself.
    const size_t step = 3 + separator.length();
    // The point has moved right by the separators inserted before it. "0.1234567" gets a blank at
    // 5 and then at 9, giving "0.123 456 7"; the length test keeps a separator from ending the
    // text.
    for (size_t p = pointPos + inserted + point.length() + 3; p < text.length(); p += step)
        text.insert(p, separator);
}

ScannedNumber ScanNumberText(const wxString& text, int base)
{
    return ScanNumber(text.wc_str(), text.length(), base, [](wxChar c) { return wxIsspace(c) != 0; });
}

// The whole text as a sign and a magnitude of at most limit; false on anything left over, no
// digit or a larger magnitude.
bool ParseMagnitude(const wxString& text, int base, bool& negative, uint64_t& magnitude, uint64_t limit)
{
    const ScannedNumber number = ScanNumberText(text, base);
    if (number.digits == 0 || number.end != text.length() || number.magnitude > limit)
        return false;
    negative = number.negative;
    magnitude = number.magnitude;
    return true;
}

// In both formats infinity has a zero mantissa, a quiet NaN has the top mantissa bit set, and a
// signalling NaN has that bit clear but another one set, since a zero mantissa would make it an
// infinity.
constexpr uint64_t kDoubleQuietNaN = 0x7FF8000000000000ULL;
constexpr uint64_t kDoubleSignallingNaN = 0x7FF0000000000001ULL;
constexpr uint64_t kDoubleInfinity = 0x7FF0000000000000ULL;
constexpr uint64_t kDoubleSign = 0x8000000000000000ULL;
constexpr uint32_t kFloatQuietNaN = 0x7FC00000U;
constexpr uint32_t kFloatSignallingNaN = 0x7F800001U;
constexpr uint32_t kFloatInfinity = 0x7F800000U;
constexpr uint32_t kFloatSign = 0x80000000U;

// A plain decimal number ("-12.5", "0.001", "3E-7"), read as strtod reads it in the "C" locale;
// false for every other text (blanks, a "+", hexadecimal, names) and for results that strtod
// reports as out of range, which the general path reads.
bool ParsePlainDecimal(const wxString& text, double& value)
{
    constexpr size_t kLongest = 40;
    const size_t n = text.length();
    if (n == 0 || n > kLongest)
        return false;
    const wxChar* s = text.wc_str();
    // Filled at the same indexes as the text, so once i reaches n the first n characters are
    // complete. The length check above keeps the copy within the array.
    char ascii[kLongest];
    size_t i = 0;
    bool nonZero = false;
    // Copies a run of digits; the count of them.
    const auto digits = [&](bool mantissa)
    {
        const size_t from = i;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
        {
            ascii[i] = static_cast<char>(s[i]);
            nonZero = nonZero || (mantissa && s[i] != '0');
        }
        return i - from;
    };
    const auto sign = [&](bool plus)
    {
        if (i < n && (s[i] == '-' || (plus && s[i] == '+')))
        {
            ascii[i] = static_cast<char>(s[i]);
            ++i;
        }
    };
    // A leading "+" is left to the general path because from_chars does not accept one; in the
    // exponent it does, so the later call allows it.
    sign(false);
    size_t mantissa = digits(true);
    if (i < n && s[i] == '.')
    {
        ascii[i++] = '.';
        mantissa += digits(true);
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (mantissa == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E'))
    {
        ascii[i++] = 'e';
        sign(true);
        if (digits(false) == 0)
            return false;
    }
    if (i != n)
        return false;
    double result = 0;
    const std::from_chars_result parsed = std::from_chars(ascii, ascii + n, result);
    if (parsed.ec != std::errc() || parsed.ptr != ascii + n)
        return false;
    // strtod reports an underflow as out of range.
    if (!std::isnormal(result) && (result != 0 || nonZero))
        return false;
    value = result;
    return true;
}

// Empty: quiet NaN; with "#": the special value it names; else the number, or a quiet NaN with
// ok false. Real is double or float, Bits its bit pattern.
template <typename Real, typename Bits>
Real ParseSpecial(const wxString& text, bool& ok, Bits quietNaN, Bits signallingNaN, Bits infinity, Bits sign)
{
    ok = true;
    if (text.empty())
        return std::bit_cast<Real>(quietNaN);
    if (text.find(wxUniChar('#')) == wxString::npos)
    {
        double value = 0;
        // Numbers of files have "." whatever the user's locale; the user's own form is read as well.
        // A finite number beyond the type's range overflows like strtod and strtof.
        ok = (ParsePlainDecimal(text, value) || text.ToCDouble(&value) || text.ToDouble(&value)) &&
             !(std::isfinite(value) &&
               std::fabs(value) > static_cast<double>(std::numeric_limits<Real>::max()));
        return ok ? static_cast<Real>(value) : std::bit_cast<Real>(quietNaN);
    }
    const wxString upper = text.Upper();
    Bits bits = quietNaN;
    // "-1.#INF" takes the infinity pattern and then the sign bit. A "#" text with neither name,
    // such as "1.#QNAN", keeps the quiet NaN.
    if (upper.Contains("#INF"))
        bits = infinity;
    else if (upper.Contains("#SNAN"))
        bits = signallingNaN;
    if (upper.StartsWith("-"))
        bits |= sign;
    // Copying the bits avoids a conversion between floating-point types, which could turn a
    // signalling NaN into a quiet one.
    return std::bit_cast<Real>(bits);
}
} // namespace

wxString GetDecimalPoint()
{
    // nl_langinfo answers for the calling thread's locale (uselocale).
    const char* radix = nl_langinfo(RADIXCHAR);
    // A single ASCII byte needs no conversion. Longer or non-ASCII points are decoded with the C
    // library's character set, and "." stands in if that yields nothing.
    if (radix[0] != '\0' && radix[1] == '\0' && static_cast<unsigned char>(radix[0]) < 0x80)
        return wxString(wxUniChar(radix[0]));
    const wxString point(radix, wxConvLibc);
    return point.empty() ? wxString(".") : point;
}

wxString MakeDoubleFormat(int width, int decimals, wxChar letter)
{
    width = std::min(width, kMaxPrintfWidth);
    decimals = std::min(decimals, kMaxPrintfDecimals);
    // With neither value given, printf uses its default of six decimals. A width alone gives
    // "%8.f", where the bare "." means zero decimals.
    if (width < 0 && decimals < 0)
        return wxString::Format("%%%c", letter);
    if (decimals < 0)
        return wxString::Format("%%%d.%c", width, letter);
    if (width < 0)
        return wxString::Format("%%.%d%c", decimals, letter);
    return wxString::Format("%%%d.%d%c", width, decimals, letter);
}

wxString FormatUnitText(const wxString& before, const wxString& unit, const wxString& after)
{
    // The brackets keep the unit's digits apart from the number: 5 with the unit "1/min" reads "5
    // [1/min]".
    if (!unit.empty() && IsAsciiDigit(unit[0]))
        return before + "[" + unit + "]" + after;
    return before + unit + after;
}

wxString FormatDoubleEngineering(double value, int width, const wxString& groupSeparator)
{
    // Zero and non-finite values leave early because their logarithm is not finite and could not
    // be converted to an int exponent.
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return FormatNonFinite(value, width);

    double x = value;
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    int c = 0;
    if (e >= 10)
    {
        // Rounds the exponent down to a multiple of 3: 12345678901 has e 10 and c 9, so x becomes
        // 12.345678901.
        c = (e / 3) * 3;
        x /= std::pow(10.0, c);
    }
    // Larger numbers get fewer decimals: 1234.5678 gets 3 and prints as "1234.568". Small numbers
    // get more instead of an exponent, so 0.00012345 is printed with 10 decimals before trimming.
    int d = static_cast<int>(std::floor(7 - std::log10(std::fabs(x))));
    if (d < 0)
        d = 0;
    // A scaled value above 10 is cut to three decimals, so 12.345678901 prints as "12.346"; one
    // between 1 and 10 keeps six.
    if (c != 0 && d < 6)
        d = 3;

    wxString text = wxString::Format(MakeDoubleFormat(width, d), x);
    const wxString point = GetDecimalPoint();
    // Trimming comes before grouping, so that separators are not placed among zeros about to be
    // dropped. The exponent is added last, or its own zeros could be trimmed.
    TrimTrailingZeros(text, point);
    if (!groupSeparator.empty())
        InsertGroupSeparators(text, point, groupSeparator);
    if (c != 0)
        text += wxString::Format("%sE%+04d", groupSeparator, c);
    return text;
}

wxString FormatDoubleFixed(double value, int decimals, int width, const wxString& unit,
                           const wxString& before, const wxString& after)
{
    if (std::isnan(value))
        return wxEmptyString;
    // With 2 decimals, magnitudes below 0.001 become plain 0, so -0.0004 prints as "0.00" and not
    // "-0.00".
    if (decimals >= 0 && std::fabs(value) < std::pow(10.0, -(decimals + 1.0)))
        value = 0;
    wxString text = wxString::Format(MakeDoubleFormat(width, decimals), value);
    if (!unit.empty())
        text += FormatUnitText(before, unit, after);
    return text;
}

wxString FormatDouble(double value, int decimals, int width, const wxString& groupSeparator,
                      const wxString& unit, const wxString& before, const wxString& after)
{
    // The group separator has no effect here; it is used for automatic decimals.
    if (decimals >= 0)
        return FormatDoubleFixed(value, decimals, width, unit, before, after);
    wxString text = FormatDoubleEngineering(value, width, groupSeparator);
    if (!unit.empty())
        text += FormatUnitText(before, unit, after);
    return text;
}

wxString FormatDoubleAuto(double value)
{
    if (std::isnan(value))
        return wxEmptyString;
    return FormatDouble(value, -1, -1, wxEmptyString, wxEmptyString);
}

wxString FormatDoubleLimits(double minimum, double maximum, int decimals, const wxString& unit)
{
    wxString text;
    // Minus infinity and NaN fail this comparison too and so count as no limit. The unit is
    // appended as given, without a blank or brackets.
    if (minimum > -DBL_MAX)
        text = qzx::StandardTexts::EditMinimum.Format1(
            FormatDouble(minimum, decimals, -1, " ", wxEmptyString) + unit);
    if (maximum < DBL_MAX)
    {
        AppendIfNotEmpty(text, "\n");
        text += qzx::StandardTexts::EditMaximum.Format1(
            FormatDouble(maximum, decimals, -1, " ", wxEmptyString) + unit);
    }
    return text;
}

wxString FormatLongLimits(int32_t minimum, int32_t maximum, const wxString& unit)
{
    wxString text;
    if (minimum != INT32_MIN)
        text = qzx::StandardTexts::EditMinimum.Format1(wxString::Format("%d", minimum) + unit);
    if (maximum != INT32_MAX)
    {
        AppendIfNotEmpty(text, "\n");
        text += qzx::StandardTexts::EditMaximum.Format1(wxString::Format("%d", maximum) + unit);
    }
    return text;
}

wxString FormatUInt64(uint64_t value)
{
    return wxString::Format("%" PRIu64, value);
}

wxString FormatHex64(uint64_t value, int digits, const wxString& prefix, const wxString& suffix)
{
    if (digits < 0)
        return prefix + wxString::Format("%" PRIX64, value) + suffix;
    // The precision sets the minimum number of digits. With digits 0 the value 0 prints no digit
    // at all, leaving prefix and suffix.
    return prefix + wxString::Format("%.*" PRIX64, std::min(digits, kMaxPrintfWidth), value) + suffix;
}

int DetectNumberBase(const wxString& text)
{
    const wxString upper = text.Upper();
    if (upper.StartsWith("#") || upper.StartsWith("0X") || upper.EndsWith("H"))
        return 16;
    return 10;
}

int HexPrefixOrDecimalBase(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && wxIsspace(text[i]))
        ++i;
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // " -0x1F" gives 16 and "010" gives 10.
    return i + 1 < text.length() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') ? 16 : 10;
}

bool StringToUInt32(const wxString& text, int base, uint32_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ParseMagnitude(text, base, negative, magnitude, UINT32_MAX))
        return false;
    // The negation wraps in 64 bits and the cast keeps the low 32, which equals wrapping in 32
    // bits.
    value = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

bool StringToInt32(const wxString& text, int base, int32_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    // The limit is one above INT32_MAX so that "-2147483648" gets through; the next check refuses
    // the same magnitude without a minus. The negation runs in 64 bits because that magnitude does
    // not fit an int32_t.
    if (!ParseMagnitude(text, base, negative, magnitude, uint64_t(INT32_MAX) + 1))
        return false;
    if (!negative && magnitude > uint64_t(INT32_MAX))
        return false;
    value =
        static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
    return true;
}

uint32_t ParseLeadingUInt32(const wxString& text, int base)
{
    return ScanNumberText(text, base).ToUInt32();
}

int32_t ParseLeadingInt32(const wxString& text)
{
    return ScanNumberText(text, 10).ToInt32();
}

uint32_t ParseULong(const wxString& text, uint32_t defaultValue, bool* error)
{
    uint32_t value = 0;
    if (StringToUInt32(text, DetectNumberBase(text), value))
        return value;
    // The flag is set on failure but not cleared on success, so one flag can collect errors over
    // several calls; the caller initialises it.
    if (error)
        *error = true;
    return defaultValue;
}

uint16_t ParseUInt16(const wxString& text, bool* error)
{
    // A local flag is needed because error may be null or still be true from an earlier call. "-1"
    // fails as well, since it wraps to 4294967295.
    bool failed = false;
    const uint32_t value = ParseULong(text, 0, &failed);
    if (failed || value >= 65536)
    {
        if (error)
            *error = true;
        return 0;
    }
    return static_cast<uint16_t>(value);
}

double ParseDouble(const wxString& text, double defaultValue)
{
    double value = 0;
    // Reads in the current locale alone, without the "." reading or the "#" names of
    // ParseDoubleSpecial.
    return text.ToDouble(&value) ? value : defaultValue;
}

double ParseDoubleSpecial(const wxString& text, bool& ok)
{
    return ParseSpecial<double>(text, ok, kDoubleQuietNaN, kDoubleSignallingNaN, kDoubleInfinity,
                                kDoubleSign);
}

double ParseDoubleText(const wxString& text)
{
    bool ok = true;
    // The success flag is dropped, so an unreadable text and an empty one both give a quiet NaN.
    return ParseDoubleSpecial(text, ok);
}

float ParseFloatSpecial(const wxString& text, bool& ok)
{
    return ParseSpecial<float>(text, ok, kFloatQuietNaN, kFloatSignallingNaN, kFloatInfinity, kFloatSign);
}

wxString FormatSystemError(int code)
{
    if (!strerrorname_np(code))
        return wxEmptyString;
    char buffer[256];
    // This form of strerror_r may return a fixed text and leave the buffer untouched, so the
    // returned pointer must be used, not the buffer.
    const char* message = strerror_r(code, buffer, sizeof buffer);
    wxString text(message, wxConvLibc);
    text.Trim(true);
    return text;
}

double IntPow(double x, int n)
{
    // Negating in 64 unsigned bits also handles the smallest int, whose magnitude does not fit an
    // int.
    uint64_t e = n < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(n)) : static_cast<uint64_t>(n);
    double result = 1.0;
    double base = x;
    while (e != 0)
    {
        // Each set bit of the exponent multiplies in the current square: for n 5 (binary 101) the
        // result takes x and then x^4. With n 0 it stays 1.
        if (e & 1)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}

uint32_t PowerOfTenU(uint32_t n)
{
    uint32_t result = 1;
    // The result is exact up to n 9; n 10 already wraps to 1410065408.
    for (uint32_t i = 0; i < n; ++i)
        result *= 10;
    return result;
}

uint32_t AbsDifference(uint32_t a, uint32_t b)
{
    // Subtracts the smaller from the larger, because the unsigned difference would wrap the other
    // way round.
    return a > b ? a - b : b - a;
}
