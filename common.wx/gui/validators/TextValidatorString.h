#pragma once
#include "common.wx/gui/validators/TextValidator.h"

#include <cstdint>

namespace qzx
{
// Any text up to a maximum length.
class TextValidatorString : public TextValidator
{
public:
    explicit TextValidatorString(uint32_t maxLength = 2147483647);
    TextValidatorString(const TextValidatorString& other) = default;

    wxObject* Clone() const override { return new TextValidatorString(*this); }
    // kTooLong when the text is longer than the maximum length.
    int CheckValue(const wxString& text) const override;

    void SetMaxLength(uint32_t length) { m_maxLength = length; }

private:
    uint32_t m_maxLength;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorString);
};
} // namespace qzx
