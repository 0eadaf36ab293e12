#pragma once
#include "common.wx/base/numbers/SyntaxCheckerInt.h"
#include "common.wx/gui/validators/TextValidatorInteger.h"

namespace qzx
{
// A signed number, decimal or hexadecimal after "0x". Range: all 32-bit values unless given.
class TextValidatorInt : public TextValidatorInteger<TextValidatorInt, int32_t, 0, SyntaxCheckerInt>
{
public:
    using TextValidatorInteger::TextValidatorInteger;

private:
    wxDECLARE_DYNAMIC_CLASS(TextValidatorInt);
};
} // namespace qzx
