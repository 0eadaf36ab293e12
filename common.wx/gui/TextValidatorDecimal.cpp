#include "common.wx/gui/TextValidatorDecimal.h"

#include "common.wx/base/NumberText.h"
#include "common.wx/base/SyntaxCheckerDecimal.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDecimal, TextValidator);

TextValidatorDecimal::TextValidatorDecimal(int32_t minimum, int32_t maximum)
    : TextValidator(std::make_unique<SyntaxCheckerDecimal>()), m_minimum(minimum), m_maximum(maximum)
{
}

int TextValidatorDecimal::CheckValue(const wxString& text) const
{
    int32_t value = 0;
    const bool converted = StringToInt32(text, 10, value);
    return CheckRange(converted, value, m_minimum, m_maximum);
}

void TextValidatorDecimal::SetRange(int32_t minimum, int32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}
} // namespace qzx
