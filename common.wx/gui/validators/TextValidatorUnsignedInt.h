#pragma once
#include "common.wx/base/numbers/SyntaxCheckerUnsignedInt.h"
#include "common.wx/gui/validators/TextValidatorInteger.h"

namespace qzx
{
// An unsigned number, decimal or hexadecimal after "0x". Range: all 32-bit values unless given.
class TextValidatorUnsignedInt
    : public TextValidatorInteger<TextValidatorUnsignedInt, uint32_t, 0, SyntaxCheckerUnsignedInt>
{
public:
    using TextValidatorInteger::TextValidatorInteger;

private:
    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedInt);
};
} // namespace qzx
