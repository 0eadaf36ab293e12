#pragma once
// The texts of the access-level dialog (context "AccessLevelDialog").
#include "common.wx/base/texts/ResText.h"

namespace AccessLevelDialogTexts
{
extern qzx::ResText Choose; // the prompt
extern qzx::ResText Name;   // the caller's title
} // namespace AccessLevelDialogTexts
