#include "common.wx/gui/TextValidatorInt.h"

#include "common.wx/base/NumberText.h"
#include "common.wx/base/SyntaxCheckerInt.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorInt, TextValidator);

TextValidatorInt::TextValidatorInt(int32_t minimum, int32_t maximum)
    : TextValidator(std::make_unique<SyntaxCheckerInt>()), m_minimum(minimum), m_maximum(maximum)
{
}

int TextValidatorInt::CheckValue(const wxString& text) const
{
    int32_t value = 0;
    const bool converted = StringToInt32(text, 0, value);
    return CheckRange(converted, value, m_minimum, m_maximum);
}

void TextValidatorInt::SetRange(int32_t minimum, int32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}
} // namespace qzx
