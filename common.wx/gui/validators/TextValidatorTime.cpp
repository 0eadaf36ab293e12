/*
 * Checks a time by its syntax alone: CheckValue is not overridden, so a text the checker accepts
 * is valid.
 */
#include "common.wx/gui/validators/TextValidatorTime.h"

#include "common.wx/base/numbers/SyntaxCheckerTime.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorTime, TextValidator);

TextValidatorTime::TextValidatorTime() : TextValidator(std::make_unique<SyntaxCheckerTime>(15)) {}
} // namespace qzx
