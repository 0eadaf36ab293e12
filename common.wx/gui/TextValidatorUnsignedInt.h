#pragma once
#include "common.wx/gui/TextValidator.h"

#include <cstdint>

namespace qzx
{
// An unsigned number in C notation ("0x" hexadecimal, a leading 0 octal) within a 32-bit range.
// A text that does not convert, or whose value does not fit in 32 bits, is an invalid number.
class TextValidatorUnsignedInt : public TextValidator
{
public:
    explicit TextValidatorUnsignedInt(uint32_t minimum = 0, uint32_t maximum = UINT32_MAX);
    TextValidatorUnsignedInt(const TextValidatorUnsignedInt& other) = default;

    wxObject* Clone() const override { return new TextValidatorUnsignedInt(*this); }
    int CheckValue(const wxString& text) const override;

    void SetRange(uint32_t minimum, uint32_t maximum);

private:
    uint32_t m_minimum;
    uint32_t m_maximum;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedInt);
};
} // namespace qzx
