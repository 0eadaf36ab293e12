/*
 * Registers the unsigned decimal validator with wxWidgets' run-time class information.
 */
#include "common.wx/gui/validators/TextValidatorUnsignedDecimal.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedDecimal, TextValidator);
} // namespace qzx
