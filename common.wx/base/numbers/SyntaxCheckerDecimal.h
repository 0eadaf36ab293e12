#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

namespace qzx
{
// A signed decimal integer: an optional sign, then digits.
class SyntaxCheckerDecimal : public SyntaxChecker
{
public:
    bool AcceptChar(wchar_t c) const override;
    bool AcceptText(const wxString& text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};
} // namespace qzx
