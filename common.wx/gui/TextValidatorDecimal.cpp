/*
 * Defines the wxWidgets run-time class information of TextValidatorDecimal, with TextValidator as
 * base.
 */
#include "common.wx/gui/TextValidatorDecimal.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDecimal, TextValidator);
} // namespace qzx
