/*
 * Defines the wxWidgets run-time class information of TextValidatorUnsignedDecimal, with
 * TextValidator as base.
 */
#include "common.wx/gui/TextValidatorUnsignedDecimal.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedDecimal, TextValidator);
} // namespace qzx
