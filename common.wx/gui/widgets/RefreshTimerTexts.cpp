/*
 * Defines two text objects at namespace scope, so both are constructed during static
 * initialisation.
 */
#include "common.wx/gui/widgets/RefreshTimerTexts.h"

namespace qzx::RefreshTimerTexts
{
ResTextMenu ToolRefresh("Application", "tool.refresh", "Refresh");
ResTextMenu HelpToolRefresh("Application", "help tool.refresh", "Refresh values periodically");
} // namespace qzx::RefreshTimerTexts
