/*
 * Checks signed decimals; a typed sign passes at any position, and only the whole-text check ties
 * it to the front.
 */
#include "common.wx/base/numbers/SyntaxCheckerDecimal.h"

namespace qzx
{
bool SyntaxCheckerDecimal::AcceptChar(wchar_t c) const
{
    return IsDigit(c) || c == '+' || c == '-';
}

bool SyntaxCheckerDecimal::AcceptText(const wxString& text) const
{
    const bool sign = !text.empty() && (text[0] == '+' || text[0] == '-');
    // A lone "-" leaves no digits from index 1 and is refused.
    return AllDigits(text, sign ? 1 : 0);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerDecimal::Clone() const
{
    return std::make_unique<SyntaxCheckerDecimal>(*this);
}
} // namespace qzx
