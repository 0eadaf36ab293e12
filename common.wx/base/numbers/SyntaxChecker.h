#pragma once
#include <wx/string.h>

#include <memory>

namespace qzx
{
// Decides whether a typed character may enter a text field and whether a whole text is well
// formed. This base accepts every character and every text.
class SyntaxChecker
{
public:
    virtual ~SyntaxChecker() = default;

    virtual bool AcceptChar(wchar_t c) const;
    virtual bool AcceptText(const wxString& text) const;
    // A new checker of the same class and settings.
    virtual std::unique_ptr<SyntaxChecker> Clone() const;

    // A decimal digit by the C library's wide-character test.
    static bool IsDigit(wchar_t c);
    // At least one character and every character a digit.
    static bool AllDigits(const wxString& text, size_t from = 0);
};
} // namespace qzx
