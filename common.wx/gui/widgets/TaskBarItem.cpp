/*
 * Registers the item class with the toolkit's run-time class information.
 */
#include "common.wx/gui/widgets/TaskBarItem.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TaskBarItem, wxPanel);
} // namespace qzx
