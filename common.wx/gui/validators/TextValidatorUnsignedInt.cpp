/*
 * Registers the unsigned decimal-or-hexadecimal validator with wxWidgets' run-time class
 * information.
 */
#include "common.wx/gui/validators/TextValidatorUnsignedInt.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedInt, TextValidator);
} // namespace qzx
