#include "common.wx/gui/TextValidatorUnsignedDecimal.h"

#include "common.wx/base/NumberText.h"
#include "common.wx/base/SyntaxCheckerUnsignedDecimal.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedDecimal, TextValidator);

TextValidatorUnsignedDecimal::TextValidatorUnsignedDecimal(uint32_t minimum, uint32_t maximum)
    : TextValidator(std::make_unique<SyntaxCheckerUnsignedDecimal>()), m_minimum(minimum), m_maximum(maximum)
{
}

int TextValidatorUnsignedDecimal::CheckValue(const wxString& text) const
{
    uint32_t value = 0;
    const bool converted = StringToUInt32(text, 10, value);
    return CheckRange(converted, value, m_minimum, m_maximum);
}

void TextValidatorUnsignedDecimal::SetRange(uint32_t minimum, uint32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}
} // namespace qzx
