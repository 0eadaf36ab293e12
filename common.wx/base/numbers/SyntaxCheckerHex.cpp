/*
 * Checks bare hexadecimal digits and supplies the prefix test that the C-notation checkers share.
 */
#include "common.wx/base/numbers/SyntaxCheckerHex.h"

namespace qzx
{
bool SyntaxCheckerHex::AcceptChar(wchar_t c) const
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool SyntaxCheckerHex::AcceptText(const wxString& text) const
{
    if (text.empty())
        return false;
    for (const wxUniChar c : text)
        if (!AcceptChar(static_cast<wchar_t>(c.GetValue())))
            return false;
    return true;
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerHex::Clone() const
{
    return std::make_unique<SyntaxCheckerHex>(*this);
}

bool SyntaxCheckerHex::AcceptCNotation(const wxString& text, const SyntaxChecker& decimal)
{
    // A bare "0x" is too short for this branch and goes to the decimal checker, as does "-0x1F",
    // whose sign hides the prefix.
    if (text.length() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return SyntaxCheckerHex().AcceptText(text.Mid(2));
    return decimal.AcceptText(text);
}
} // namespace qzx
