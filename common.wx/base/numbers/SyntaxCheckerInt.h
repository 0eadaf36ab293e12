#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

namespace qzx
{
// A signed integer in C notation: "0x" followed by hexadecimal digits, or a decimal number
// with an optional sign (a leading 0 is read as octal by the validator).
class SyntaxCheckerInt : public SyntaxChecker
{
public:
    bool AcceptChar(wchar_t c) const override;
    bool AcceptText(const wxString& text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};
} // namespace qzx
