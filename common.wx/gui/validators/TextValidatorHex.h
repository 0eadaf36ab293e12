#pragma once
#include "common.wx/base/numbers/SyntaxCheckerHex.h"
#include "common.wx/gui/validators/TextValidatorInteger.h"

namespace qzx
{
// A hexadecimal number without prefix. Range: all 32-bit values unless given.
class TextValidatorHex : public TextValidatorInteger<TextValidatorHex, uint32_t, 16, SyntaxCheckerHex>
{
public:
    using TextValidatorInteger::TextValidatorInteger;

private:
    wxDECLARE_DYNAMIC_CLASS(TextValidatorHex);
};
} // namespace qzx
