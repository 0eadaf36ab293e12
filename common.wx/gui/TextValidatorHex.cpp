#include "common.wx/gui/TextValidatorHex.h"

#include "common.wx/base/NumberText.h"
#include "common.wx/base/SyntaxCheckerHex.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorHex, TextValidator);

TextValidatorHex::TextValidatorHex(uint32_t minimum, uint32_t maximum)
    : TextValidator(std::make_unique<SyntaxCheckerHex>()), m_minimum(minimum), m_maximum(maximum)
{
}

int TextValidatorHex::CheckValue(const wxString& text) const
{
    uint32_t value = 0;
    const bool converted = StringToUInt32(text, 16, value);
    return CheckRange(converted, value, m_minimum, m_maximum);
}

void TextValidatorHex::SetRange(uint32_t minimum, uint32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}
} // namespace qzx
