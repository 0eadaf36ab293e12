#pragma once
#include <wx/defs.h>
#include <wx/stockitem.h>
#include <wx/string.h>

class wxWindow;

namespace qzx
{
// The stock label of an id. Close, Save, Undo, Ok, Cancel, Apply, Yes, No, Forward and Backward
// show the standard button texts of the current language ("&Ok", "&Next", ...); other ids the
// toolkit's label. Without wxSTOCK_WITH_MNEMONIC the "&" markers are stripped; with
// wxSTOCK_WITH_ACCELERATOR the stock accelerator follows after a tab.
wxString GetStockLabel(wxWindowID id, long flags = wxSTOCK_WITH_MNEMONIC);

// Relabels the buttons in the window (and its children) that the toolkit gave its own stock label,
// such as the OK and Cancel buttons of a wx standard dialog, with GetStockLabel. Buttons with a
// label of their own keep it.
void ApplyStockLabels(wxWindow* window);
} // namespace qzx
