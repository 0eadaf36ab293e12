/*
 * Registers the hexadecimal validator with wxWidgets' run-time class information.
 */
#include "common.wx/gui/validators/TextValidatorHex.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorHex, TextValidator);
} // namespace qzx
