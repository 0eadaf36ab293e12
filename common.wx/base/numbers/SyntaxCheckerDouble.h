#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

namespace qzx
{
// A floating-point number: digits, an optional sign, "." or "," as the decimal separator
// and an optional exponent.
class SyntaxCheckerDouble : public SyntaxChecker
{
public:
    bool AcceptChar(wchar_t c) const override;
    bool AcceptText(const wxString& text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};
} // namespace qzx
