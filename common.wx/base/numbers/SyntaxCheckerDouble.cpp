/*
 * Checks floating-point text with one left-to-right scan that must end exactly at the end of the
 * text.
 */
#include "common.wx/base/numbers/SyntaxCheckerDouble.h"

namespace qzx
{
bool SyntaxCheckerDouble::AcceptChar(wchar_t c) const
{
    return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == ',' || c == 'e' || c == 'E';
}

// [sign] digits [("." | ",") digits] [("e" | "E") [sign] digits], with digits before or after
// the separator.
bool SyntaxCheckerDouble::AcceptText(const wxString& text) const
{
    const size_t len = text.length();
    size_t i = 0;
    if (len == 0)
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    if (i == len)
        return false;

    // Moves the shared index i past a run of digits and tells whether there was at least one.
    const auto skipDigits = [&]
    {
        const size_t start = i;
        while (i < len && IsDigit(text[i]))
            ++i;
        return i > start;
    };
    const bool integerDigits = skipDigits();
    // The text is not empty after the sign, so reaching the end here means digits were read.
    if (i == len)
        return true;
    bool fractionDigits = false;
    if (text[i] == '.' || text[i] == ',')
    {
        ++i;
        // "5." passes through its integer digits, while "." alone fails.
        if (i == len)
            return integerDigits;
        fractionDigits = skipDigits();
        if (i == len)
            return integerDigits || fractionDigits;
    }
    // Refuses an exponent without a mantissa, such as "e5" or ".e5"; "1.e5" goes on.
    if (!integerDigits && !fractionDigits)
        return false;

    if (text[i] != 'e' && text[i] != 'E')
        return false;
    ++i;
    if (i < len && (text[i] == '+' || text[i] == '-'))
        ++i;
    return skipDigits() && i == len;
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerDouble::Clone() const
{
    return std::make_unique<SyntaxCheckerDouble>(*this);
}
} // namespace qzx
