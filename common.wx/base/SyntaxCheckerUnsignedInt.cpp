/*
 * Checks the typing of an unsigned integer in decimal or C-style hexadecimal. AcceptChar sees one
 * character without its place, so it lets an x through anywhere; AcceptText judges the whole text.
 */
#include "common.wx/base/SyntaxCheckerUnsignedInt.h"

#include "common.wx/base/SyntaxCheckerHex.h"
#include "common.wx/base/SyntaxCheckerUnsignedDecimal.h"

namespace qzx
{
bool SyntaxCheckerUnsignedInt::AcceptChar(wchar_t c) const
{
    return SyntaxCheckerHex().AcceptChar(c) || c == 'x' || c == 'X';
}

bool SyntaxCheckerUnsignedInt::AcceptText(const wxString& text) const
{
    return SyntaxCheckerHex::AcceptCNotation(text, SyntaxCheckerUnsignedDecimal());
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerUnsignedInt::Clone() const
{
    return std::make_unique<SyntaxCheckerUnsignedInt>(*this);
}
} // namespace qzx
