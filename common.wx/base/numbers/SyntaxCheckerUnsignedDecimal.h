#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

namespace qzx
{
// An unsigned decimal integer: digits only.
class SyntaxCheckerUnsignedDecimal : public SyntaxChecker
{
public:
    bool AcceptChar(wchar_t c) const override;
    bool AcceptText(const wxString& text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};
} // namespace qzx
