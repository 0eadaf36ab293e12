#pragma once
#include "common.wx/base/texts/ResTextMenu.h"

// The texts of the refresh-timer tool: its check box label and tool tip.
namespace qzx::RefreshTimerTexts
{
extern ResTextMenu ToolRefresh;
extern ResTextMenu HelpToolRefresh;
} // namespace qzx::RefreshTimerTexts
