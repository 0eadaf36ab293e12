#pragma once
#include "common.wx/gui/TextValidator.h"

#include <cstdint>

namespace qzx
{
// An unsigned decimal number within a 32-bit range.
// A text that does not convert, or whose value does not fit in 32 bits, is an invalid number.
class TextValidatorUnsignedDecimal : public TextValidator
{
public:
    explicit TextValidatorUnsignedDecimal(uint32_t minimum = 0, uint32_t maximum = UINT32_MAX);
    TextValidatorUnsignedDecimal(const TextValidatorUnsignedDecimal& other) = default;

    wxObject* Clone() const override { return new TextValidatorUnsignedDecimal(*this); }
    int CheckValue(const wxString& text) const override;

    void SetRange(uint32_t minimum, uint32_t maximum);

private:
    uint32_t m_minimum;
    uint32_t m_maximum;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedDecimal);
};
} // namespace qzx
