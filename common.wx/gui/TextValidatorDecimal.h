#pragma once
#include "common.wx/gui/TextValidator.h"

#include <cstdint>

namespace qzx
{
// A signed decimal number within a 32-bit range.
// A text that does not convert, or whose value does not fit in 32 bits, is an invalid number.
class TextValidatorDecimal : public TextValidator
{
public:
    explicit TextValidatorDecimal(int32_t minimum = INT32_MIN, int32_t maximum = INT32_MAX);
    TextValidatorDecimal(const TextValidatorDecimal& other) = default;

    wxObject* Clone() const override { return new TextValidatorDecimal(*this); }
    int CheckValue(const wxString& text) const override;

    void SetRange(int32_t minimum, int32_t maximum);

private:
    int32_t m_minimum;
    int32_t m_maximum;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorDecimal);
};
} // namespace qzx
