/*
 * Defines the wxWidgets run-time class information of TextValidatorUnsignedInt, with TextValidator
 * as base.
 */
#include "common.wx/gui/TextValidatorUnsignedInt.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedInt, TextValidator);
} // namespace qzx
