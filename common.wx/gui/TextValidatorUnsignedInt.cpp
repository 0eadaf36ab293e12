#include "common.wx/gui/TextValidatorUnsignedInt.h"

#include "common.wx/base/NumberText.h"
#include "common.wx/base/SyntaxCheckerUnsignedInt.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedInt, TextValidator);

TextValidatorUnsignedInt::TextValidatorUnsignedInt(uint32_t minimum, uint32_t maximum)
    : TextValidator(std::make_unique<SyntaxCheckerUnsignedInt>()), m_minimum(minimum), m_maximum(maximum)
{
}

int TextValidatorUnsignedInt::CheckValue(const wxString& text) const
{
    uint32_t value = 0;
    const bool converted = StringToUInt32(text, 0, value);
    return CheckRange(converted, value, m_minimum, m_maximum);
}

void TextValidatorUnsignedInt::SetRange(uint32_t minimum, uint32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}
} // namespace qzx
