#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

namespace qzx
{
// Hexadecimal digits without prefix.
class SyntaxCheckerHex : public SyntaxChecker
{
public:
    bool AcceptChar(wchar_t c) const override;
    bool AcceptText(const wxString& text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;

    // A text of three or more characters beginning with "0x" or "0X" must be hexadecimal after the
    // prefix; any other text is judged by the decimal checker.
    static bool AcceptCNotation(const wxString& text, const SyntaxChecker& decimal);
};
} // namespace qzx
