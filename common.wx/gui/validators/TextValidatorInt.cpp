/*
 * Registers the signed decimal-or-hexadecimal validator with wxWidgets' run-time class
 * information.
 */
#include "common.wx/gui/validators/TextValidatorInt.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorInt, TextValidator);
} // namespace qzx
