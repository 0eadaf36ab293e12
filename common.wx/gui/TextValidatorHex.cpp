/*
 * Defines the wxWidgets run-time class information of TextValidatorHex, with TextValidator as
 * base.
 */
#include "common.wx/gui/TextValidatorHex.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorHex, TextValidator);
} // namespace qzx
