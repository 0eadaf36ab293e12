#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

namespace qzx
{
// An unsigned integer in C notation: "0x" followed by hexadecimal digits, or decimal digits.
class SyntaxCheckerUnsignedInt : public SyntaxChecker
{
public:
    bool AcceptChar(wchar_t c) const override;
    bool AcceptText(const wxString& text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};
} // namespace qzx
