#pragma once
#include "common.wx/gui/validators/TextValidator.h"

namespace qzx
{
// A time of day with optional seconds, milliseconds and am/pm suffix; no range.
class TextValidatorTime : public TextValidator
{
public:
    TextValidatorTime();
    TextValidatorTime(const TextValidatorTime& other) = default;

    wxObject* Clone() const override { return new TextValidatorTime(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS(TextValidatorTime);
};
} // namespace qzx
