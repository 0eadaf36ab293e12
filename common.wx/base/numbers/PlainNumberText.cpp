/*
 * Writes numbers with std::to_chars, which ignores the locale, into a small narrow buffer and
 * widens the result into a wxString or the caller's buffer. Doubles take this way while the
 * thread's decimal point is "."; otherwise the buffer form returns 0 and the string form falls
 * back to printf.
 */
#include "common.wx/base/numbers/PlainNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <langinfo.h>
#include <system_error>

namespace
{
// Longer than any of the texts: "-1.2345678901234e-308" has 21 characters.
constexpr size_t kTextSize = kPlainNumberTextSize;

wxString Widen(const char* begin, const char* end)
{
    wxChar wide[kTextSize];
    size_t n = 0;
    for (const char* c = begin; c != end; ++c)
        wide[n++] = static_cast<wxChar>(*c);
    return wxString(wide, n);
}

// Writes at most kTextSize - 1 characters plus a terminating zero, so out needs room for
// kTextSize. If the conversion fails, out holds an empty text and the result is 0.
template <typename Number, typename... Options>
size_t PlainInto(wxChar* out, Number value, Options... options)
{
    char text[kTextSize];
    const std::to_chars_result result = std::to_chars(text, text + kTextSize - 1, value, options...);
    const char* end = result.ec == std::errc() ? result.ptr : text;
    size_t n = 0;
    for (const char* c = text; c != end; ++c)
        out[n++] = static_cast<wxChar>(*c);
    out[n] = 0;
    return n;
}

template <typename Number, typename... Options>
wxString Plain(Number value, Options... options)
{
    wxChar wide[kTextSize];
    return wxString(wide, PlainInto(wide, value, options...));
}

bool DecimalPointIsDot()
{
    // nl_langinfo answers for the calling thread's locale (uselocale).
    const char* radix = nl_langinfo(RADIXCHAR);
    return radix[0] == '.' && radix[1] == '\0';
}
} // namespace

wxString FormatInteger(int64_t value)
{
    return Plain(value);
}

wxString FormatUnsigned(uint64_t value)
{
    return Plain(value);
}

wxString FormatPaddedInteger(int64_t value, int width, bool zeros)
{
    char text[kTextSize];
    const char* end = std::to_chars(text, text + kTextSize, value).ptr;
    const size_t length = static_cast<size_t>(end - text);
    // The cap bounds the padding whatever width is asked for; a negative width counts as 0.
    const size_t wanted = std::min<size_t>(static_cast<size_t>(std::max(width, 0)), kTextSize - 8);
    if (length >= wanted)
        return Widen(text, end);
    wxString padded(zeros ? '0' : ' ', wanted - length);
    // Zeros go between sign and digits: -42 at width 5 gives "-0042", with blanks "  -42".
    const size_t sign = value < 0 && zeros ? 1 : 0;
    if (sign)
        padded.insert(0, 1, '-');
    padded.append(Widen(text + sign, end));
    return padded;
}

wxString FormatDouble14g(double value)
{
    wxChar wide[kTextSize];
    if (const size_t length = FormatDouble14g(value, wide))
        return wxString(wide, length);
    return wxString::Format(wxS("%.14g"), value);
}

size_t FormatInteger(int64_t value, wxChar* out)
{
    return PlainInto(out, value);
}

size_t FormatUnsigned(uint64_t value, wxChar* out)
{
    return PlainInto(out, value);
}

size_t FormatDouble14g(double value, wxChar* out)
{
    // to_chars with a precision writes what printf writes in the "C" locale.
    if (!DecimalPointIsDot())
        return 0;
    // A whole number of at most 14 digits is written as its digits, as printf writes it; -0 keeps
    // its sign.
    constexpr double kWholeLimit = 1e14;
    // The range test comes first because casting a NaN or a huge double to int64_t is undefined.
    // 1e14 itself has 15 digits and must come out as "1e+14", so it is excluded.
    if (value > -kWholeLimit && value < kWholeLimit &&
        value == static_cast<double>(static_cast<int64_t>(value)) && !(value == 0 && std::signbit(value)))
        return PlainInto(out, static_cast<int64_t>(value));
    return PlainInto(out, value, std::chars_format::general, 14);
}
