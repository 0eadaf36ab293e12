/*
 * Defines the dialog's two texts by context, key and English wording.
 */
#include "service/core/AccessLevelDialogTexts.h"

namespace AccessLevelDialogTexts
{
qzx::ResText Choose("AccessLevelDialog", "choose", "Choose Access Level");
qzx::ResText Name("AccessLevelDialog", "Name", "Access Level");
} // namespace AccessLevelDialogTexts
