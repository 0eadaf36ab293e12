/*
 * Gives the checker base its accept-everything defaults and the digit tests that derived checkers
 * build on.
 */
#include "common.wx/base/numbers/SyntaxChecker.h"

#include <cwctype>

namespace qzx
{
bool SyntaxChecker::AcceptChar(wchar_t) const
{
    return true;
}

bool SyntaxChecker::AcceptText(const wxString&) const
{
    return true;
}

std::unique_ptr<SyntaxChecker> SyntaxChecker::Clone() const
{
    return std::make_unique<SyntaxChecker>(*this);
}

bool SyntaxChecker::IsDigit(wchar_t c)
{
    return std::iswdigit(static_cast<wint_t>(c)) != 0;
}

bool SyntaxChecker::AllDigits(const wxString& text, size_t from)
{
    // A start at or past the end is refused, so "" fails, and so does "+" checked from 1.
    if (from >= text.length())
        return false;
    for (size_t i = from; i < text.length(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}
} // namespace qzx
