/*
 * Checks unsigned decimals by digits alone, so a sign is refused both while typing and in the
 * whole text.
 */
#include "common.wx/base/numbers/SyntaxCheckerUnsignedDecimal.h"

namespace qzx
{
bool SyntaxCheckerUnsignedDecimal::AcceptChar(wchar_t c) const
{
    return IsDigit(c);
}

bool SyntaxCheckerUnsignedDecimal::AcceptText(const wxString& text) const
{
    return AllDigits(text);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerUnsignedDecimal::Clone() const
{
    return std::make_unique<SyntaxCheckerUnsignedDecimal>(*this);
}
} // namespace qzx
