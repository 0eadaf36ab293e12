#pragma once
#include <wx/string.h>

#include <cstdint>

// Number texts for display and the parsing of number texts. Numbers are printed printf-style with
// the decimal point of the calling thread's locale.

// The default text between a number and its unit.
inline constexpr wxChar kNumberUnitBlank[] = wxT(" ");

// The decimal point of the calling thread's numeric locale.
wxString GetDecimalPoint();

// decimals >= 0: FormatDoubleFixed; negative: FormatDoubleEngineering plus the unit text.
wxString FormatDouble(double value, int decimals, int width, const wxString& groupSeparator,
                      const wxString& unit, const wxString& before = kNumberUnitBlank,
                      const wxString& after = wxEmptyString);
// Fixed decimals; NaN gives an empty text; magnitudes below half the last decimal become 0.
wxString FormatDoubleFixed(double value, int decimals, int width, const wxString& unit,
                           const wxString& before = kNumberUnitBlank, const wxString& after = wxEmptyString);
// About seven significant digits without trailing zeros, digits grouped by the separator, and
// from 1e10 on an exponent that is a multiple of 3: 12345678901 gives "12.346E+009".
wxString FormatDoubleEngineering(double value, int width, const wxString& groupSeparator);
// Empty for NaN, else FormatDouble with automatic decimals and nothing else.
wxString FormatDoubleAuto(double value);
// The printf format for a width and a number of decimals (negative = not given); a width above 2048
// counts as 2048 and decimals above 1074 as 1074.
wxString MakeDoubleFormat(int width, int decimals, wxChar letter = 'f');
// before + unit + after; the unit in square brackets when it begins with a digit.
wxString FormatUnitText(const wxString& before, const wxString& unit, const wxString& after);
// The "Min value = ..." / "Max value = ..." tip of an entry field; -DBL_MAX and DBL_MAX mean no limit.
wxString FormatDoubleLimits(double minimum, double maximum, int decimals, const wxString& unit);
// The same for 32-bit integers; INT32_MIN and INT32_MAX mean no limit.
wxString FormatLongLimits(int32_t minimum, int32_t maximum, const wxString& unit);

wxString FormatUInt64(uint64_t value);
// prefix + upper-case hexadecimal digits, zero-padded to at least digits (-1: as needed; at most
// 2048) + suffix.
wxString FormatHex64(uint64_t value, int digits = -1, const wxString& prefix = wxEmptyString,
                     const wxString& suffix = wxEmptyString);

// 16 when the text begins with "#" or "0x" or ends with "h" (any case), else 10.
int DetectNumberBase(const wxString& text);
// 16 when the number of the text (after blanks and a sign) begins with "0x" or "0X", else 10: a
// leading zero does not make a typed number octal.
int HexPrefixOrDecimalBase(const wxString& text);
// The whole text as a 32-bit unsigned number in the base (0: C prefixes, 16: optional "0x"),
// leading blanks and a sign accepted; a negative number wraps ("-5" gives 4294967291); false on
// anything left over or a magnitude above 0xFFFFFFFF.
bool StringToUInt32(const wxString& text, int base, uint32_t& value);
// The whole text as a 32-bit signed number; false on anything left over or overflow.
bool StringToInt32(const wxString& text, int base, int32_t& value);
// The leading number of a text as strtoul reads it for 32 bits: blanks, a sign, then digits in the
// base (0: "0x" hexadecimal, leading "0" octal, else decimal; 16: an optional "0x"). 0 when there
// is no digit, 4294967295 on overflow; a negative number wraps.
uint32_t ParseLeadingUInt32(const wxString& text, int base);
// The leading decimal number as a 32-bit strtol reads it: blanks, a sign, digits; 0 when there is
// no digit; saturates at the limits.
int32_t ParseLeadingInt32(const wxString& text);
// The text in the base DetectNumberBase finds; on failure the default, and *error is set.
uint32_t ParseULong(const wxString& text, uint32_t defaultValue, bool* error = nullptr);
// ParseULong with default 0; 65536 or more fails (0, *error set).
uint16_t ParseUInt16(const wxString& text, bool* error = nullptr);
// The value when the whole text is a number, else the default.
double ParseDouble(const wxString& text, double defaultValue);
// Empty: quiet NaN; texts with "#": "#INF" infinity, "#SNAN" signalling NaN, else quiet NaN (a
// leading "-" negates); others: the number with "." as decimal point, else in the thread's locale,
// or a quiet NaN with ok false.
double ParseDoubleSpecial(const wxString& text, bool& ok);
double ParseDoubleText(const wxString& text);
float ParseFloatSpecial(const wxString& text, bool& ok);

// The system's message for an error number (errno), without trailing white space; empty for an
// unknown number.
wxString FormatSystemError(int code);

// x to the integer power n by repeated squaring; a negative n gives 1 over the result.
double IntPow(double x, int n);
// 10 to the power n as a 32-bit unsigned number (wrapping).
uint32_t PowerOfTenU(uint32_t n);
uint32_t AbsDifference(uint32_t a, uint32_t b);
