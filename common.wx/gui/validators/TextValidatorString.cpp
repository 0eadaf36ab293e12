/*
 * Limits a text by length alone; the null checker handed to the base becomes a plain
 * SyntaxChecker.
 */
#include "common.wx/gui/validators/TextValidatorString.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorString, TextValidator);

TextValidatorString::TextValidatorString(uint32_t maxLength)
    : TextValidator(std::unique_ptr<SyntaxChecker>()), m_maxLength(maxLength)
{
}

// The limit itself is allowed: with 5, "abcde" is valid and "abcdef" is too long.
int TextValidatorString::CheckValue(const wxString& text) const
{
    return text.length() > m_maxLength ? kTooLong : kValid;
}
} // namespace qzx
