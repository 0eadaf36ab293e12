#pragma once
#include "common.wx/gui/TextValidator.h"

#include <cstdint>

namespace qzx
{
// A signed number in C notation ("0x" hexadecimal, a leading 0 octal) within a 32-bit range.
// A text that does not convert, or whose value does not fit in 32 bits, is an invalid number.
class TextValidatorInt : public TextValidator
{
public:
    explicit TextValidatorInt(int32_t minimum = INT32_MIN, int32_t maximum = INT32_MAX);
    TextValidatorInt(const TextValidatorInt& other) = default;

    wxObject* Clone() const override { return new TextValidatorInt(*this); }
    int CheckValue(const wxString& text) const override;

    void SetRange(int32_t minimum, int32_t maximum);

private:
    int32_t m_minimum;
    int32_t m_maximum;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorInt);
};
} // namespace qzx
