#pragma once
#include "common.wx/base/numbers/SyntaxCheckerUnsignedDecimal.h"
#include "common.wx/gui/validators/TextValidatorInteger.h"

namespace qzx
{
// An unsigned decimal number. Range: all 32-bit values unless given.
class TextValidatorUnsignedDecimal
    : public TextValidatorInteger<TextValidatorUnsignedDecimal, uint32_t, 10, SyntaxCheckerUnsignedDecimal>
{
public:
    using TextValidatorInteger::TextValidatorInteger;

private:
    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedDecimal);
};
} // namespace qzx
