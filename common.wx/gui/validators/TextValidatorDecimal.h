#pragma once
#include "common.wx/base/numbers/SyntaxCheckerDecimal.h"
#include "common.wx/gui/validators/TextValidatorInteger.h"

namespace qzx
{
// A signed decimal number. Range: all 32-bit values unless given.
class TextValidatorDecimal
    : public TextValidatorInteger<TextValidatorDecimal, int32_t, 10, SyntaxCheckerDecimal>
{
public:
    using TextValidatorInteger::TextValidatorInteger;

private:
    wxDECLARE_DYNAMIC_CLASS(TextValidatorDecimal);
};
} // namespace qzx
