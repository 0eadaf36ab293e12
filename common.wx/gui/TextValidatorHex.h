#pragma once
#include "common.wx/gui/TextValidator.h"

#include <cstdint>

namespace qzx
{
// A hexadecimal number without prefix within a 32-bit range.
// A text that does not convert, or whose value does not fit in 32 bits, is an invalid number.
class TextValidatorHex : public TextValidator
{
public:
    explicit TextValidatorHex(uint32_t minimum = 0, uint32_t maximum = UINT32_MAX);
    TextValidatorHex(const TextValidatorHex& other) = default;

    wxObject* Clone() const override { return new TextValidatorHex(*this); }
    int CheckValue(const wxString& text) const override;

    void SetRange(uint32_t minimum, uint32_t maximum);

private:
    uint32_t m_minimum;
    uint32_t m_maximum;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorHex);
};
} // namespace qzx
