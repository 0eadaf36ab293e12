/*
 * Checks unsigned C-notation integers by pairing the shared prefix test with the unsigned decimal
 * checker.
 */
#include "common.wx/base/numbers/SyntaxCheckerUnsignedInt.h"

#include "common.wx/base/numbers/SyntaxCheckerHex.h"
#include "common.wx/base/numbers/SyntaxCheckerUnsignedDecimal.h"

namespace qzx
{
bool SyntaxCheckerUnsignedInt::AcceptChar(wchar_t c) const
{
    return SyntaxCheckerHex().AcceptChar(c) || c == 'x' || c == 'X';
}

bool SyntaxCheckerUnsignedInt::AcceptText(const wxString& text) const
{
    // Without the prefix only digits pass: "0x1F" is accepted, "1F" and "+5" are not.
    return SyntaxCheckerHex::AcceptCNotation(text, SyntaxCheckerUnsignedDecimal());
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerUnsignedInt::Clone() const
{
    return std::make_unique<SyntaxCheckerUnsignedInt>(*this);
}
} // namespace qzx
