/*
 * Checks signed C-notation integers by pairing the shared prefix test with the signed decimal
 * checker.
 */
#include "common.wx/base/numbers/SyntaxCheckerInt.h"

#include "common.wx/base/numbers/SyntaxCheckerDecimal.h"
#include "common.wx/base/numbers/SyntaxCheckerHex.h"

namespace qzx
{
bool SyntaxCheckerInt::AcceptChar(wchar_t c) const
{
    // The hexadecimal test already covers the decimal digits; order is left to AcceptText, so
    // "x1-" can be typed but not accepted.
    return SyntaxCheckerHex().AcceptChar(c) || c == '+' || c == '-' || c == 'x' || c == 'X';
}

bool SyntaxCheckerInt::AcceptText(const wxString& text) const
{
    return SyntaxCheckerHex::AcceptCNotation(text, SyntaxCheckerDecimal());
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerInt::Clone() const
{
    return std::make_unique<SyntaxCheckerInt>(*this);
}
} // namespace qzx
