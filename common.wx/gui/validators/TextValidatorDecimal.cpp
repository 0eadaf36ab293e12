/*
 * Registers the signed decimal validator with wxWidgets' run-time class information.
 */
#include "common.wx/gui/validators/TextValidatorDecimal.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDecimal, TextValidator);
} // namespace qzx
