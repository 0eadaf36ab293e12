/*
 * Defines the wxWidgets run-time class information of TextValidatorInt, with TextValidator as
 * base.
 */
#include "common.wx/gui/TextValidatorInt.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorInt, TextValidator);
} // namespace qzx
